#include "model/statements_command.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "assets/register_file.h"
#include "books/chart_definition.h"
#include "model/output_commands.h"
#include "model/output_fixture.h"
#include "platform/cp932.h"
#include "statements/depreciation_page.h"
#include "statements/statements_settings.h"
#include "storage/accounting_file_writer.h"
#include "support/books_setup.h"
#include "support/program_run.h"

using namespace tovmira;
using namespace tovmira::output_test;
using statements::StatementForm;
using statements::StatementsForm;

namespace {

const QString kTitle = QStringLiteral("決算報告書");

Message Question(bool exists) {
    QString text =
        QStringLiteral("デスクトップに ") + kTitle + QStringLiteral(" をCSV形式で出力します");
    if (exists)
        text += QStringLiteral("\r\nすでに ") + kTitle +
                QStringLiteral(" は出力されています。上書きしますか？");
    return {text, MessageIcon::None, MessageButtons::YesNo, MessageAnswer::Yes,
            QStringLiteral("エクスポート")};
}

// The corporate books of the output fixture with a year of takings and rent.
class StatementsCommandTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        // The settings of a books file live beside the data folder's files.
        Locations locations = state.document().locations();
        locations.dataFolder = QDir(dir.path()).filePath(QStringLiteral("data"));
        state.document().setLocations(locations);
        folders.desktopFolder = desktop.path();
        SetRows({test::Row("2024/04/05", "500000", 0, 40), test::Row("2024/04/25", "120000", 61, 1),
                 test::Row("2025/03/31", "80000", 0, 40)});
    }
    void Show(std::function<void(StatementsForm&)> press) {
        forms.onStatements = std::move(press);
        ShowStatements(state, {printer, form, forms, opener, folders});
    }
    QString SettingsPath() const {
        return statements::StatementsSettingsPath(state.document().locations(),
                                                  state.document().fileName());
    }

    QTemporaryDir desktop;
    FolderInputs folders;
    RecordingOpener opener;
};

bool AnyLineHas(const QStringList& lines, const QString& piece) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return line.contains(piece); });
}

}  // namespace

