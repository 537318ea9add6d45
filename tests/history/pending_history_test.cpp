#include "history/pending_history.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "history/history_format.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

QDateTime At(int day, int hour, int minute = 0) {
    return QDateTime(QDate(2024, 6, day), QTime(hour, minute));
}

ChangeRecord Posted(const QDateTime& saved, const QString& row) {
    return {saved, saved.addSecs(-30), ChangeKind::Posted, ChangeCause::Action, 1, 0, {}, {row}};
}

class PendingTest : public ::testing::Test {
protected:
    void SetUp() override {
        const HistoryWrite started =
            StartHistory(history, {Posted(At(1, 9), QStringLiteral("始"))});
        ASSERT_TRUE(started.ok);
        size = started.size;
    }
    QList<ChangeRecord> HistoryRecords() const {
        const HistoryLoad load = LoadHistory(history);
        EXPECT_EQ(load.status, HistoryLoad::Status::Read) << load.error.toStdString();
        return load.records;
    }

    QTemporaryDir dir;
    QString history = QDir(dir.path()).filePath(QStringLiteral("history.txt"));
    QString pending = QDir(dir.path()).filePath(QStringLiteral("history-pending.txt"));
    qint64 size = 0;
    const QDateTime now = At(20, 8);
};

}  // namespace

// Two saves whose appends fail keep their changes on disk; the next save that
// can write adds them first, in order, and the waiting file goes. Nothing saved
// is missing from the history, and nothing is in it twice.
TEST_F(PendingTest, ChangesOfFailedAppendsReachTheHistoryAtTheNextSave) {
    const ChangeRecord first = Posted(At(2, 10), QStringLiteral("一"));
    const ChangeRecord second = Posted(At(2, 11), QStringLiteral("二"));
    const ChangeRecord third = Posted(At(2, 12), QStringLiteral("三"));
    const QByteArray before = test::ReadBytes(history);
    for (const ChangeRecord& record : {first, second}) {
        PendingAppend result;
        {
            test::FileSizeLimit limit(size + 20);
            result = AppendHistoryWithPending(history, pending, {record}, size, now);
        }
        EXPECT_FALSE(result.write.ok);
        EXPECT_TRUE(result.pendingError.isEmpty()) << result.pendingError.toStdString();
        EXPECT_TRUE(result.message.contains(QStringLiteral("次に保存するときに書き込みます")))
            << result.message.toStdString();
        EXPECT_EQ(test::ReadBytes(history), before);
    }
    // As a restart finds them.
    EXPECT_EQ(PendingHistoryCount(pending), 2);
    EXPECT_EQ(ReadPendingHistory(pending).records, (QList<ChangeRecord>{first, second}));

    const PendingAppend result = AppendHistoryWithPending(history, pending, {third}, size, now);
    ASSERT_TRUE(result.write.ok) << result.write.error.toStdString();
    EXPECT_EQ(result.pendingTaken, 2);
    EXPECT_EQ(result.pendingLeft, 0);
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_FALSE(QFile::exists(pending));
    EXPECT_EQ(HistoryRecords().mid(1), (QList<ChangeRecord>{first, second, third}));
    EXPECT_EQ(result.write.size, QFileInfo(history).size());
}

