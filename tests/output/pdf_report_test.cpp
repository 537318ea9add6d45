#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

#include "model/monthly_command.h"
#include "model/output_fixture.h"
#include "model/print_report.h"
#include "model/statements_command.h"
#include "model/tax_return.h"
#include "model/tax_summary.h"
#include "monthly/monthly_form.h"
#include "shell/reports/qt_printer.h"
#include "statements/statements_fixture.h"
#include "support/books_setup.h"
#include "taxreturn/worked_example.h"

using namespace tovmira;
using namespace tovmira::output_test;

namespace {

// Printing needs a GUI application object; one is made for the rest of the run.
// False when the run already has a plain core one.
bool EnsureGuiApplication() {
    if (QCoreApplication::instance())
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tovmira_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    return true;
}

// Runs the current test alone in a fresh process of this program; its result.
int RunAlone() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return QProcess::execute(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=%1.%2")
             .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))});
}

const QString kPrintFailure =
    QStringLiteral("ご指定のプリンタは何らかの原因で正しく印刷できません\r\n印刷を中止します\r\n");

QString PdfText(const QString& pdf, int page = 0) {
    QProcess process;
    QStringList arguments = {QStringLiteral("-layout"), pdf, QStringLiteral("-")};
    if (page > 0)
        arguments = QStringList{QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                QString::number(page)} +
                    arguments;
    process.start(QStringLiteral("pdftotext"), arguments);
    if (!process.waitForFinished(60000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A small shop's year: takings, purchases and the monthly bills.
QStringList ShopYear() {
    struct Entry {
        int day;
        const char16_t* amount;
        int debit;
        const char16_t* description;
        int credit;
        const char16_t* code;
    };
    const Entry month[] = {
        {2, u"1500", 61, u"事務所家賃", 1, u""},
        {5, u"38500", 0, u"店頭売上", 40, u"課売10"},
        {8, u"12800", 51, u"仕入　山田商店", 21, u"課仕10"},
        {12, u"4320", 62, u"電気料金", 1, u"課仕10"},
        {15, u"41200", 0, u"店頭売上", 40, u"課売10"},
        {20, u"3300", 63, u"電話・インターネット", 1, u"課仕10"},
        {25, u"12800", 21, u"買掛金支払", 1, u""},
    };
    QStringList rows;
    for (int m = 0; m < 11; ++m) {
        const QDate first = QDate(2024, 4, 1).addMonths(m);
        for (const Entry& e : month)
            rows << test::Row(QDate(first.year(), first.month(), e.day).toString(u"yyyy/MM/dd"),
                              QString::fromUtf16(e.amount), e.debit, e.credit,
                              QString::fromUtf16(e.description), QString::fromUtf16(e.code));
    }
    return rows;
}

class PdfReport : public OutputTest {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        if (!EnsureGuiApplication()) {
            // Another test made a plain application object first.
            ASSERT_EQ(RunAlone(), 0);
            GTEST_SKIP() << "ran in a process of its own";
        }
        OutputTest::SetUp();
        test::EditBooks(state, [&](Books& books) {
            books.chart.accounts[0].opening = QStringLiteral("250000");
        });
        test::EditBooks(state, [&](Books& books) {
            books.chart.accounts[1].opening = QStringLiteral("1200000");
        });
        SetRows(ShopYear());
        qtPrinter = std::make_unique<QtPrinter>([this](const QString& suggested) {
            suggestions << suggested;
            return pdfPath;
        });
        forms.onPrint = [](PrintForm& form) {
            form.SelectPrinter(form.printerNames().indexOf(QtPrinter::kPdfDestination));
            form.PressStart();
        };
    }

    // Prints the current screen to a PDF and returns its text.
    QString PrintToPdf(const QString& name) {
        pdfPath = out.filePath(name);
        PrintReport(state, *qtForm, *qtPrinter, forms);
        return PdfText(Kept(name));
    }

    // The PDF just written; kept for a look (or for the pictures of the README)
    // when TOVMIRA_KEEP_REPORTS names a folder.
    QString Kept(const QString& name) {
        EXPECT_TRUE(QFile::exists(pdfPath)) << name.toStdString();
        const QString keep = qEnvironmentVariable("TOVMIRA_KEEP_REPORTS");
        if (!keep.isEmpty()) {
            QFile::remove(QDir(keep).filePath(name));
            QFile::copy(pdfPath, QDir(keep).filePath(name));
        }
        return pdfPath;
    }

    QTemporaryDir out;
    QString pdfPath;
    QStringList suggestions;
    std::unique_ptr<QtPrinter> qtPrinter;
    std::unique_ptr<PrintForm> qtForm;
};

}  // namespace

TEST_F(PdfReport, JournalLedgerStatementAndTaxPagesCarryTheirRowsPageNumbersAndFigures) {
    qtForm = std::make_unique<PrintForm>(*qtPrinter, dialogs, [] { return QDate(2025, 3, 31); });

    const QString journal = PrintToPdf(QStringLiteral("journal.pdf"));
    EXPECT_TRUE(suggestions.value(0).endsWith(QStringLiteral("/会社A2024-仕訳日記帳.pdf")));
    EXPECT_EQ(journal.count(u'\f'), 2);  // 77 rows: two pages
    for (const char16_t* piece : {u"1 ページ", u"2 ページ", u"会社A2024", u"2024/04/02",
                                  u"2025/02/25", u"山田商店", u"店頭売上", u"38500", u"借方金額"})
        EXPECT_TRUE(journal.contains(QString::fromUtf16(piece)))
            << QString::fromUtf16(piece).toStdString();

    state.screens().SelectScreen(Screen::Ledger);
    qtForm->periodStart = QStringLiteral("2024/10/01");
    qtForm->periodEnd = QStringLiteral("2025/03/31");
    const QString ledger = PrintToPdf(QStringLiteral("ledger.pdf"));
    // 250000 and six months of takings of 79700 before October.
    for (const char16_t* piece : {u"繰越", u"728200", u"2024/10/05", u"2025/02/15", u"1 ページ"})
        EXPECT_TRUE(ledger.contains(QString::fromUtf16(piece)))
            << QString::fromUtf16(piece).toStdString();
    EXPECT_FALSE(ledger.contains(QStringLiteral("2024/09/15")));
    EXPECT_EQ(qtForm->periodEnd, QStringLiteral("2025/02/25"));

    state.screens().SelectScreen(Screen::TrialBalance);
    const QString statement = PrintToPdf(QStringLiteral("statement.pdf"));
    // Cash: 250000 and eleven months of takings; the bank: 1200000 less the bills.
    for (const char16_t* piece : {u"当期残高", u"現金", u"普通預金", u"1126700", u"958880"})
        EXPECT_TRUE(statement.contains(QString::fromUtf16(piece)))
            << QString::fromUtf16(piece).toStdString();
    EXPECT_EQ(statement.count(u'\f'), 1);

    forms.onTax = [](TaxSummaryForm& form) { EXPECT_TRUE(form.PressPrint()); };
    pdfPath = out.filePath(QStringLiteral("tax.pdf"));
    ShowTaxSummary(state, *qtPrinter, forms);
    const QString tax = PdfText(Kept(QStringLiteral("tax.pdf")));
    // Eleven months of takings, and of purchases and bills carrying the code.
    for (const char16_t* piece : {u"消費税関係計算", u"課税売上高", u"876700", u"224620"})
        EXPECT_TRUE(tax.contains(QString::fromUtf16(piece)))
            << QString::fromUtf16(piece).toStdString();
}

// The return worksheet of the worked example, printed to a PDF and read back.
TEST_F(PdfReport, ReturnWorksheetCarriesItsLinesAndLimits) {
    SetRows(test::WorkedExampleRows());
    RecordingOpener opener;
    forms.onReturn = [](taxreturn::TaxReturnForm& form) { EXPECT_TRUE(form.PressPrint()); };
    pdfPath = out.filePath(QStringLiteral("tax-return.pdf"));
    ShowTaxReturn(state, *qtPrinter, forms, opener);
    const QString text = PdfText(Kept(QStringLiteral("tax-return.pdf")));
    EXPECT_EQ(opener.opened, QStringList{pdfPath});
    EXPECT_TRUE(suggestions.value(0).endsWith(QStringLiteral("/会社A2024-消費税申告の計算.pdf")));
    for (const char16_t* piece :
         {u"消費税申告の計算", u"原則課税", u"課税標準額", u"6000000", u"控除対象仕入税額",
          u"198900", u"差引税額", u"249600", u"譲渡割額（納税額）", u"70400",
          u"消費税及び地方消費税の合計税額", u"320000", u"経過措置の控除税額（10%・控除70%）",
          u"5460", u"割戻し計算", u"上限は管理して"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(piece)))
            << QString::fromUtf16(piece).toStdString() << "\n"
            << text.toStdString();
}

// The page sizes of a PDF in points, from pdfinfo.
QSizeF PageSize(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    if (!process.waitForFinished(60000)) return {};
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QStringLiteral("Page size:"))) {
            const QStringList words = line.simplified().split(u' ');
            return QSizeF(words.value(2).toDouble(), words.value(4).toDouble());
        }
    return {};
}

