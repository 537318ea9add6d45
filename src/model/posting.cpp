// Posting and correcting entries from the entry panel.
#include <utility>

#include "books/journal_row.h"
#include "model/app_state.h"
#include "model/change_group.h"
#include "platform/date_input.h"
#include "platform/dates.h"
#include "platform/text.h"
#include "posting/entry_checks.h"

namespace tovmira {

namespace {

const QString kPostTitle = QStringLiteral("記帳");
const QString kCorrectionTitle = QStringLiteral("修正記帳");

}  // namespace

bool EntryPanelController::CheckDate() {
    if (const std::optional<QDate> date = ParseDateInput(entry_.date, system_.Today())) {
        entry_.date = FormatDate(*date);
        emit app_.changed();
        return true;
    }
    dialogs_.ShowMessage(Notice(EntryProblemText(EntryProblem::BadDate), QStringLiteral("日付"),
                                MessageIcon::Warning));
    entry_.date = FormatDate(system_.Today());
    app_.RequestFocus(Field::Date);
    emit app_.changed();
    return false;
}

void EntryPanelController::BeginFieldEdit(Field field) {
    if (field == Field::Date || field == Field::Debit || field == Field::Credit)
        editedField_ = field;
    // A field entered or edited again tells again what it still lacks.
    toldUnknownAccount_.reset();
}

void EntryPanelController::FinishFieldEdit() {
    // The work is owed no more once it starts: an action let in by its message box
    // finds nothing left to do, and a field entered meanwhile keeps its work owed.
    if (finishingFieldEdit_) return;
    const Field field = std::exchange(editedField_, Field::None);
    if (field == Field::None) return;
    finishingFieldEdit_ = true;
    emit app_.fieldEditFinishing(true);
    if (field == Field::Date)
        CheckDate();
    else
        LeaveAccountField(field == Field::Debit ? EntrySide::Debit : EntrySide::Credit);
    finishingFieldEdit_ = false;
    emit app_.fieldEditFinishing(false);
}

void EntryPanelController::DateKey(ArrowKey key, bool withModifier) {
    const std::optional<QDate> date = ParseDateInput(entry_.date, system_.Today());
    if (!date) return;
    const int step = key == ArrowKey::Up ? -1 : 1;
    const QDate stepped = withModifier ? AddMonths(*date, step) : AddDays(*date, step);
    // The field takes four-digit years only; a step beyond them leaves the text.
    if (stepped.year() < 1000 || stepped.year() > 9999) return;
    entry_.date = FormatDate(stepped);
    emit app_.changed();
}

void EntryPanelController::PostCorrectionFromMenu() {
    if (books().journal.Selected() < 0 || books().journal.Selected() >= books().journal.Count()) {
        dialogs_.ShowMessage(Notice(QStringLiteral("修正する行を選択してからやり直して下さい"),
                                    kMainWindowCaption, MessageIcon::Warning));
        return;
    }
    Post(PostingMode::Correction);
}

void EntryPanelController::Post(PostingMode mode) {
    // One undo step from the fields as they stood before the click.
    ChangeGroup group(app_,
                      mode == PostingMode::Normal ? ChangeKind::Posted : ChangeKind::Corrected);
    for (QString* field :
         {&entry_.date, &entry_.debitText, &entry_.creditText, &entry_.description, &entry_.amount})
        RemoveLineBreaks(*field);
    // Digits typed in full width are taken as the digits they are.
    entry_.amount = ToNarrow(entry_.amount);
    emit app_.changed();

    if (entry_.debitText == entry_.creditText) {
        dialogs_.ShowMessage(
            Notice(EntryProblemText(EntryProblem::SameAccounts), kPostTitle, MessageIcon::Warning));
        app_.RequestFocus(Field::Debit);
        return;
    }
    if (const EntryProblem problem = CheckAmount(entry_.amount); problem != EntryProblem::None) {
        dialogs_.ShowMessage(Notice(EntryProblemText(problem), kPostTitle, MessageIcon::Warning));
        app_.RequestFocus(Field::Amount);
        return;
    }
    // Account texts that are not list items (typed and never left) would break the
    // row layout: bring them to items first, as leaving the field would. A text that
    // fits several accounts or none stops the posting with its field shown again.
    for (EntrySide side : {EntrySide::Debit, EntrySide::Credit}) {
        const QString& text = side == EntrySide::Debit ? entry_.debitText : entry_.creditText;
        if (!lists_.items.contains(text)) {
            const int taxIndex = entry_.taxIndex;
            const AccountLeft left = LeaveAccountField(side);
            entry_.taxIndex = taxIndex;
            if (left != AccountLeft::Taken) return;
        }
    }
    if (entry_.debitText == entry_.creditText) {
        dialogs_.ShowMessage(
            Notice(EntryProblemText(EntryProblem::SameAccounts), kPostTitle, MessageIcon::Warning));
        app_.RequestFocus(Field::Debit);
        return;
    }
    if (!CheckDate()) return;

    // A character the data file cannot hold is shown as "？" before it is posted.
    entry_.description = NormalisedDescription(entry_.description);
    entry_.amount.remove(u',');
    emit app_.changed();

    const QString row = journal_row::Build(
        {*ParseStoredDate(entry_.date), entry_.amount, entry_.debitText, entry_.description,
         entry_.creditText, TaxCodeToStore(books().taxCategoriesOn, entry_.taxIndex)});

    const Journal& journal = books().journal;
    if (mode == PostingMode::Normal) {
        // The selected row stays selected: an insertion in front of it moves it down.
        const qsizetype selected = journal.Selected();
        const qsizetype position = EditInsertByDate(row);
        if (selected >= 0 && position <= selected) doc_.SetSelectedRow(selected + 1);
        app_.RequestFocus(Field::Date);
        emit app_.changed();
        return;
    }

    const qsizetype selected = journal.Selected();
    if (selected < 0 || selected >= journal.Count()) return;
    const QString old = journal.At(selected);
    if (row == old) {
        dialogs_.ShowMessage({QStringLiteral("どこも修正されていません"), MessageIcon::None,
                              MessageButtons::Ok, MessageAnswer::Ok, kCorrectionTitle});
        return;
    }
    const QString question =
        old + QStringLiteral("\r\n を\r\n") + row + QStringLiteral("\r\n に修正しますか？");
    if (dialogs_.ShowMessage({question, MessageIcon::None, MessageButtons::YesNo,
                              MessageAnswer::Yes, kCorrectionTitle}) != MessageAnswer::Yes)
        return;
    const std::optional<QDate> oldDate = journal_row::Date(old);
    qsizetype position = selected;
    if (oldDate && *oldDate == *journal_row::Date(row)) {
        Edit(edit::ReplaceRow{selected, old, row});
    } else {
        Edit(edit::RemoveRow{selected, old});
        position = EditInsertByDate(row);
    }
    app_.RequestFocus(Field::Date);
    app_.journalList().SelectRow(position);
}

}  // namespace tovmira
