#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "history/history_file.h"
#include "history/history_format.h"
#include "history/history_table.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

QDateTime At(int day, int hour, int minute = 0) {
    return QDateTime(QDate(2024, 6, day), QTime(hour, minute));
}

ChangeRecord Posted(const QDateTime& saved, int minute, const QString& row) {
    return {saved, saved.addSecs(-60 * minute), ChangeKind::Posted, ChangeCause::Action, 1, 0, {},
            {row}};
}

// Five changes in three saves; each row names its change.
QList<ChangeRecord> Five() {
    return {Posted(At(1, 10), 1, QStringLiteral("行一")),
            Posted(At(1, 10), 2, QStringLiteral("行二")),
            Posted(At(2, 10), 1, QStringLiteral("行三")),
            {At(2, 10),
             At(2, 9),
             ChangeKind::Corrected,
             ChangeCause::Action,
             2,
             0,
             {QStringLiteral("行四旧")},
             {QStringLiteral("行四新")}},
            Posted(At(3, 10), 1, QStringLiteral("行五"))};
}

QByteArray Sound() {
    return HistoryPreamble() + FormatHistoryRecords(Five());
}

// The number (from 1) of the first line of `bytes` that holds `text`.
qsizetype LineOf(const QByteArray& bytes, const QString& text) {
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (QString::fromUtf8(lines[i]).contains(text)) return i + 1;
    return 0;
}

// `bytes` with the first occurrence of `from` replaced by `to`.
QByteArray Replaced(QByteArray bytes, const QByteArray& from, const QByteArray& to) {
    const qsizetype at = bytes.indexOf(from);
    EXPECT_GE(at, 0) << from.toStdString();
    return bytes.replace(at, from.size(), to);
}

}  // namespace