TEST_F(PdfReport, MonthlyTableOnLandscapePagesWithTheChartsOnTheLast) {
    qtForm = std::make_unique<PrintForm>(*qtPrinter, dialogs, [] { return QDate(2025, 3, 31); });
    const Books& books = state.books();
    const MonthlyForm monthly(ComputeMonthlyTable(books.chart, books.journal),
                              state.document().fileName());
    pdfPath = out.filePath(QStringLiteral("monthly.pdf"));
    PrintMonthlyReport(state, monthly, *qtForm, *qtPrinter, forms);
    const QString text = PdfText(Kept(QStringLiteral("monthly.pdf")));
    EXPECT_TRUE(suggestions.value(0).endsWith(QStringLiteral("/会社A2024-月次推移表.pdf")));
    EXPECT_EQ(text.count(u'\f'), 2);  // eleven months on one page, then the charts
    // Takings of 79,700 a month, 876,700 in the year; the months across.
    EXPECT_TRUE(QString(text).remove(u' ').contains(QStringLiteral("【月次推移表】")));
    for (const char16_t* piece : {u"会社A2024", u"2024/04", u"2025/02", u"合計", u"40売上高１",
                                  u"79,700", u"876,700", u"■当期純損益"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(piece)))
            << QString::fromUtf16(piece).toStdString();
    const QString charts = PdfText(pdfPath, 2);
    for (const char16_t* piece :
         {u"月次推移グラフ", u"売上高・費用・当期純損益（月別）", u"現金・預金の月末残高", u"4月",
          u"2月", u"2024年", u"2025年", u"（円）"})
        EXPECT_TRUE(charts.contains(QString::fromUtf16(piece)))
            << QString::fromUtf16(piece).toStdString();
    EXPECT_FALSE(charts.contains(QStringLiteral("40売上高１")));
    const QSizeF landscape = PageSize(pdfPath);
    EXPECT_GT(landscape.width(), landscape.height());

    // The next printout is upright again.
    state.screens().SelectScreen(Screen::TrialBalance);
    PrintToPdf(QStringLiteral("statement.pdf"));
    const QSizeF upright = PageSize(pdfPath);
    EXPECT_LT(upright.width(), upright.height());
}

