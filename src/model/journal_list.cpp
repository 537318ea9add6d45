// Selecting journal rows and the list buttons of the entry panel.
#include "books/journal_row.h"
#include "model/app_state.h"
#include "model/change_group.h"
#include "model/journal_list_controller.h"
#include "posting/journal_search.h"

namespace tovmira {

namespace {

const QString kButtonTips[] = {QStringLiteral("行をクリップボードへコピーします"),
                               QStringLiteral("行を削除します"), QStringLiteral("検索します"),
                               QStringLiteral("行移動　上へ"), QStringLiteral("行移動　下へ")};

}  // namespace

void JournalListController::SelectRow(qsizetype index) {
    const Journal& journal = books().journal;
    doc_.SetSelectedRow(index >= 0 && index < journal.Count() ? index : -1);
    if (ignoreNextSelection_) {
        ignoreNextSelection_ = false;
        emit app_.changed();
        return;
    }
    if (journal.Selected() < 0) {
        emit app_.changed();
        return;
    }
    app_.entryPanel().LoadRow(journal.At(journal.Selected()));
    emit app_.changed();
}

JournalListController::JournalListController(AppState& app, BooksDocument& doc, Dialogs& dialogs,
                                             SystemServices& system)
    : app_(app), doc_(doc), dialogs_(dialogs), system_(system) {}

const Books& JournalListController::books() const {
    return doc_.books();
}

void JournalListController::Edit(BooksEdit edit) {
    doc_.Apply(std::move(edit));
}

void JournalListController::SelectLastRow() {
    SelectRow(books().journal.Count() - 1);
}

void JournalListController::PressListButton(ListButton button, MouseButton mouse) {
    if (button == ListButton::Templates) {
        if (mouse == MouseButton::Right)
            app_.entryPanel().RegisterTemplate();
        else
            app_.entryPanel().ToggleTemplatePanel();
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
            app_.ShowNotice(QStringLiteral("コピーしました"));
            return;
        case ListButton::Delete:
            if (dialogs_.ShowMessage({QStringLiteral("この行を削除しますか？"),
                                      MessageIcon::Question, MessageButtons::YesNo,
                                      MessageAnswer::Yes, QStringLiteral("行を削除します")}) ==
                MessageAnswer::Yes) {
                ChangeGroup group(app_, ChangeKind::Deleted);
                Edit(edit::RemoveRow{selected, journal.At(selected)});
                doc_.SetSelectedRow(-1);
                emit app_.changed();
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

void JournalListController::Search() {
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
            app_.RequestFocus(Field::Date);
            return;
        }
        remaining -= hit->examined;
        next = hit->row + 1;
    }
}

void JournalListController::MoveRow(int step) {
    ChangeGroup group(app_, ChangeKind::Moved);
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
    app_.RequestFocus(Field::Date);
    emit app_.changed();
}

}  // namespace tovmira
