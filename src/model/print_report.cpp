#include "model/print_report.h"

#include <QDir>

#include "model/app_state.h"
#include "model/output_forms.h"
#include "output/line_pages.h"
#include "output/print_form.h"
#include "output/print_layout.h"
#include "output/screen_texts.h"
#include "output/statement_page.h"
#include "platform/dates.h"
#include "platform/folders.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "views/ledger_view.h"

namespace tovmira {

namespace {

const QString kTitle = QStringLiteral("印刷");

void Warn(Dialogs& dialogs, const QString& text) {
    dialogs.ShowMessage(Notice(text, kTitle, MessageIcon::Warning));
}

struct Period {
    QDate start;
    QDate end;
};

// Checks the period fields and clamps them to the journal, writing back what
// changed. None (after its message) when the period cannot be printed.
std::optional<Period> CheckedPeriod(PrintForm& form, const Journal& journal, Dialogs& dialogs) {
    std::optional<QDate> start = form.ParseDate(form.periodStart);
    std::optional<QDate> end = form.ParseDate(form.periodEnd);
    if (!start || !end) {
        Warn(dialogs, QStringLiteral("指定した日付が正しくありません。入力し直して下さい"));
        return std::nullopt;
    }
    // Without rows there is nothing to clamp to, and nothing to print.
    if (journal.IsEmpty()) {
        Warn(dialogs, QStringLiteral("印刷する仕訳がありません"));
        return std::nullopt;
    }
    const QString firstText = journal.At(0).left(10);
    const QString lastText = journal.At(journal.Count() - 1).left(10);
    const std::optional<QDate> first = ParseStoredDate(firstText);
    const std::optional<QDate> last = ParseStoredDate(lastText);
    if (*start > *end) {
        if (!first || !last) {
            Warn(dialogs, QStringLiteral("指定した日付が正しくありません。入力し直して下さい"));
            return std::nullopt;
        }
        form.SetWholePeriod();
        start = first;
        end = last;
    }
    if (first && *start < *first) {
        form.periodStart = firstText;
        start = first;
    }
    if (last && *end > *last) {
        form.periodEnd = lastText;
        end = last;
    }
    return Period{*start, *end};
}

// Every listed account whose slot is shown, each on pages of its own numbered from
// 1; accounts without postings are left out. The ledger shows the selected account
// again afterwards, or the one at which the printer failed.
bool PrintAllLedgers(AppState& state, LineReport& report, const Period& period,
                     const QDate& firstJournalDate) {
    const Books& books = state.books();
    const QStringList items = state.entryPanel().accountLists().items;
    bool printedAny = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const std::optional<int> slot = SlotOfItem(items[i]);
        if (!slot || !books.chart.accounts[*slot].visible) continue;
        // Each account's ledger is built here, one at a time; the screen is left
        // alone unless printing stops at this account.
        const QStringList ledger =
            BuildLedgerView(books.chart, books.journal, LedgerSlotOfItem(items[i]));
        report.Reset();
        report.head().ledgerItem = items[i];
        if (ledger.size() <= 1) continue;
        if ((printedAny && !report.printer().NewPage()) ||
            !PrintLedgerPages(report, ledger, period.start, period.end, firstJournalDate)) {
            state.screens().SelectLedgerItem(i);
            return false;
        }
        printedAny = true;
    }
    return true;
}

}  // namespace

QString PrinterChoiceFilePath(const QString& settingsFolder) {
    // Without a settings folder the choice is not remembered, rather than written
    // into whatever the current folder is.
    if (settingsFolder.isEmpty()) return {};
    // Named after the program, not after however its executable was renamed, like
    // the settings folder, so every build finds the same choice.
    return QDir(settingsFolder).filePath(QStringLiteral("zsprt") + kProgramName);
}

