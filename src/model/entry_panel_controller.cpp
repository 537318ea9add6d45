// The entry panel's fields and the account lists of its account fields.
#include "model/entry_panel_controller.h"

#include "books/account_names.h"
#include "books/journal_row.h"
#include "model/app_state.h"
#include "platform/dates.h"
#include "platform/numeric_value.h"
#include "platform/text.h"

namespace tovmira {

namespace {

QString UnknownAccountText(const QString& text) {
    if (text.trimmed().isEmpty()) return QStringLiteral("勘定科目を番号か名前で入力して下さい");
    return QStringLiteral(
               "「%1」に当たる勘定科目がありません\r\n勘定科目を番号か名前で入力して下さい")
        .arg(text.trimmed());
}

}  // namespace

EntryPanelController::EntryPanelController(AppState& app, BooksDocument& doc, Dialogs& dialogs,
                                           SystemServices& system)
    : app_(app), doc_(doc), dialogs_(dialogs), system_(system) {}

const Books& EntryPanelController::books() const {
    return doc_.books();
}

QString* EntryPanelController::FieldText(Field field) {
    switch (field) {
        case Field::Date:
            return &entry_.date;
        case Field::Debit:
            return &entry_.debitText;
        case Field::Credit:
            return &entry_.creditText;
        case Field::Description:
            return &entry_.description;
        case Field::Amount:
            return &entry_.amount;
        default:
            return nullptr;
    }
}

void EntryPanelController::Type(Field field, const QString& text) {
    if (QString* typed = FieldText(field)) *typed = text;
}

void EntryPanelController::Fill(const std::optional<QString>& date,
                                const std::optional<QString>& debitSlot,
                                const std::optional<QString>& creditSlot,
                                const std::optional<QString>& description,
                                const std::optional<QString>& amount) {
    if (date) entry_.date = *date;
    if (debitSlot) SelectDebitItem(ItemOfSlotText(*debitSlot));
    if (creditSlot) SelectCreditItem(ItemOfSlotText(*creditSlot));
    if (description) entry_.description = *description;
    if (amount) entry_.amount = *amount;
    emit app_.changed();
}

void EntryPanelController::LoadRow(const QString& row) {
    entry_.date = TrimRight(journal_row::DateText(row));
    if (const qsizetype debit = ItemOfSlotText(journal_row::DebitSlotText(row)); debit >= 0)
        SelectDebitItem(debit);
    if (const qsizetype credit = ItemOfSlotText(journal_row::CreditSlotText(row)); credit >= 0)
        SelectCreditItem(credit);
    entry_.description = TrimRight(journal_row::Description(row));
    entry_.amount = NumberText(NumericValue(journal_row::AmountText(row)));
    const QStringView code = journal_row::TaxCode(row);
    if (code.isEmpty() || code == u"外") {
        entry_.taxIndex = kOutsideTax;
    } else if (const std::optional<int> index = TaxCategoryIndex(code)) {
        entry_.taxIndex = *index;
    }
}

void EntryPanelController::StartDay() {
    entry_.date = FormatDate(system_.Today());
}

qsizetype EntryPanelController::ItemOfSlotText(QStringView numberText) const {
    const double value = NumericValue(numberText);
    // The last item carrying the number, as an account list finds it.
    for (qsizetype i = lists_.items.size() - 1; i >= 0; --i)
        if (NumericValue(Columns(lists_.items[i], 1, 2)) == value) return i;
    return -1;
}

void EntryPanelController::RebuildAccountItems() {
    lists_ = doc_.ListAccounts();
    SelectDebitItem(lists_.debitSelected);
    SelectCreditItem(lists_.creditSelected);
    app_.screens().SelectLedgerItem(lists_.ledgerSelected);
}

void EntryPanelController::SelectDebitItem(qsizetype item) {
    if (item < 0 || item >= lists_.items.size()) return;
    lists_.debitSelected = item;
    entry_.debitItem = item;
    entry_.debitText = lists_.items[item];
}

void EntryPanelController::SelectCreditItem(qsizetype item) {
    if (item < 0 || item >= lists_.items.size()) return;
    lists_.creditSelected = item;
    entry_.creditItem = item;
    entry_.creditText = lists_.items[item];
}

bool EntryPanelController::SetLedgerItem(qsizetype item) {
    if (item < 0 || item >= lists_.items.size()) return false;
    lists_.ledgerSelected = item;
    return true;
}

AccountLeft EntryPanelController::LeaveAccountField(EntrySide side) {
    QString& text = side == EntrySide::Debit ? entry_.debitText : entry_.creditText;
    const Field field = side == EntrySide::Debit ? Field::Debit : Field::Credit;
    const AccountFieldFit fit = FitAccountField(text, lists_.items, books().chart);
    // Without any list item there is nothing to take or to offer: the text stays.
    if (!lists_.items.isEmpty() &&
        (fit.kind == AccountFieldFit::Kind::Several || fit.kind == AccountFieldFit::Kind::None)) {
        // The field keeps the focus and its leaving work stays owed.
        editedField_ = field;
        app_.RequestFocus(field);
        if (fit.kind == AccountFieldFit::Kind::Several) {
            QStringList choices;
            for (const qsizetype item : fit.items) choices.append(lists_.items[item]);
            emit app_.accountChoicesOffered(field, choices);
            return AccountLeft::Several;
        }
        // An action that follows the leaving at once (the click that took the
        // focus) is refused without telling the same thing twice.
        if (toldUnknownAccount_ != std::pair{field, text}) {
            dialogs_.ShowMessage(
                Notice(UnknownAccountText(text), QStringLiteral("勘定科目"), MessageIcon::Warning));
            toldUnknownAccount_ = std::pair{field, text};
        }
        return AccountLeft::None;
    }
    const AccountFieldLeft left = tovmira::LeaveAccountField(
        side, text, lists_.items, books().chart, books().taxCategoriesOn, entry_.taxIndex);
    if (left.account.itemIndex >= 0) {
        if (side == EntrySide::Debit)
            SelectDebitItem(left.account.itemIndex);
        else
            SelectCreditItem(left.account.itemIndex);
    } else {
        text = left.account.text;
    }
    entry_.taxIndex = left.taxIndex;
    emit app_.changed();
    return AccountLeft::Taken;
}

void EntryPanelController::RestoreAccountField(EntrySide side) {
    if (side == EntrySide::Debit)
        SelectDebitItem(entry_.debitItem);
    else
        SelectCreditItem(entry_.creditItem);
    emit app_.changed();
}

QStringList EntryPanelController::ItemsMatchingName(QStringView typed) const {
    QStringList found;
    for (const qsizetype item : tovmira::ItemsMatchingName(typed, lists_.items, books().chart))
        found.append(lists_.items[item]);
    return found;
}

void EntryPanelController::SetTaxSwitch(bool on, bool byUser) {
    doc_.Apply(change::TaxSwitch{on, byUser});
    emit app_.changed();
}

void EntryPanelController::SelectTaxCategory(int index) {
    if (index < 0 || index >= kTaxCategoryCount) return;
    entry_.taxIndex = index;
    emit app_.changed();
}

ViewState<EntryPanel> EntryPanelController::CaptureView() const {
    return {books().journal.Selected(), entry_, selectedTemplate_, templatePanelVisible_};
}

void EntryPanelController::RestoreView(const ViewState<EntryPanel>& view) {
    const Journal& journal = books().journal;
    doc_.SetSelectedRow(
        view.selectedRow >= 0 && view.selectedRow < journal.Count() ? view.selectedRow : -1);
    entry_ = view.entry;
    if (entry_.debitItem >= 0 && entry_.debitItem < lists_.items.size())
        lists_.debitSelected = entry_.debitItem;
    if (entry_.creditItem >= 0 && entry_.creditItem < lists_.items.size())
        lists_.creditSelected = entry_.creditItem;
    selectedTemplate_ =
        view.selectedTemplate < books().templateNames.size() ? view.selectedTemplate : -1;
    templatePanelVisible_ = view.templatePanelVisible;
}

void EntryPanelController::Edit(BooksEdit edit) {
    doc_.Apply(std::move(edit));
}

qsizetype EntryPanelController::EditInsertByDate(const QString& row) {
    const qsizetype position = books().journal.InsertPosition(row);
    Edit(edit::InsertRow{position, row});
    return position;
}

}  // namespace tovmira
