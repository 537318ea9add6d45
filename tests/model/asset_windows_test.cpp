// The asset register and schedule windows' models and their commands.
#include <gtest/gtest.h>

#include <QDir>

#include "assets/asset_builders.h"
#include "assets/posting_proposal.h"
#include "assets/register_file.h"
#include "assets/schedule_csv.h"
#include "books/journal_row.h"
#include "model/asset_commands.h"
#include "model/asset_schedule_printout.h"
#include "model/output_fixture.h"
#include "platform/cp932.h"
#include "support/test_locations.h"

using namespace tovmira;
using namespace tovmira::assets;
using namespace tovmira::output_test;

namespace {

const QString kRegisterTitle = QStringLiteral("固定資産台帳");

// Corporate books "会社A2024" in a data folder of their own, with a register of
// 2025: a car bought in April and a desk carried in.
class AssetWindowsTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        state.document().setLocations(test::LocationsIn(root.path()));
        folders.desktopFolder = desktop.path();
        path = RegisterPath(state.document().locations(), state.document().fileName());
    }
    void WriteCarAndDesk() {
        AssetRegister assets;
        assets.year = 2025;
        assets.assets.push_back(
            test::AssetOf(1, "乗用車", Method::StraightLine, 2400000, QDate(2025, 4, 1), 6));
        assets.assets.push_back(
            test::AssetOf(2, "机", Method::StraightLine, 300000, QDate(2020, 1, 1), 8, 112500));
        ASSERT_TRUE(WriteRegister(path, assets).ok);
    }
    void ShowRegister(std::function<void(AssetRegisterForm&)> press) {
        forms.onAssetRegister = std::move(press);
        ShowAssetRegister(state, printer, form, forms, opener, folders);
    }
    void ShowSchedule(std::function<void(AssetScheduleForm&)> press) {
        forms.onAssetSchedule = std::move(press);
        ShowAssetSchedule(state, printer, form, forms, opener, folders);
    }
    AssetRegister Stored() const { return ReadRegister(path).assets; }

    QTemporaryDir root;
    QTemporaryDir desktop;
    FolderInputs folders;
    RecordingOpener opener;
    QString path;
};

Asset Computer() {
    return test::AssetOf(0, "パソコン", Method::StraightLine, 250000, QDate(2025, 6, 10), 4);
}

}  // namespace

// Every edit is written at once; an edit the register refuses, and one whose
// write fails, change neither the window's register nor the file.
TEST_F(AssetWindowsTest, EditsAreWrittenAtOnceAndAFailedOneChangesNothing) {
    ShowRegister([&](AssetRegisterForm& f) {
        EXPECT_TRUE(f.assets().assets.empty());
        ASSERT_TRUE(f.Add(Computer()));
        // A register written for the first time is for the year of today (no rows).
        EXPECT_EQ(Stored().year, 2024);
        ASSERT_EQ(Stored().assets.size(), 1u);
        EXPECT_EQ(Stored().assets[0].name, u"パソコン");
        EXPECT_EQ(f.ListRow(0).mid(0, 3), (QStringList{u"パソコン"_qs, {}, u"1"_qs}));

        Asset changed = Computer();
        changed.businessPercent = 80;
        ASSERT_TRUE(f.Replace(0, changed));
        EXPECT_EQ(Stored().assets[0].businessPercent, 80);
        EXPECT_EQ(Stored().assets[0].id, f.assets().assets[0].id);

        Asset nameless = Computer();
        nameless.name.clear();
        dialogs.ExpectStartingWith({u"この資産は登録できません: "_qs, MessageIcon::Warning,
                                    MessageButtons::Ok, MessageAnswer::Ok, kRegisterTitle});
        EXPECT_FALSE(f.Add(nameless));
        EXPECT_EQ(Stored().assets.size(), 1u);

        // The register's file replaced by a folder: the write fails and is told.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QDir().mkpath(QDir(path).filePath(u"blocked"_qs)));
        dialogs.ExpectStartingWith({u"固定資産台帳を保存できませんでした\r\n"_qs,
                                    MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok,
                                    kRegisterTitle});
        EXPECT_FALSE(f.Add(Computer()));
        EXPECT_EQ(f.assets().assets.size(), 1u);
        ASSERT_TRUE(QDir(path).removeRecursively());

        dialogs.Expect({u"パソコン を台帳から削除しますか？"_qs, MessageIcon::Question,
                        MessageButtons::YesNo, MessageAnswer::Yes, kRegisterTitle},
                       MessageAnswer::No);
        EXPECT_FALSE(f.Remove(0));
        EXPECT_EQ(f.assets().assets.size(), 1u);
        dialogs.Expect({u"パソコン を台帳から削除しますか？"_qs, MessageIcon::Question,
                        MessageButtons::YesNo, MessageAnswer::Yes, kRegisterTitle},
                       MessageAnswer::Yes);
        EXPECT_TRUE(f.Remove(0));
        EXPECT_TRUE(Stored().assets.empty());
    });
}