// The window opens on the form of the books' type for their whole year; the
// company typed is kept for the file and the next window shows it.
TEST_F(StatementsCommandTest, WindowShowsTheYearAndKeepsTheEntriesForTheFile) {
    Show([](StatementsForm& f) {
        EXPECT_EQ(f.form(), StatementForm::Corporate);
        EXPECT_EQ(f.statements().company, QStringLiteral("会社A"));
        EXPECT_EQ(f.statements().PeriodText(), QStringLiteral("自 2024年4月5日 至 2025年3月31日"));
        const statements::StatementPage* pl = f.statements().Page(QStringLiteral("損益計算書"));
        ASSERT_NE(pl, nullptr);
        EXPECT_EQ(pl->Amount(QStringLiteral("売上高")), 580000);
        f.SetCompany(QStringLiteral("株式会社A"));
        EXPECT_TRUE(f.PressSave());
    });
    EXPECT_EQ(forms.statementsFormsShown, 1);
    EXPECT_EQ(statements::ReadStatementsSettings(SettingsPath()).settings.company,
              QStringLiteral("株式会社A"));
    Show([](StatementsForm& f) {
        EXPECT_EQ(f.statements().company, QStringLiteral("株式会社A"));
        EXPECT_FALSE(f.modified());
    });

    // A settings file read only in part is said before the window opens.
    QFile file(SettingsPath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("nonsense line\n");
    file.close();
    dialogs.ExpectStartingWith(
        {QStringLiteral("決算書の設定 ") + QDir::toNativeSeparators(SettingsPath()) +
             QStringLiteral(" の 1 行を読み取れませんでした\r\n"),
         MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok, QStringLiteral("決算書")});
    Show([](StatementsForm& f) { EXPECT_EQ(f.statements().company, QStringLiteral("株式会社A")); });
}

// The CSV button writes the records the tool prints with --cp932, on the desktop,
// asking first as the other exports do.
TEST_F(StatementsCommandTest, CsvGoesToTheDesktopAsTheToolPrintsIt) {
    const QString path = QDir(desktop.path()).filePath(QStringLiteral("会社A2024-決算報告書.csv"));
    dialogs.Expect(Question(false), MessageAnswer::Yes).Expect(Question(true), MessageAnswer::No);
    Show([](StatementsForm& f) {
        f.PressCsv();
        f.PressCsv();  // declined: the file stays
    });
    const QByteArray written = test::ReadBytes(path);
    EXPECT_TRUE(written.startsWith(EncodeCp932(u"ページ,番号,項目,金額") + "\r\n"));
    EXPECT_TRUE(written.contains(EncodeCp932(u",580000\r\n")));
    EXPECT_EQ(opener.opened, QStringList{path});

    const QString books = QDir(dir.path()).filePath(QStringLiteral("会社A2024"));
    ASSERT_TRUE(WriteAccountingFile(books, state.books()).ok);
    const test::ProgramRun run = test::RunCli({"statements", books, "--cp932"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, written);
}

// Printed through the print dialog on A4 upright: each statement on a sheet of its
// own, headed by the form, the company and the period, its lines ruled.
TEST_F(StatementsCommandTest, PrintLaysOutEachStatementOnA4) {
    printer.writesFile = QStringLiteral("/tmp/決算.pdf");
    forms.onPrint = [](PrintForm& f) {
        EXPECT_FALSE(f.periodEntryShown);
        EXPECT_FALSE(f.allAccountsShown);
        EXPECT_EQ(f.fixedPeriodEnd, QStringLiteral("2025/03/31"));
        f.SelectPrinter(0);
        f.PressStart();
    };
    Show([](StatementsForm& f) { f.PressPrint(); });
    EXPECT_EQ(printer.documentsEnded, 1);
    EXPECT_EQ(printer.operations.front().text, QStringLiteral("会社A2024-決算報告書"));
    EXPECT_TRUE(std::any_of(
        printer.operations.begin(), printer.operations.end(),
        [](const PrinterOperation& op) { return op.kind == PrinterOperation::Kind::SetPaperA4; }));
    const QList<QStringList> pages = printer.PageLines();
    ASSERT_EQ(pages.size(),
              4);  // 貸借対照表, 損益計算書, 販売費及び一般管理費内訳書, 株主資本等変動計算書
    for (const QStringList& page : pages) {
        EXPECT_TRUE(page.value(0).startsWith(QStringLiteral("決算報告書　")))
            << page.value(0).toStdString();
        EXPECT_EQ(page.value(1), QStringLiteral("会社A　　自 2024年4月5日 至 2025年3月31日"));
    }
    const int plPage =
        int(std::find_if(pages.begin(), pages.end(),
                         [](const QStringList& page) {
                             return page.value(0).endsWith(QStringLiteral("損益計算書"));
                         }) -
            pages.begin());
    ASSERT_LT(plPage, pages.size());
    EXPECT_TRUE(AnyLineHas(pages[plPage], QStringLiteral("580,000")));
    EXPECT_TRUE(AnyLineHas(pages[plPage], QStringLiteral("番号")));
    EXPECT_FALSE(printer.DrawnLines().empty());
    EXPECT_EQ(opener.opened, QStringList{printer.writesFile});

    // A failing printer is told and the job discarded.
    printer.fails = [](const PrinterOperation& op) {
        return op.kind == PrinterOperation::Kind::DrawLine;
    };
    dialogs.Expect(Box(QStringLiteral("ご指定のプリンタは何らかの原因で正しく印刷できません\r\n"
                                      "印刷を中止します"),
                       MessageIcon::Critical, kMainWindowCaption));
    Show([](StatementsForm& f) { f.PressPrint(); });
    EXPECT_EQ(printer.documentsEnded, 1);
    EXPECT_EQ(printer.documentsAborted, 1);
}

// Books other than the open ones (the year the carry-forward closed) are shown with
// the settings of their own file.
TEST_F(StatementsCommandTest, OtherBooksAreShownWithTheirOwnFilesSettings) {
    Books closed;
    closed.businessType = kIndividual;
    ASSERT_TRUE(LoadChartDefinition(closed.chart, kIndividual, test::BinDir()).ok);
    closed.journal.Append(test::Row("2023/06/01", "90000", 0, 40));
    statements::StatementsSettings settings;
    settings.blueDeduction = 10;
    ASSERT_TRUE(statements::WriteStatementsSettings(
                    statements::StatementsSettingsPath(state.document().locations(),
                                                       QStringLiteral("山田商店2023")),
                    settings)
                    .ok);
    OutputCommands commands(state, printer, opener, forms, folders);
    forms.onStatements = [](StatementsForm& f) {
        EXPECT_EQ(f.form(), StatementForm::Blue);
        EXPECT_EQ(f.statements().company, QStringLiteral("山田商店"));
        EXPECT_EQ(f.statements().Page(QStringLiteral("1"))->Amount(QStringLiteral("1")), 90000);
        EXPECT_EQ(f.statements().Page(QStringLiteral("1"))->Amount(QStringLiteral("44")), 90000);
        EXPECT_EQ(f.settings().blueDeduction, 10);
    };
    commands.ShowStatementsOf(closed, QStringLiteral("山田商店2023"));
    EXPECT_EQ(forms.statementsFormsShown, 1);
}

// An individual's blue form carries page 3 from the books' asset register, and
// says when the books' depreciation differs from its schedule.
TEST_F(StatementsCommandTest, BlueFormTakesPageThreeFromTheAssetRegister) {
    test::EditBooks(state, [](Books& books) { books.businessType = kIndividual; });
    assets::AssetRegister assets;
    assets.year = 2025;
    assets::Asset car;
    car.id = 1;
    car.name = QStringLiteral("乗用車");
    car.method = assets::Method::StraightLine;
    car.cost = 1200000;
    car.acquired = car.inUse = QDate(2025, 1, 1);
    car.life = 6;
    assets.assets.push_back(car);
    ASSERT_TRUE(
        assets::WriteRegister(
            assets::RegisterPath(state.document().locations(), state.document().fileName()), assets)
            .ok);
    Show([](StatementsForm& f) {
        ASSERT_EQ(f.form(), StatementForm::Blue);
        const statements::StatementPage* page =
            f.statements().Section(QStringLiteral("3"), statements::kDepreciationPageTitle);
        ASSERT_NE(page, nullptr);
        ASSERT_FALSE(page->lines.empty());
        EXPECT_EQ(page->lines[0].caption, QStringLiteral("乗用車"));
        // 1,200,000 × 0.167 for twelve months = 200,400 in expenses; the books
        // hold no depreciation, so the statements say so.
        EXPECT_EQ(f.statements().notes,
                  QStringList{QStringLiteral("帳簿の減価償却費（0円）は減価償却費の計算の"
                                             "必要経費算入額（200400円）と異なります")});
    });
}