TEST_F(PdfReport, AFailedOrDroppedJobLeavesNoFile) {
    qtForm = std::make_unique<PrintForm>(*qtPrinter, dialogs, [] { return QDate(2025, 3, 31); });
    // The folder of the chosen file does not exist: the job cannot start.
    pdfPath = out.filePath(QStringLiteral("missing/journal.pdf"));
    dialogs.Expect(Box(kPrintFailure + QDir::toNativeSeparators(pdfPath) +
                           QStringLiteral(" を書き出せませんでした\r\n") +
                           QString::fromLocal8Bit(std::strerror(ENOENT)),
                       MessageIcon::Critical, kMainWindowCaption));
    PrintReport(state, *qtForm, *qtPrinter, forms);
    EXPECT_FALSE(QFile::exists(pdfPath));

    // No file chosen: the job is dropped without a word.
    QtPrinter dropping([](const QString&) { return QString(); });
    PrintForm form2(dropping, dialogs, {});
    PrintReport(state, form2, dropping, forms);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PdfReport, AnEarlierFileOfTheNameIsReplacedAndThePointerIsNormalAfterwards) {
    qtForm = std::make_unique<PrintForm>(*qtPrinter, dialogs, [] { return QDate(2025, 3, 31); });
    pdfPath = out.filePath(QStringLiteral("journal.pdf"));
    {
        QFile earlier(pdfPath);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier printout");
    }
    PrintReport(state, *qtForm, *qtPrinter, forms);
    EXPECT_TRUE(PdfText(pdfPath).contains(QStringLiteral("1 ページ")));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A disk with room for a part of the PDF: the earlier file stays, and the message
// names the file and the reason.
TEST_F(PdfReport, APdfOntoAFullDiskKeepsTheEarlierFileAndSaysWhy) {
    qtForm = std::make_unique<PrintForm>(*qtPrinter, dialogs, [] { return QDate(2025, 3, 31); });
    pdfPath = out.filePath(QStringLiteral("journal.pdf"));
    {
        QFile earlier(pdfPath);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier printout");
    }
    dialogs.Expect(Box(kPrintFailure + QDir::toNativeSeparators(pdfPath) +
                           QStringLiteral(" を書き出せませんでした\r\n") +
                           QString::fromLocal8Bit(std::strerror(EFBIG)),
                       MessageIcon::Critical, kMainWindowCaption));
    {
        test::FileSizeLimit limit(4096);
        PrintReport(state, *qtForm, *qtPrinter, forms);
    }
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(test::ReadBytes(pdfPath), QByteArray("an earlier printout"));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The statements of each form printed to a PDF and read back: the forms' headings,
// numbers, captions and amounts in whole yen on upright A4.
TEST_F(PdfReport, StatementsOfEachFormCarryTheirLinesInTheFormsLayout) {
    using statements::StatementForm;
    qtForm = std::make_unique<PrintForm>(*qtPrinter, dialogs, [] { return QDate(2025, 3, 31); });
    RecordingOpener opener;
    Books club = test::BooksOfType(kNonProfit);
    test::AddRow(club, QStringLiteral("2024/04/10"), QStringLiteral("360000"), 0, 40);
    test::AddRow(club, QStringLiteral("2024/05/10"), QStringLiteral("45000"), 60, 0);
    const Books shop = test::ShopYear();
    struct Case {
        const char* file;
        const Books& books;
        StatementForm form;
        int sheets;
        std::vector<const char16_t*> pieces;
    };
    const Case cases[] = {
        {"blue.pdf",
         shop,
         StatementForm::Blue,
         4,
         {u"青色申告決算書（一般用）", u"1ページ", u"山田商店",
          u"自 2024年1月15日 至 2024年12月31日", u"売上（収入）金額（雑収入を含む）", u"565,000",
          u"青色申告特別控除前の所得金額", u"175,000", u"月別売上（収入）金額及び仕入金額",
          u"貸借対照表（資産の部）", u"2,065,000", u"4ページ"}},
        {"white.pdf",
         shop,
         StatementForm::White,
         2,
         {u"収支内訳書（一般用）", u"2ページ", u"565,000"}},
        {"corporate.pdf",
         state.books(),
         StatementForm::Corporate,
         4,
         {u"決算報告書", u"貸借対照表", u"損益計算書", u"販売費及び一般管理費内訳書",
          u"株主資本等変動計算書", u"売上高", u"876,700"}},
        {"nonprofit.pdf",
         club,
         StatementForm::NonProfit,
         3,
         {u"収支決算書", u"予算額", u"決算額", u"差異", u"次年度収支予算書", u"財産目録",
          u"360,000", u"315,000"}},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.file);
        pdfPath = out.filePath(name);
        forms.onStatements = [&c](statements::StatementsForm& f) {
            f.SetForm(c.form);
            EXPECT_EQ(f.form(), c.form);
            f.PressPrint();
        };
        ShowStatementsOf(state, c.books, QStringLiteral("山田商店2024"),
                         {*qtPrinter, *qtForm, forms, opener, {}});
        const QString text = PdfText(Kept(name));
        EXPECT_EQ(text.count(u'\f'), c.sheets) << c.file;
        for (const char16_t* piece : c.pieces)
            EXPECT_TRUE(text.contains(QString::fromUtf16(piece)))
                << c.file << ": " << QString::fromUtf16(piece).toStdString() << "\n"
                << text.toStdString();
        const QSizeF size = PageSize(pdfPath);
        EXPECT_LT(size.width(), size.height()) << c.file;
    }
    EXPECT_EQ(opener.opened.size(), 4);
}
