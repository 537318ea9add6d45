// Screen switching, the period end and the ledger account.
#include "model/app_state.h"
#include "model/screens_controller.h"
#include "platform/dates.h"
#include "storage/accounting_file.h"
#include "views/ledger_view.h"

namespace tovmira {

ScreensController::ScreensController(AppState& app, BooksDocument& doc) : app_(app), doc_(doc) {}

const Books& ScreensController::books() const {
    return doc_.books();
}

void ScreensController::SelectScreen(Screen screen) {
    screen_ = screen;
    switch (screen) {
        case Screen::Journal:
            if (doc_.modifiedState() != kLoading) app_.RequestFocus(Field::Date);
            break;
        case Screen::Ledger:
            BuildLedgerView();
            app_.RequestFocus(Field::LedgerAccount);
            break;
        case Screen::TrialBalance:
            periodEnd_ = LastRowDateText(books().journal);
            ComputeTotals();
            app_.RequestFocus(Field::PeriodEnd);
            break;
    }
    emit app_.changed();
}

void ScreensController::SetPeriodEnd(const QString& text) {
    periodEnd_ = text;
    emit app_.changed();
}

void ScreensController::PeriodKey(std::optional<ArrowKey> arrow, bool withModifier) {
    if (arrow) {
        // A text that is not a date is left as it is: there is nothing to step.
        if (const std::optional<QDate> date = ParseStoredDate(periodEnd_)) {
            const int step = *arrow == ArrowKey::Up ? -1 : 1;
            const QDate stepped = withModifier ? AddMonths(*date, step) : AddDays(*date, step);
            // Only four-digit years can be written back as a date.
            if (stepped.year() >= 1 && stepped.year() <= 9999) periodEnd_ = FormatDate(stepped);
        }
    }
    if (ParseStoredDate(periodEnd_)) ComputeTotals();
    emit app_.changed();
}

void ScreensController::SelectLedgerItem(qsizetype item) {
    if (!app_.entryPanel().SetLedgerItem(item)) return;
    BuildLedgerView();
    emit app_.changed();
}

void ScreensController::ClickLedgerLine(qsizetype line) {
    const std::optional<qsizetype> row =
        JournalRowOfLedgerLine(ledgerLines_, line, books().journal.Count());
    if (row) app_.journalList().SelectRow(*row);
}

void ScreensController::PeriodEndAtLastRow() {
    periodEnd_ = LastRowDateText(books().journal);
}

void ScreensController::ComputeTotals() {
    doc_.ComputeTotals(periodEnd_);
}

QString ScreensController::ledgerItem() const {
    const AccountLists& lists = app_.entryPanel().accountLists();
    return lists.items.value(lists.ledgerSelected);
}

void ScreensController::BuildLedgerView() {
    ledgerLines_ =
        tovmira::BuildLedgerView(books().chart, books().journal, LedgerSlotOfItem(ledgerItem()));
}

void ScreensController::RefreshShownScreen() {
    // As selecting the screen again would.
    if (screen_ == Screen::Ledger) BuildLedgerView();
    if (screen_ == Screen::TrialBalance) ComputeTotals();
}

}  // namespace tovmira