// A spreadsheet's CSV: the good lines become new assets after those there, the
// refused ones are told with their numbers and reasons.
TEST_F(AssetWindowsTest, ImportAddsTheGoodLinesAndTellsTheRefusedOnes) {
    WriteCarAndDesk();
    const QByteArray csv = EncodeCp932(
        u"名称,数量,取得日,供用開始日,取得価額,償却方法,耐用年数,事業専用割合,期首帳簿価額,"
        u"除却日\r\n"
        u"複合機,1,2025/05/01,2025/05/01,450000,定額法,5,100,,\r\n"
        u"棚,1,2025/05/01,2025/05/01,十万,定額法,5,100,,\r\n");
    const QString file = QDir(desktop.path()).filePath(u"register.csv"_qs);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(csv), csv.size());
    }
    dialogs.Expect(
        {u"1 件の資産を取り込みました\r\n次の行は取り込みませんでした\r\n"
         u"3行目: 取得価額が金額ではありません"_qs,
         MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok, kRegisterTitle});
    ShowRegister([&](AssetRegisterForm& f) { EXPECT_EQ(f.ImportFile(file), 1); });
    const AssetRegister stored = Stored();
    ASSERT_EQ(stored.assets.size(), 3u);
    EXPECT_EQ(stored.assets[2].name, u"複合機");
    EXPECT_EQ(stored.assets[2].id, 3);

    dialogs.ExpectStartingWith(
        {QDir(desktop.path()).filePath(u"none.csv"_qs) + u" を読み込めませんでした\r\n"_qs,
         MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok, kRegisterTitle});
    ShowRegister([&](AssetRegisterForm& f) {
        EXPECT_EQ(f.ImportFile(QDir(desktop.path()).filePath(u"none.csv"_qs)), 0);
    });
    EXPECT_EQ(Stored().assets.size(), 3u);
}

// The schedule of the register's year with its total line, computed by hand:
// car 2,400,000 x 0.167 (定額法, 6 years) x 9/12 = 300,600, book value 2,099,400;
// desk 300,000 x 0.125 = 37,500 from 112,500, book value 75,000.
TEST_F(AssetWindowsTest, ScheduleShowsTheYearWithItsTotalsAndGoesToCsvAndPrint) {
    WriteCarAndDesk();
    ShowSchedule([](AssetScheduleForm& f) {
        EXPECT_EQ(f.Title(), u"減価償却資産の明細　会社A2024　2025/01/01～2025/12/31");
        ASSERT_EQ(f.Lines().size(), 3);
        const QStringList& car = f.Lines()[0];
        EXPECT_EQ(car[1], u"乗用車");
        EXPECT_EQ(car[10], u"300600");
        EXPECT_EQ(car[13], u"2099400");
        const QStringList& total = f.Lines()[2];
        EXPECT_EQ(total[1], u"計");
        EXPECT_EQ(total[4], QString());  // costs are not added up
        EXPECT_EQ(total[12], u"338100");
        EXPECT_EQ(total[13], u"2174400");
    });
    EXPECT_EQ(forms.scheduleFormsShown, 1);

    // CSV on the desktop, the schedule's lines in CP932, asked first.
    const QString csv = QDir(desktop.path()).filePath(u"会社A2024-減価償却明細.csv"_qs);
    dialogs.Expect(
        {u"デスクトップに 【　減　価　償　却　明　細　】 をCSV形式で出力します"_qs,
         MessageIcon::None, MessageButtons::YesNo, MessageAnswer::Yes, u"エクスポート"_qs},
        MessageAnswer::Yes);
    ShowSchedule([](AssetScheduleForm& f) { f.PressCsv(); });
    QByteArray expected;
    ShowSchedule([&](AssetScheduleForm& f) {
        for (const QString& line : ScheduleCsvLines(f.schedule()))
            expected += EncodeCp932(line) + "\r\n";
    });
    EXPECT_EQ(test::ReadBytes(csv), expected);
    EXPECT_EQ(opener.opened, QStringList{csv});

    // Print (or PDF) on A4 turned sideways, the total line last.
    printer.writesFile = u"/tmp/減価償却明細.pdf"_qs;
    opener.opened.clear();
    QString lastLine;
    ShowSchedule([&](AssetScheduleForm& f) {
        lastLine = ScheduleBodyLine(f, f.Lines().last());
        f.PressPrint();
    });
    EXPECT_EQ(printer.documentsEnded, 1);
    EXPECT_EQ(printer.operations.front().text, u"会社A2024-減価償却明細");
    bool printedTotal = false;
    for (const PrinterOperation& op : printer.operations)
        printedTotal = printedTotal || op.text == lastLine;
    EXPECT_TRUE(printedTotal);
    EXPECT_TRUE(lastLine.contains(u"338,100"));
    EXPECT_EQ(opener.opened, QStringList{printer.writesFile});
}

