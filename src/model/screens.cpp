// Screen switching, the period end and the ledger account.
#include "model/app_state.h"
#include "platform/dates.h"
#include "storage/accounting_file.h"
#include "views/ledger_view.h"

namespace tovmira {

void AppState::SelectScreen(Screen screen) {
    screen_ = screen;
    switch (screen) {
        case Screen::Journal:
            if (modifiedState() != kLoading) RequestFocus(Field::Date);
            break;
        case Screen::Ledger:
            BuildLedgerView();
            RequestFocus(Field::LedgerAccount);
            break;
        case Screen::TrialBalance:
            periodEnd_ = LastRowDateText(books().journal);
            ComputeTotals();
            RequestFocus(Field::PeriodEnd);
            break;
    }
    emit changed();
}

void AppState::SetPeriodEnd(const QString& text) {
    periodEnd_ = text;
    emit changed();
}

void AppState::PeriodKey(std::optional<ArrowKey> arrow, bool withModifier) {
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
    emit changed();
}

void AppState::SelectLedgerItem(qsizetype item) {
    if (item < 0 || item >= lists_.items.size()) return;
    lists_.ledgerSelected = item;
    BuildLedgerView();
    emit changed();
}

void AppState::ClickLedgerLine(qsizetype line) {
    const std::optional<qsizetype> row =
        JournalRowOfLedgerLine(ledgerLines_, line, books().journal.Count());
    if (row) SelectRow(*row);
}

}  // namespace tovmira
