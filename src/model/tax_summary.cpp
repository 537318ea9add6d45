#include "model/tax_summary.h"

#include "model/app_state.h"
#include "model/output_forms.h"
#include "output/tax_figures.h"
#include "output/tax_summary_form.h"
#include "platform/dates.h"

namespace tovmira {

void ShowTaxSummary(const AppState& state, Printer& printer, OutputForms& forms,
                    DocumentOpener* opener, std::function<void()> openReturn) {
    Dialogs& dialogs = state.dialogs();
    const Journal& journal = state.books().journal;
    if (journal.IsEmpty()) return;
    // Totals "up to" a text that is no date would silently count the whole year.
    if (!ParseStoredDate(state.screens().periodEnd())) {
        dialogs.ShowMessage(
            {QStringLiteral("期間の終わりの日付が正しくありません。入力し直して下さい"),
             MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok, kMainWindowCaption});
        return;
    }
    TaxSummaryForm form(ComputeTaxFigures(journal, state.screens().periodEnd()),
                        state.document().fileName(), printer, dialogs, opener);
    form.setShownCount(ShownTaxFigureCount(journal));
    if (openReturn) form.setReturnAction(std::move(openReturn));
    forms.RunTaxSummaryForm(form);
}

}  // namespace tovmira