// Posting from the window writes the posting into the register's file.
TEST_F(AssetWindowsTest, PostingFromTheWindowIsRememberedInTheRegistersFile) {
    WriteCarAndDesk();
    dialogs.ExpectStartingWith(
        {u"次の仕訳を記帳します。よろしいですか？"_qs, MessageIcon::Question, MessageButtons::YesNo,
         MessageAnswer::Yes, kDepreciationPostingTitle},
        MessageAnswer::Yes);
    ShowRegister(
        [](AssetRegisterForm& f) { EXPECT_EQ(f.PostDepreciation(), AssetPosting::Posted); });
    EXPECT_EQ(state.books().journal.Count(), 2);
    EXPECT_TRUE(PostedAt(Stored(), PostingRecord::Kind::Depreciation, 2025).has_value());
}

// A disposal outside the register's year is refused; one inside it is written to
// the register and then posted (corporate: the book value less the proceeds is a
// 特別損失). The desk sold on 2025-07-20 for 50,000: 112,500 less seven months of
// 37,500 (21,875) is 90,625; 50,000 comes into cash, 40,625 is the loss.
TEST_F(AssetWindowsTest, ADisposalOfTheYearIsWrittenThenPosted) {
    WriteCarAndDesk();
    dialogs.Expect({u"除却日は 2025/01/01 から 2025/12/31 の日付で入力して下さい"_qs,
                    MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok, kRegisterTitle});
    dialogs.ExpectStartingWith({u"次の仕訳を記帳します。よろしいですか？"_qs, MessageIcon::Question,
                                MessageButtons::YesNo, MessageAnswer::Yes, kDisposalPostingTitle},
                               MessageAnswer::Yes);
    ShowRegister([](AssetRegisterForm& f) {
        EXPECT_FALSE(f.Dispose(1, {QDate(2026, 1, 5), 0}, 0));
        EXPECT_FALSE(f.assets().assets[1].disposal.has_value());
        EXPECT_TRUE(f.Dispose(1, {QDate(2025, 7, 20), 50000}, 0));
    });
    const AssetRegister stored = Stored();
    ASSERT_TRUE(stored.assets[1].disposal.has_value());
    EXPECT_EQ(stored.assets[1].disposal->proceeds, 50000);
    EXPECT_TRUE(PostedAt(stored, PostingRecord::Kind::Disposal, 2025, 2).has_value());
    const QList<QString>& rows = state.books().journal.Rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(journal_row::DebitSlot(rows[0]), 0);
    EXPECT_EQ(journal_row::AmountText(rows[0]).trimmed(), u"50000");
    EXPECT_EQ(journal_row::DebitSlot(rows[1]), 83);
    EXPECT_EQ(journal_row::AmountText(rows[1]).trimmed(), u"40625");
}