// A program that ended after the append but before the waiting file was removed
// leaves the file saying where its changes went: they are not added again.
TEST_F(PendingTest, AnAppendThatEndedBeforeTheCleanUpIsNotRepeated) {
    const QList<ChangeRecord> waiting = {Posted(At(2, 10), QStringLiteral("一"))};
    ASSERT_TRUE(WritePendingHistory(pending, waiting, size).ok);
    const PendingHistory written = ReadPendingHistory(pending);
    EXPECT_EQ(written.status, PendingHistory::Status::Read) << written.error.toStdString();
    EXPECT_EQ(written.appendingAt, size);
    EXPECT_EQ(written.records, waiting);
    const HistoryWrite appended = AppendHistory(history, waiting, size);
    ASSERT_TRUE(appended.ok);
    const ChangeRecord next = Posted(At(3, 10), QStringLiteral("二"));
    const PendingAppend result =
        AppendHistoryWithPending(history, pending, {next}, appended.size, now);
    ASSERT_TRUE(result.write.ok);
    EXPECT_EQ(result.pendingTaken, 0);
    EXPECT_FALSE(QFile::exists(pending));
    EXPECT_EQ(HistoryRecords().mid(1), waiting + QList<ChangeRecord>{next});

    // The same file whose append did not happen is added.
    ASSERT_TRUE(WritePendingHistory(pending, waiting, QFileInfo(history).size()).ok);
    const qint64 grown = QFileInfo(history).size();
    ASSERT_TRUE(AppendHistoryWithPending(history, pending, {}, grown, now).write.ok);
    EXPECT_EQ(HistoryRecords().mid(1), waiting + QList<ChangeRecord>{next} + waiting);
}

TEST_F(PendingTest, ADamagedWaitingFileIsSetAsideAndTold) {
    QFile file(pending);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# 修正履歴の書き込み待ち tovmira-history-pending 1\n変更 x\n");
    file.close();
    EXPECT_EQ(ReadPendingHistory(pending).status, PendingHistory::Status::Damaged);
    const ChangeRecord record = Posted(At(2, 10), QStringLiteral("一"));
    const PendingAppend result = AppendHistoryWithPending(history, pending, {record}, size, now);
    EXPECT_TRUE(result.write.ok);
    EXPECT_FALSE(QFile::exists(pending));
    const QString aside = pending + QStringLiteral(".damaged-20240620-080000");
    EXPECT_TRUE(QFile::exists(aside));
    EXPECT_TRUE(result.message.contains(QDir::toNativeSeparators(aside)));
    EXPECT_EQ(HistoryRecords().mid(1), QList<ChangeRecord>{record});
}

// A history started anew (none there, or a damaged one set aside) begins with the
// changes that waited.
TEST_F(PendingTest, AStartTakesTheWaitingChangesFirst) {
    const QList<ChangeRecord> waiting = {Posted(At(2, 10), QStringLiteral("一"))};
    ASSERT_TRUE(WritePendingHistory(pending, waiting).ok);
    const QString fresh = QDir(dir.path()).filePath(QStringLiteral("other.txt"));
    const ChangeRecord start{now, now, ChangeKind::Opened, ChangeCause::Action, 0, 0, {}, {}};
    const PendingAppend result = StartHistoryWithPending(fresh, pending, {start}, now);
    ASSERT_TRUE(result.write.ok);
    EXPECT_EQ(result.pendingTaken, 1);
    EXPECT_FALSE(QFile::exists(pending));
    EXPECT_EQ(LoadHistory(fresh).records, waiting + QList<ChangeRecord>{start});

    // Nothing waits: nothing is written and nothing is said.
    EXPECT_EQ(ReadPendingHistory(pending).status, PendingHistory::Status::Missing);
    EXPECT_TRUE(WritePendingHistory(pending, {}).ok);
    EXPECT_FALSE(QFile::exists(pending));
}

// When even the waiting file cannot be written, the message says that the
// changes live only as long as the program.
TEST_F(PendingTest, AWaitingFileThatCannotBeWrittenIsTold) {
    PendingAppend result;
    QList<ChangeRecord> many;
    for (int i = 0; i < 50; ++i) many.append(Posted(At(2, 10), QStringLiteral("行%1").arg(i)));
    {
        test::FileSizeLimit limit(size + 20);
        result = AppendHistoryWithPending(history, pending, many, size, now);
    }
    EXPECT_FALSE(result.write.ok);
    EXPECT_FALSE(result.pendingError.isEmpty());
    EXPECT_EQ(result.pendingLeft, 0);
    EXPECT_TRUE(result.message.contains(QStringLiteral("控えることもできませんでした")));
    EXPECT_FALSE(QFile::exists(pending));
}
