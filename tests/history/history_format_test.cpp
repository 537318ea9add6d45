#include "history/history_format.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "history/history_file.h"
#include "history/history_table.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

QDateTime At(int day, int hour, int minute = 0, int second = 0) {
    return QDateTime(QDate(2024, 6, day), QTime(hour, minute, second));
}

ChangeRecord Record(ChangeKind kind, const QDateTime& saved, const QDateTime& changed,
                    QStringList oldLines, QStringList newLines, qsizetype place = 1,
                    qsizetype to = 0, ChangeCause cause = ChangeCause::Action) {
    return {saved, changed, kind, cause, place, to, std::move(oldLines), std::move(newLines)};
}

QList<ChangeRecord> Sample() {
    const QString row =
        QStringLiteral("2024/06/01       1500 00現金　　　　　 売上　　　　　　　　　　");
    return {
        Record(ChangeKind::Opened, At(1, 9), At(1, 9), {}, {row, row + u'#'}, 0),
        Record(ChangeKind::Posted, At(2, 10), At(2, 9, 59, 30), {}, {row}, 3),
        // Every character a row or a name may hold comes back as it was.
        Record(ChangeKind::Corrected, At(2, 10), At(2, 9, 59, 45),
               {QStringLiteral("a\\b\tc \u3000")}, {QStringLiteral("x\r\ny\\n\n")}, 4, 2,
               ChangeCause::Undo),
        Record(ChangeKind::Moved, At(3, 11), At(3, 10), {row}, {}, 5, 6, ChangeCause::Redo),
        Record(ChangeKind::TemplateAdded, At(3, 11), At(3, 10, 1), {},
               {QStringLiteral("家賃引落し"), QStringLiteral("61,10,家賃,80000,0")}, 1),
        Record(ChangeKind::CarriedForward, At(4, 12), At(4, 12), {}, {QStringLiteral("")}, 0),
    };
}

}  // namespace

TEST(HistoryFormat, WrittenRecordsReadBackAsTheyWere) {
    const QList<ChangeRecord> records = Sample();
    const QByteArray bytes = HistoryPreamble() + FormatHistoryRecords(records.mid(0, 3)) +
                             FormatHistoryRecords(records.mid(3));
    const ParsedHistory parsed = ParseHistory(bytes);
    ASSERT_TRUE(parsed.ok) << parsed.error.toStdString();
    EXPECT_EQ(parsed.records, records);
    // A person reads it: one save line per save, the kinds and places in words.
    const QString text = QString::fromUtf8(bytes);
    EXPECT_EQ(text.count(QStringLiteral("\n保存 ")), 4);
    EXPECT_TRUE(text.contains(QStringLiteral("\n変更 2024-06-02T09:59:45 修正（元に戻す） 4→2\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n旧 a\\\\b\tc \u3000\n新 x\\r\\ny\\\\n\\n\n")));
}

// A file as the program wrote it before the tax switch had a kind of its own reads
// as it did, and is written the same; the tax switch reads back as written.
TEST(HistoryFormat, AnOlderFileReadsAsBeforeAndTheTaxSwitchIsAKindOfItsOwn) {
    const QString row =
        QStringLiteral("2024/06/01       1500 00現金　　　　　 売上　　　　　　　　　　");
    const QByteArray olderBlocks = QStringLiteral(
                                       "\n保存 2024-06-01T09:00:00\n"
                                       "変更 2024-06-01T09:00:00 記録開始 0\n"
                                       "新 %1\n"
                                       "\n保存 2024-06-02T10:00:00\n"
                                       "変更 2024-06-02T09:59:30 科目名変更 0\n"
                                       "旧 61 家賃\n"
                                       "新 61 地代家賃\n"
                                       "変更 2024-06-02T09:59:40 削除（元に戻す） 1\n"
                                       "旧 %1\n")
                                       .arg(row)
                                       .toUtf8();
    const QList<ChangeRecord> older{
        Record(ChangeKind::Opened, At(1, 9), At(1, 9), {}, {row}, 0),
        Record(ChangeKind::AccountRenamed, At(2, 10), At(2, 9, 59, 30), {QStringLiteral("61 家賃")},
               {QStringLiteral("61 地代家賃")}, 0),
        Record(ChangeKind::Deleted, At(2, 10), At(2, 9, 59, 40), {row}, {}, 1, 0,
               ChangeCause::Undo),
    };
    const ParsedHistory parsed = ParseHistory(HistoryPreamble() + olderBlocks);
    ASSERT_TRUE(parsed.ok) << parsed.error.toStdString();
    EXPECT_EQ(parsed.records, older);
    EXPECT_EQ(FormatHistoryRecords(older), olderBlocks);

    const ChangeRecord switched = Record(ChangeKind::TaxSwitched, At(3, 11), At(3, 10),
                                         {QStringLiteral("切")}, {QStringLiteral("入")}, 0);
    const QByteArray switchedBlock = FormatHistoryRecords({switched});
    EXPECT_EQ(QString::fromUtf8(switchedBlock),
              QStringLiteral("\n保存 2024-06-03T11:00:00\n"
                             "変更 2024-06-03T10:00:00 消費税区分切替 0\n旧 切\n新 入\n"));
    const ParsedHistory both = ParseHistory(HistoryPreamble() + olderBlocks + switchedBlock);
    ASSERT_TRUE(both.ok) << both.error.toStdString();
    EXPECT_EQ(both.records, older + QList<ChangeRecord>{switched});
}