// A register with one damaged line: the window shows what it read and says so; the
// next edit sets the file as it was aside before writing, so the car on the lines
// after the damage is still on disk, and the user is told where.
TEST_F(AssetWindowsTest, ARegisterReadInPartIsSetAsideBeforeTheNextEdit) {
    const QByteArray damaged =
        "# 固定資産台帳\nformat=1\nyear=2025\n"
        "\x01\x02 damaged \xff\n"
        "[asset]\nid=1\nname=机\nacquired=2020/01/01\ncost=300000\nmethod=定額法\nlife=8\n"
        "opening=112500\n"
        "[asset]\nid=2\nname=乗用車\nacquired=2025/04/01\ncost=2400000\nmethod=定額法\n"
        "life=6\nbusiness_percent=0\n";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    dialogs.ExpectStartingWith(Notice(u"固定資産台帳 "_qs, kRegisterTitle, MessageIcon::Warning));
    dialogs.ExpectStartingWith(Notice(u"固定資産台帳 "_qs, kRegisterTitle, MessageIcon::Warning));
    ShowRegister([&](AssetRegisterForm& f) {
        ASSERT_EQ(f.assets().assets.size(), 1u);
        ASSERT_TRUE(f.Add(Computer()));
    });
    EXPECT_TRUE(dialogs.Done());
    const QString opened = dialogs.Shown().at(0);
    EXPECT_TRUE(opened.contains(u"の 2 行を読み取れませんでした"_qs)) << opened.toStdString();
    EXPECT_TRUE(opened.contains(u"事業専用割合は1から100までの整数"_qs)) << opened.toStdString();
    const QString told = dialogs.Shown().at(1);
    const QStringList aside =
        QDir(QFileInfo(path).absolutePath()).entryList({u"assets.txt.damaged-*"_qs}, QDir::Files);
    ASSERT_EQ(aside.size(), 1) << told.toStdString();
    EXPECT_TRUE(told.contains(aside[0])) << told.toStdString();
    EXPECT_EQ(test::ReadBytes(QFileInfo(path).dir().filePath(aside[0])), damaged);
    // The new register holds what was read and the added asset, and reads whole.
    const RegisterRead now = ReadRegister(path);
    EXPECT_EQ(now.read.state, KeptState::Whole);
    ASSERT_EQ(now.assets.assets.size(), 2u);
    EXPECT_EQ(now.assets.assets[1].name, u"パソコン");
}

// A register that cannot be read at all (here a link, which is never followed) is
// not replaced by an edit unless the user agrees, and then the link is set aside,
// not followed and not lost.
TEST_F(AssetWindowsTest, ARegisterThatCannotBeReadIsReplacedOnlyWhenTheUserAgrees) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    const QString elsewhere = root.filePath(u"elsewhere.txt"_qs);
    const QByteArray other = "year=2025\n[asset]\nname=乗用車\n";
    {
        QFile file(elsewhere);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(other);
    }
    ASSERT_TRUE(QFile::link(elsewhere, path));
    const Message question{
        u"固定資産台帳 "_qs + QDir::toNativeSeparators(path) +
            u" を読み込めません。\r\n元のファイルを別の名前で残して、この画面の台帳で書き直しますか？"_qs,
        MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No, kRegisterTitle};
    dialogs.ExpectStartingWith(Notice(u"固定資産台帳 "_qs, kRegisterTitle, MessageIcon::Warning));
    dialogs.Expect(question, MessageAnswer::No);
    dialogs.Expect(question, MessageAnswer::Yes);
    dialogs.ExpectStartingWith(Notice(u"固定資産台帳 "_qs, kRegisterTitle, MessageIcon::Warning));
    ShowRegister([&](AssetRegisterForm& f) {
        EXPECT_FALSE(f.Add(Computer()));
        EXPECT_TRUE(QFileInfo(path).isSymLink());
        EXPECT_TRUE(f.Add(Computer()));
    });
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(test::ReadBytes(elsewhere), other);
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    ASSERT_EQ(Stored().assets.size(), 1u);
    const QStringList aside =
        QDir(QFileInfo(path).absolutePath())
            .entryList({u"assets.txt.damaged-*"_qs}, QDir::Files | QDir::System);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(QFileInfo(QFileInfo(path).dir().filePath(aside[0])).isSymLink());
}