void PrintReport(AppState& state, PrintForm& form, Printer& printer, OutputForms& forms) {
    Dialogs& dialogs = state.dialogs();
    const int screen = static_cast<int>(state.screens().screen());
    const Journal& journal = state.books().journal;
    // A settings folder that cannot be used was told at the start: the choice is
    // then not remembered, like the other settings.
    form.Prepare(state.files().settingsProblem().isEmpty()
                     ? PrinterChoiceFilePath(state.document().locations().settingsFolder)
                     : QString());
    form.setJournal(&journal);
    form.periodEntryShown = screen != kTrialBalanceScreen;
    form.allAccountsShown = screen == kLedgerScreen;
    if (screen == kTrialBalanceScreen) form.fixedPeriodEnd = state.screens().periodEnd();
    if (form.periodStart.isEmpty() || form.periodEnd.isEmpty()) form.SetWholePeriod();

    form.BeforeShow();
    forms.RunPrintForm(form);
    if (!form.started()) return;
    if (form.printerNames().isEmpty()) {
        dialogs.ShowMessage(
            {QStringLiteral(
                 "プリンタが接続されていないか、プリンタドライバがインストールされていません"),
             MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, kTitle});
        return;
    }

    Period period;
    if (screen != kTrialBalanceScreen) {
        const std::optional<Period> checked = CheckedPeriod(form, journal, dialogs);
        if (!checked) return;
        period = *checked;
    }
    const bool allAccounts = screen == kLedgerScreen && form.allAccounts;
    const QString item = state.screens().ledgerItem();
    printer.SetDocumentName(state.document().fileName() + u'-' + ScreenName(screen) +
                            (screen == kLedgerScreen && !allAccounts ? Trim(item) : QString()));

    LineReport report(printer, {state.document().fileName(), screen, item});
    report.Reset();
    bool ok = ApplyPrintSettings(printer);
    if (ok) {
        const QDate firstDate =
            journal.IsEmpty() ? QDate() : ParseStoredDate(journal.At(0).left(10)).value_or(QDate());
        switch (screen) {
            case kJournalScreen:
                ok = PrintJournalPages(report, journal, period.start, period.end);
                break;
            case kLedgerScreen:
                ok = allAccounts ? PrintAllLedgers(state, report, period, firstDate)
                                 : PrintLedgerPages(report, state.screens().ledgerLines(),
                                                    period.start, period.end, firstDate);
                break;
            default:
                ok = PrintStatementPage(report, state.books().chart);
                break;
        }
    }
    if (ok && printer.EndDocument()) {
        if (const QString file = printer.WrittenFile(); !file.isEmpty())
            state.NoticeFileWritten(file);
        return;
    }
    // The pages made so far are discarded: a job cut off midway is never handed
    // over as if it were whole.
    printer.AbortDocument();
    ShowPrintFailure(dialogs, printer.FailureReason());
}

bool PrintWholeYearReport(AppState& state, const Journal& journal, PrintForm& printForm,
                          Printer& printer, OutputForms& forms, const QString& documentName,
                          const std::function<bool(Printer&)>& print) {
    Dialogs& dialogs = state.dialogs();
    printForm.Prepare(state.files().settingsProblem().isEmpty()
                          ? PrinterChoiceFilePath(state.document().locations().settingsFolder)
                          : QString());
    printForm.setJournal(&journal);
    printForm.periodEntryShown = false;
    printForm.allAccountsShown = false;
    printForm.fixedPeriodEnd = LastRowDateText(journal);
    printForm.BeforeShow();
    forms.RunPrintForm(printForm);
    // The dialog keeps the journal only while it is shown: other books may go.
    printForm.setJournal(&state.books().journal);
    if (!printForm.started()) return false;
    if (printForm.printerNames().isEmpty()) {
        dialogs.ShowMessage(
            {QStringLiteral(
                 "プリンタが接続されていないか、プリンタドライバがインストールされていません"),
             MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, QStringLiteral("印刷")});
        return false;
    }
    printer.SetDocumentName(documentName);
    if (print(printer)) {
        if (const QString file = printer.WrittenFile(); !file.isEmpty())
            state.NoticeFileWritten(file);
        return true;
    }
    printer.AbortDocument();
    ShowPrintFailure(dialogs, printer.FailureReason());
    return false;
}

}  // namespace tovmira