TEST(HistoryFormat, AnythingElseIsDamaged) {
    const QByteArray good = HistoryPreamble() + FormatHistoryRecords(Sample());
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"no header", FormatHistoryRecords(Sample())},
        {"last line cut short", good.left(good.size() - 3)},
        {"unknown line", good + "something\n"},
        {"change before any save",
         HistoryPreamble() + QStringLiteral("変更 2024-06-01T10:00:00 記帳 1\n").toUtf8()},
        {"content without a change",
         HistoryPreamble() + QStringLiteral("保存 2024-06-01T10:00:00\n新 x\n").toUtf8()},
        {"old after new", good + QStringLiteral("旧 x\n").toUtf8()},
        {"unknown kind", good + QStringLiteral("変更 2024-06-01T10:00:00 盗難 1\n").toUtf8()},
        {"unknown cause",
         good + QStringLiteral("変更 2024-06-01T10:00:00 記帳（手品） 1\n").toUtf8()},
        {"bad place", good + QStringLiteral("変更 2024-06-01T10:00:00 記帳 -1\n").toUtf8()},
        {"bad time", good + QStringLiteral("保存 2024-13-01T10:00:00\n").toUtf8()},
        {"bad escape", good + QStringLiteral("新 a\\tb\n").toUtf8()},
        {"not UTF-8", good + "\x82\xa0\n"},
    };
    for (const auto& c : cases) {
        const ParsedHistory parsed = ParseHistory(c.bytes);
        EXPECT_FALSE(parsed.ok) << c.what;
        EXPECT_TRUE(parsed.records.isEmpty()) << c.what;
        EXPECT_FALSE(parsed.error.isEmpty()) << c.what;
    }
}

TEST(HistoryTable, NewestFirstFilteredByDayAndText) {
    const QList<ChangeRecord> records = Sample();
    const QList<HistoryLine> all = HistoryLines(records);
    // The journal as found and the template give a line for each of their lines.
    ASSERT_EQ(all.size(), 8);
    EXPECT_EQ(all.first().label, QStringLiteral("次年度繰越"));
    EXPECT_EQ(all[2].newText, QStringLiteral("61,10,家賃,80000,0"));
    EXPECT_EQ(all[3].place, QStringLiteral("5→6"));
    EXPECT_EQ(all[3].label, QStringLiteral("行移動（やり直し）"));
    EXPECT_EQ(all.last().newText.right(1), QStringLiteral("#"));

    HistoryFilter days;
    days.from = QDate(2024, 6, 2);
    days.to = QDate(2024, 6, 3);
    EXPECT_EQ(HistoryLines(records, days).size(), 5);

    HistoryFilter text;
    text.text = QStringLiteral("X\r");  // any case, in the old or the new text
    const QList<HistoryLine> found = HistoryLines(records, text);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].changed, QStringLiteral("2024/06/02 09:59:45"));
    text.text = QStringLiteral("#");
    EXPECT_EQ(HistoryLines(records, text).size(), 1);
}

class HistoryFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = QDir(dir.path()).filePath(QStringLiteral("history.txt"));
};

TEST_F(HistoryFileTest, AppendingAddsAtTheEndAndNeverRewritesWhatIsThere) {
    const QList<ChangeRecord> records = Sample();
    EXPECT_EQ(LoadHistory(path).status, HistoryLoad::Status::Missing);
    const HistoryWrite started = StartHistory(path, records.mid(0, 2));
    ASSERT_TRUE(started.ok) << started.error.toStdString();
    const QByteArray before = test::ReadBytes(path);
    EXPECT_EQ(started.size, before.size());

    const HistoryWrite appended = AppendHistory(path, records.mid(2), started.size);
    ASSERT_TRUE(appended.ok) << appended.error.toStdString();
    const QByteArray after = test::ReadBytes(path);
    EXPECT_TRUE(after.startsWith(before));
    EXPECT_EQ(appended.size, after.size());
    const HistoryLoad load = LoadHistory(path);
    EXPECT_EQ(load.status, HistoryLoad::Status::Read);
    EXPECT_EQ(load.records, records);

    // A file that is not as it was left is not appended to blindly.
    EXPECT_FALSE(AppendHistory(path, records.mid(1, 1), started.size).ok);
    EXPECT_EQ(test::ReadBytes(path), after);
}

