#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "books/account_chart.h"
#include "books/journal_row.h"
#include "model/app_state.h"
#include "model/export_csv.h"
#include "model/output_forms.h"
#include "model/print_report.h"
#include "output/print_form.h"
#include "platform/document_opener.h"
#include "shell/reports/qt_printer.h"

namespace {

using namespace tovmira;

constexpr int kRows = 100000;

// A year of rows, spread evenly over its days, over several accounts, a third with
// a tax code.
void FillJournal(Journal& journal, int rows) {
    const AccountChart chart = AccountChart::BuiltIn();
    const int debits[] = {0, 1, 51, 61, 62, 63};
    const int credits[] = {40, 0, 21, 1, 1, 1};
    const char16_t* const descriptions[] = {u"店頭売上",   u"預け入れ", u"仕入　山田商店",
                                            u"事務所家賃", u"電気料金", u"電話・インターネット"};
    journal.Reserve(rows);
    const QDate start(2024, 4, 1);
    for (int i = 0; i < rows; ++i) {
        const int kind = i % 6;
        journal.Append(journal_row::Build(
            {start.addDays(int(i * 365LL / rows)), QString::number(100 + (i * 7919LL) % 99900),
             AccountItemText(debits[kind], chart.accounts[debits[kind]].name),
             QString::fromUtf16(descriptions[kind]),
             AccountItemText(credits[kind], chart.accounts[credits[kind]].name),
             i % 3 == 0 ? QStringLiteral("課売10") : QString()}));
    }
}

// Answers Yes where it is asked, and keeps the last warning or error: a failed
// print or export says so in one.
class Yes : public Dialogs {
public:
    MessageAnswer ShowMessage(const Message& message) override {
        if (message.icon == MessageIcon::Critical || message.icon == MessageIcon::Warning)
            failure = message.text;
        return message.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
    QString AskText(const QString&, const QString&, const QString&) override { return {}; }
    QString failure;
};

class FixedDay : public SystemServices {
public:
    void SetClipboardText(const QString&) override {}
    void Beep() override {}
    QDate Today() const override { return QDate(2025, 3, 31); }
};

class NoOpener : public DocumentOpener {
public:
    bool OpenDocument(const QString&) override { return true; }
};

class PressStart : public OutputForms {
public:
    void RunPrintForm(PrintForm& form) override {
        form.SelectPrinter(form.printerNames().indexOf(QtPrinter::kPdfDestination));
        form.PressStart();
    }
    void RunTaxSummaryForm(TaxSummaryForm&) override {}
};

// The page count of a PDF file as its page tree states it ("/Type /Pages ... /Count
// N"); 0 when the file is missing or holds no page tree.
int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray bytes = file.readAll();
    const QRegularExpression pages(QStringLiteral("/Type\\s*/Pages\\b[^>]*?/Count\\s+(\\d+)"));
    const QRegularExpressionMatch match = pages.match(QString::fromLatin1(bytes));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

struct Setup {
    Yes dialogs;
    FixedDay system;
    AppState state{dialogs, system, QString()};
    QTemporaryDir dir;
    explicit Setup(int rows) {
        Books books;
        FillJournal(books.journal, rows);
        state.document().Apply(change::Replaced{std::move(books)});
        state.document().setFileName(QStringLiteral("会社A2024"));
        Locations locations;
        locations.settingsFolder = dir.path();
        state.document().setLocations(locations);
    }
};

// A small business's year of 5,000 rows, and 100,000.
void BM_ExportJournalCsv(benchmark::State& bench) {
    const int rows = int(bench.range(0));
    Setup setup(rows);
    NoOpener opener;
    FolderInputs folders;
    folders.desktopFolder = setup.dir.path();
    for (auto _ : bench) ExportCsv(setup.state, opener, folders);
    const QString path =
        QDir(setup.dir.path()).filePath(QStringLiteral("会社A2024-仕訳日記帳.csv"));
    if (!setup.dialogs.failure.isEmpty() || !QFile::exists(path))
        bench.SkipWithError(
            qPrintable(QStringLiteral("the export failed: ") + setup.dialogs.failure));
    bench.counters["bytes"] = double(QFile(path).size());
    bench.SetItemsProcessed(bench.iterations() * rows);
}
BENCHMARK(BM_ExportJournalCsv)->Arg(5000)->Arg(kRows)->Unit(benchmark::kMillisecond);

void BM_PrintJournalPdf(benchmark::State& bench) {
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "tovmira_bench";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    Setup setup(kRows);
    const QString pdf = QDir(setup.dir.path()).filePath(QStringLiteral("journal.pdf"));
    QtPrinter printer([&pdf](const QString&) { return pdf; });
    PrintForm form(printer, setup.dialogs, [] { return QDate(2025, 3, 31); });
    PressStart forms;
    for (auto _ : bench) PrintReport(setup.state, form, printer, forms);
    const int pages = PdfPageCount(pdf);
    if (!setup.dialogs.failure.isEmpty() || pages <= 0) {
        bench.SkipWithError(
            qPrintable(QStringLiteral("the print failed: ") + setup.dialogs.failure));
        return;
    }
    bench.counters["pages"] = pages;
    bench.counters["bytes"] = double(QFile(pdf).size());
    bench.SetItemsProcessed(bench.iterations() * kRows);
}
BENCHMARK(BM_PrintJournalPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
