// Selecting journal rows and the list buttons of the entry panel.
#include "books/journal_row.h"
#include "model/app_state.h"
#include "model/change_group.h"
#include "platform/numeric_value.h"
#include "platform/text.h"
#include "posting/journal_search.h"

namespace tovmira {

namespace {

const QString kButtonTips[] = {QStringLiteral("行をクリップボードへコピーします"),
                               QStringLiteral("行を削除します"), QStringLiteral("検索します"),
                               QStringLiteral("行移動　上へ"), QStringLiteral("行移動　下へ")};

}  // namespace

void AppState::SelectRow(qsizetype index) {
    const Journal& journal = books().journal;
    doc_.SetSelectedRow(index >= 0 && index < journal.Count() ? index : -1);
    if (ignoreNextSelection_) {
        ignoreNextSelection_ = false;
        emit changed();
        return;
    }
    if (journal.Selected() < 0) {
        emit changed();
        return;
    }
    const QString& row = journal.At(journal.Selected());
    // Each field is loaded by itself: one that cannot be loaded keeps its text.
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
    emit changed();
}

void AppState::PressListButton(ListButton button, MouseButton mouse) {
    if (button == ListButton::Templates) {
        if (mouse == MouseButton::Right)
            RegisterTemplate();
        else
            ToggleTemplatePanel();
        return;
    }
    const Journal& journal = books().journal;
    const qsizetype selected = journal.Selected();
    if (selected < 0 || selected >= journal.Count()) {
        dialogs_.ShowMessage({QStringLiteral("選択されてません"), MessageIcon::Warning,
                              MessageButtons::Ok, MessageAnswer::Ok,
                              kButtonTips[static_cast<int>(button)]});
        return;
    }
    switch (button) {
        case ListButton::Copy:
            system_.SetClipboardText(journal.At(selected));
            system_.Beep();
            ShowNotice(QStringLiteral("コピーしました"));
            return;
        case ListButton::Delete:
            if (dialogs_.ShowMessage({QStringLiteral("この行を削除しますか？"),
                                      MessageIcon::Question, MessageButtons::YesNo,
                                      MessageAnswer::Yes, QStringLiteral("行を削除します")}) ==
                MessageAnswer::Yes) {
                ChangeGroup group(*this, ChangeKind::Deleted);
                Edit(edit::RemoveRow{selected, journal.At(selected)});
                doc_.SetSelectedRow(-1);
                emit changed();
            }
            return;
        case ListButton::Search:
            Search();
            return;
        case ListButton::MoveUp:
            MoveRow(-1);
            return;
        case ListButton::MoveDown:
            MoveRow(1);
            return;
        case ListButton::Templates:
            return;
    }
}

void AppState::Search() {
    searchKeyword_ = dialogs_.AskText(QStringLiteral("検索キーワードを入力して下さい"),
                                      QStringLiteral("検索"), searchKeyword_);
    if (searchKeyword_.isEmpty()) return;
    const QStringList variants = SearchVariants(searchKeyword_);
    qsizetype next = books().journal.Selected();
    qsizetype remaining = books().journal.Count();
    while (remaining > 0) {
        const std::optional<SearchHit> hit =
            FindInJournal(books().journal, next, remaining, variants);
        if (!hit) return;
        SelectRow(hit->row);
        const QString question =
            books().journal.At(hit->row).left(64) +
            QStringLiteral("\r\n\r\n　　　　　　　　　　　　　　次を検索しますか？");
        if (dialogs_.ShowMessage({question, MessageIcon::None, MessageButtons::YesNo,
                                  MessageAnswer::Yes, QStringLiteral("検索")}) !=
            MessageAnswer::Yes) {
            RequestFocus(Field::Date);
            return;
        }
        remaining -= hit->examined;
        next = hit->row + 1;
    }
}

void AppState::MoveRow(int step) {
    ChangeGroup group(*this, ChangeKind::Moved);
    const Journal& journal = books().journal;
    const qsizetype from = journal.Selected();
    const qsizetype to = from + step;
    if (to < 0 || to >= journal.Count()) return;
    if (journal_row::DateText(journal.At(from)) != journal_row::DateText(journal.At(to))) {
        dialogs_.ShowMessage({step < 0 ? QStringLiteral("行の移動は、同日内だけです")
                                       : QStringLiteral("行の移動は、同日内までです"),
                              MessageIcon::None, MessageButtons::Ok, MessageAnswer::Ok,
                              QStringLiteral("行移動")});
        return;
    }
    Edit(edit::MoveRow{from, to, journal.At(from)});
    SelectRow(to);
    RequestFocus(Field::Date);
    emit changed();
}

}  // namespace tovmira
