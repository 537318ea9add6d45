#include "model/app_state.h"

#include <QDir>

#include "books/account_names.h"
#include "books/journal_row.h"
#include "platform/dates.h"
#include "platform/numeric_value.h"
#include "platform/text.h"
#include "views/ledger_view.h"

namespace tovmira {

namespace {

QString UnknownAccountText(const QString& text) {
    if (text.trimmed().isEmpty()) return QStringLiteral("勘定科目を番号か名前で入力して下さい");
    return QStringLiteral(
               "「%1」に当たる勘定科目がありません\r\n勘定科目を番号か名前で入力して下さい")
        .arg(text.trimmed());
}

}  // namespace

AppState::AppState(Dialogs& dialogs, SystemServices& system, QString chartFolder)
    : dialogs_(dialogs), system_(system), chartFolder_(std::move(chartFolder)) {
    doc_.setViewKeeper([this] { return CaptureView(); },
                       [this](const ViewState<EntryPanel>& view) { RestoreView(view); });
    connect(&doc_, &BooksDocument::historyProblem, this, &AppState::ReportHistoryProblem);
    connect(&doc_.recovery(), &RecoveryKeeper::failed, this, &AppState::ReportCompanionFailure);
    RebuildAccountItems();
    entry_.date = FormatDate(system_.Today());
}

void AppState::RequestFocus(Field field) {
    lastFocus_ = field;
    emit focusRequested(field);
}

qsizetype AppState::ItemOfSlotText(QStringView numberText) const {
    const double value = NumericValue(numberText);
    // The last item carrying the number, as an account list finds it.
    for (qsizetype i = lists_.items.size() - 1; i >= 0; --i)
        if (NumericValue(Columns(lists_.items[i], 1, 2)) == value) return i;
    return -1;
}

void AppState::RebuildAccountItems() {
    lists_ = doc_.ListAccounts();
    SelectDebitItem(lists_.debitSelected);
    SelectCreditItem(lists_.creditSelected);
    SelectLedgerItem(lists_.ledgerSelected);
}

void AppState::SelectDebitItem(qsizetype item) {
    if (item < 0 || item >= lists_.items.size()) return;
    lists_.debitSelected = item;
    entry_.debitItem = item;
    entry_.debitText = lists_.items[item];
}

void AppState::SelectCreditItem(qsizetype item) {
    if (item < 0 || item >= lists_.items.size()) return;
    lists_.creditSelected = item;
    entry_.creditItem = item;
    entry_.creditText = lists_.items[item];
}

AccountLeft AppState::LeaveAccountField(EntrySide side) {
    QString& text = side == EntrySide::Debit ? entry_.debitText : entry_.creditText;
    const Field field = side == EntrySide::Debit ? Field::Debit : Field::Credit;
    const AccountFieldFit fit = FitAccountField(text, lists_.items, books().chart);
    // Without any list item there is nothing to take or to offer: the text stays.
    if (!lists_.items.isEmpty() &&
        (fit.kind == AccountFieldFit::Kind::Several || fit.kind == AccountFieldFit::Kind::None)) {
        // The field keeps the focus and its leaving work stays owed.
        editedField_ = field;
        RequestFocus(field);
        if (fit.kind == AccountFieldFit::Kind::Several) {
            QStringList choices;
            for (const qsizetype item : fit.items) choices.append(lists_.items[item]);
            emit accountChoicesOffered(field, choices);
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
    emit changed();
    return AccountLeft::Taken;
}

void AppState::RestoreAccountField(EntrySide side) {
    if (side == EntrySide::Debit)
        SelectDebitItem(entry_.debitItem);
    else
        SelectCreditItem(entry_.creditItem);
    emit changed();
}

QStringList AppState::ItemsMatchingName(QStringView typed) const {
    QStringList found;
    for (const qsizetype item : tovmira::ItemsMatchingName(typed, lists_.items, books().chart))
        found.append(lists_.items[item]);
    return found;
}

void AppState::NoticeFileWritten(const QString& path) {
    ShowNotice(QDir::toNativeSeparators(path) + QStringLiteral(" に書き出しました"));
}

void AppState::SetTaxSwitch(bool on, bool byUser) {
    doc_.Apply(change::TaxSwitch{on, byUser});
    emit changed();
}

void AppState::SelectTaxCategory(int index) {
    if (index < 0 || index >= kTaxCategoryCount) return;
    entry_.taxIndex = index;
    emit changed();
}

void AppState::ComputeTotals() {
    doc_.ComputeTotals(periodEnd_);
}

QString AppState::ledgerItem() const {
    return lists_.items.value(lists_.ledgerSelected);
}

void AppState::BuildLedgerView() {
    ledgerLines_ =
        tovmira::BuildLedgerView(books().chart, books().journal, LedgerSlotOfItem(ledgerItem()));
}

}  // namespace tovmira