// A damaged line costs the change it belongs to and nothing else: every other
// change is read, and the stretch that could not be read is named by its lines.
TEST(DamagedHistory, EveryChangeOutsideTheDamageIsRead) {
    const QByteArray sound = Sound();
    const QList<ChangeRecord> five = Five();
    const qsizetype change2 = LineOf(sound, QStringLiteral("新 行二")) - 1;
    const qsizetype row2 = change2 + 1;
    const qsizetype row4 = LineOf(sound, QStringLiteral("新 行四新"));
    const qsizetype lastLine = sound.count('\n');
    const struct {
        const char* what;
        QByteArray bytes;
        QList<int> kept;             // indexes into Five()
        QList<DamagedPart> damaged;  // reasons checked only for being given
    } cases[] = {
        {"one byte of a row not UTF-8",
         Replaced(sound, QStringLiteral("行二").toUtf8(), "\xff\xfe"),
         {0, 2, 3, 4},
         {{change2, row2, row2, {}, 1}}},
        {"one byte of a kind changed",
         Replaced(sound, QStringLiteral(" 修正 2\n").toUtf8(), QStringLiteral(" 修x 2\n").toUtf8()),
         {0, 1, 2, 4},
         {{row4 - 2, row4, row4 - 2, {}, 3}}},
        {"a line of nonsense between two saves",
         Replaced(sound, QStringLiteral("\n保存 2024-06-02").toUtf8(),
                  QStringLiteral("\nnonsense\n保存 2024-06-02").toUtf8()),
         {0, 1, 2, 3, 4},
         {}},  // the nonsense is its own part: checked below
        {"the last line cut short",
         sound.left(sound.size() - 3),
         {0, 1, 2, 3},
         {{lastLine - 1, lastLine, lastLine, {}, 4}}},
        {"no header", sound.mid(sound.indexOf('\n') + 1), {0, 1, 2, 3, 4}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadableHistory read = ReadHistoryText(c.bytes);
        QList<ChangeRecord> expected;
        for (int i : c.kept) expected.append(five[i]);
        EXPECT_EQ(read.records, expected);
        ASSERT_FALSE(read.damaged.isEmpty());
        EXPECT_FALSE(read.sound());
        for (qsizetype i = 0; i < c.damaged.size() && i < read.damaged.size(); ++i) {
            EXPECT_EQ(read.damaged[i].firstLine, c.damaged[i].firstLine);
            EXPECT_EQ(read.damaged[i].lastLine, c.damaged[i].lastLine);
            EXPECT_EQ(read.damaged[i].badLine, c.damaged[i].badLine);
            EXPECT_EQ(read.damaged[i].after, c.damaged[i].after);
        }
        for (const DamagedPart& part : read.damaged) EXPECT_FALSE(part.reason.isEmpty());
        // The whole-file reader takes none of it.
        const ParsedHistory strict = ParseHistory(c.bytes);
        EXPECT_FALSE(strict.ok);
        EXPECT_TRUE(strict.records.isEmpty());
        EXPECT_TRUE(strict.error.startsWith(QString::number(read.damaged[0].badLine) + " 行目: "))
            << strict.error.toStdString();
    }
    const ReadableHistory nonsense = ReadHistoryText(cases[2].bytes);
    ASSERT_EQ(nonsense.damaged.size(), 1);
    EXPECT_EQ(nonsense.damaged[0].after, 2);
    EXPECT_EQ(nonsense.damaged[0].reason, QStringLiteral("知らない行があります"));
    EXPECT_EQ(ReadHistoryText(cases[4].bytes).damaged[0].firstLine, 1);

    EXPECT_TRUE(ReadHistoryText(sound).sound());
    EXPECT_EQ(ReadHistoryText(sound).records, five);
    EXPECT_FALSE(ReadHistoryText({}).sound());
}

TEST(DamagedHistory, ChangesAfterAnUnreadableSaveLineKeepNoSaveTime) {
    const QByteArray bytes = Replaced(Sound(), "2024-06-02T10:00:00\n", "2024-06-0?T10:00:00\n");
    const ReadableHistory read = ReadHistoryText(bytes);
    ASSERT_EQ(read.records.size(), 5);
    EXPECT_EQ(read.records[1].saved, At(1, 10));
    EXPECT_FALSE(read.records[2].saved.isValid());
    EXPECT_FALSE(read.records[3].saved.isValid());
    EXPECT_EQ(read.records[4].saved, At(3, 10));
    ASSERT_EQ(read.damaged.size(), 1);
    EXPECT_EQ(read.damaged[0].reason, QStringLiteral("保存日時が読めません"));
}

// The listing puts each unreadable stretch where it lies, newest first, and keeps
// it whatever the filter.
TEST(DamagedHistory, ListingMarksTheDamageInItsPlace) {
    const QList<ChangeRecord> five = Five();
    const QList<DamagedPart> damaged = {{7, 9, 8, QStringLiteral("内容の行が読めません"), 1},
                                        {30, 30, 30, QStringLiteral("知らない行があります"), 5}};
    const QList<HistoryLine> lines = HistoryLines(five, damaged);
    QStringList shown;
    for (const HistoryLine& line : lines)
        shown.append(line.damaged ? line.label + u' ' + line.place + u' ' + line.oldText
                                  : line.newText);
    EXPECT_EQ(shown, (QStringList{
                         QStringLiteral("読めない行 30 30 行目: 知らない行があります"),
                         QStringLiteral("行五"),
                         QStringLiteral("行四新"),
                         QStringLiteral("行三"),
                         QStringLiteral("行二"),
                         QStringLiteral("読めない行 7～9 8 行目: 内容の行が読めません"),
                         QStringLiteral("行一"),
                     }));
    HistoryFilter filter;
    filter.text = QStringLiteral("行三");
    EXPECT_EQ(HistoryLines(five, damaged, filter).size(), 3);
    EXPECT_EQ(DescribeDamage(damaged, 1),
              QStringLiteral("7～9 行目（8 行目: 内容の行が読めません）、ほか 1 か所"));
}

class RepairTest : public ::testing::Test {
protected:
    void Write(const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QTemporaryDir dir;
    QString path = QDir(dir.path()).filePath(QStringLiteral("history.txt"));
    const QDateTime now = At(15, 12, 30);
};

// The damaged file is kept as it was under a name of its own; the new history
// holds every change that could be read, then the caller's, and says where the
// rest is; the message tells the user the same.
TEST_F(RepairTest, ReadableChangesAreCarriedIntoANewHistory) {
    const QByteArray damaged =
        Replaced(Sound(), QStringLiteral("行二").toUtf8(), "\xff") + "\n" + "tail";
    Write(damaged);
    const HistoryLoad load = LoadHistory(path);
    ASSERT_EQ(load.status, HistoryLoad::Status::Damaged);
    EXPECT_EQ(load.records.size(), 4);
    EXPECT_EQ(test::ReadBytes(path), damaged);  // reading changes nothing

    const ChangeRecord found{now, now, ChangeKind::Opened, ChangeCause::Action, 0, 0, {}, {"行"}};
    const HistoryRepair repair = RepairHistory(path, load, {found}, now);
    ASSERT_TRUE(repair.ok) << repair.error.toStdString();
    EXPECT_EQ(repair.damagedCopy, path + QStringLiteral(".damaged-20240615-123000"));
    EXPECT_EQ(test::ReadBytes(repair.damagedCopy), damaged);
    EXPECT_EQ(repair.keptRecords, 4);

    const HistoryLoad fresh = LoadHistory(path);
    ASSERT_EQ(fresh.status, HistoryLoad::Status::Read) << fresh.error.toStdString();
    EXPECT_EQ(fresh.records, load.records + QList<ChangeRecord>{found});
    EXPECT_EQ(fresh.size, repair.size);
    const QString text = QString::fromUtf8(test::ReadBytes(path));
    EXPECT_TRUE(text.contains(QStringLiteral(
        "# 2024-06-15T12:30:00 壊れていた修正履歴 history.txt.damaged-20240615-123000 から、"
        "読めた変更 4 件を移しました（読めなかった行：")));
    EXPECT_TRUE(
        repair.message.contains(QStringLiteral("読めた変更 4 件は新しい修正履歴に移しました")));
    EXPECT_TRUE(repair.message.contains(QDir::toNativeSeparators(repair.damagedCopy)));
    EXPECT_TRUE(repair.message.contains(QStringLiteral("行目")));
}

TEST_F(RepairTest, ChangesWithoutASaveTimeAreCarriedWithTheirOwnTime) {
    Write(Replaced(Sound(), "2024-06-02T10:00:00\n", "garbled\n"));
    const HistoryRepair repair = RepairHistory(path, LoadHistory(path), {}, now);
    ASSERT_TRUE(repair.ok);
    const HistoryLoad fresh = LoadHistory(path);
    ASSERT_EQ(fresh.status, HistoryLoad::Status::Read);
    ASSERT_EQ(fresh.records.size(), 5);
    EXPECT_EQ(fresh.records[2].saved, fresh.records[2].changed);
}

// A new history that cannot be written leaves the damaged file where it was, and
// the user is told so.
TEST_F(RepairTest, AFailedWriteLeavesTheDamagedFileInPlace) {
    const QByteArray damaged = Sound() + "junk\n";
    Write(damaged);
    const HistoryLoad load = LoadHistory(path);
    HistoryRepair repair;
    {
        test::FileSizeLimit limit(100);
        repair = RepairHistory(path, load, {}, now);
    }
    EXPECT_FALSE(repair.ok);
    EXPECT_FALSE(repair.error.isEmpty());
    EXPECT_EQ(test::ReadBytes(path), damaged);
    EXPECT_TRUE(repair.damagedCopy.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"history.txt"});
    EXPECT_TRUE(repair.message.contains(QStringLiteral("壊れたファイルはそのまま残してあります")));
}

// Read again when the file changed after the check (a save appended to it).
TEST_F(RepairTest, AFileChangedSinceTheCheckIsReadAgain) {
    Write(Sound() + "\njunk\n");
    const HistoryLoad load = LoadHistory(path);
    Write(Sound() + "\njunk\n" + FormatHistoryRecords({Posted(At(4, 10), 1, "行六")}));
    const HistoryRepair repair = RepairHistory(path, load, {}, now);
    ASSERT_TRUE(repair.ok);
    EXPECT_EQ(repair.keptRecords, 6);
    EXPECT_EQ(LoadHistory(path).records.size(), 6);
}