TEST_F(HistoryFileTest, FailedAppendLeavesTheFileAsItWas) {
    ASSERT_TRUE(StartHistory(path, Sample().mid(0, 1)).ok);
    const QByteArray before = test::ReadBytes(path);
    QList<ChangeRecord> many;
    for (int i = 0; i < 200; ++i) many += Sample().mid(1);
    HistoryWrite result;
    {
        test::FileSizeLimit limit(before.size() + 100);
        result = AppendHistory(path, many, before.size());
    }
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(test::ReadBytes(path), before);
    EXPECT_EQ(LoadHistory(path).status, HistoryLoad::Status::Read);
}

TEST_F(HistoryFileTest, DamagedFileIsKeptAsideUnderANameOfItsOwn) {
    const QDateTime now = At(15, 10, 20, 30);
    for (int i = 0; i < 2; ++i) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("garbage " + QByteArray::number(i));
        file.close();
        EXPECT_EQ(LoadHistory(path).status, HistoryLoad::Status::Damaged);
        const QString aside = KeepHistoryAside(path, now);
        EXPECT_EQ(aside, path + QStringLiteral(".damaged-20240615-102030") +
                             (i == 0 ? QString() : QStringLiteral("-2")));
        EXPECT_EQ(test::ReadBytes(aside), "garbage " + QByteArray::number(i));
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(HistoryFileTest, TheQuickLookCatchesAForeignFileAndAnInterruptedWrite) {
    const QByteArray good = HistoryPreamble() + FormatHistoryRecords(Sample());
    const struct {
        const char* what;
        QByteArray bytes;
        HistoryLoad::Status probed;
    } cases[] = {
        {"whole", good, HistoryLoad::Status::Read},
        {"empty", "", HistoryLoad::Status::Damaged},
        {"another file", "2024/06/01 something\n", HistoryLoad::Status::Damaged},
        {"cut short", good.left(good.size() - 2), HistoryLoad::Status::Damaged},
        // Found only by reading it whole, as the window and the tool do.
        {"damaged inside", good + "garbage\n" + good.mid(good.indexOf("\n保存")),
         HistoryLoad::Status::Read},
    };
    for (const auto& c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const HistoryLoad probe = ProbeHistory(path);
        EXPECT_EQ(probe.status, c.probed) << c.what;
        if (probe.status == HistoryLoad::Status::Read) {
            EXPECT_EQ(probe.size, c.bytes.size()) << c.what;
        }
        EXPECT_EQ(LoadHistory(path).status == HistoryLoad::Status::Read, c.bytes == good) << c.what;
    }
}

// A restored recovery copy is read as what it changed against the saved books:
// repeated rows counted, deletions from the last up, then additions.
TEST(RestoredCopyRecords, DeletionsThenAdditionsByPlaceWithRepeatsCounted) {
    const QDateTime when(QDate(2026, 12, 13), QTime(10, 0));
    const QList<QString> saved{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b"),
                               QStringLiteral("c")};
    const QList<QString> restored{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d"),
                                  QStringLiteral("c"), QStringLiteral("e")};
    const QList<ChangeRecord> records =
        RecordsOfRestoredCopy(saved, restored, {{QStringLiteral("家賃"), QStringLiteral("x")}},
                              {{QStringLiteral("家賃"), QStringLiteral("y")}}, when);
    const struct {
        QString label;
        qsizetype place;
        QStringList oldLines;
        QStringList newLines;
    } expected[] = {
        {QStringLiteral("削除（復元）"), 3, {QStringLiteral("b")}, {}},
        {QStringLiteral("記帳（復元）"), 3, {}, {QStringLiteral("d")}},
        {QStringLiteral("記帳（復元）"), 5, {}, {QStringLiteral("e")}},
        {ChangeKindWord(ChangeKind::TemplateDeleted) + QStringLiteral("（復元）"),
         1,
         {QStringLiteral("家賃"), QStringLiteral("x")},
         {}},
        {ChangeKindWord(ChangeKind::TemplateAdded) + QStringLiteral("（復元）"),
         1,
         {},
         {QStringLiteral("家賃"), QStringLiteral("y")}},
    };
    ASSERT_EQ(records.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(ChangeLabel(records[i]), expected[i].label) << i;
        EXPECT_EQ(records[i].place, expected[i].place) << i;
        EXPECT_EQ(records[i].oldLines, expected[i].oldLines) << i;
        EXPECT_EQ(records[i].newLines, expected[i].newLines) << i;
        EXPECT_EQ(records[i].changed, when) << i;
    }
    // Nothing changed, nothing recorded.
    EXPECT_TRUE(RecordsOfRestoredCopy(saved, saved, {}, {}, when).isEmpty());
}
