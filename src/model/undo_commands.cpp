// Undo and redo, and the change groups that make their steps.
#include "model/app_state.h"

namespace tovmira {

void JournalListController::BeginChangeGroup(ChangeKind action) {
    doc_.BeginGroup(action);
}

void JournalListController::EndChangeGroup() {
    if (doc_.EndGroup()) emit app_.changed();
}

void JournalListController::FollowTurn(BooksDocument::Turn turn, bool undoing) {
    switch (turn) {
        case BooksDocument::Turn::Nothing:
            return;
        case BooksDocument::Turn::Stale:
            dialogs_.ShowMessage(Notice(
                undoing ? QStringLiteral("帳簿が操作したときと変わっているため元に戻せません")
                        : QStringLiteral("帳簿が操作したときと変わっているためやり直せません"),
                undoing ? QStringLiteral("元に戻す") : QStringLiteral("やり直し"),
                MessageIcon::Warning));
            emit app_.changed();
            return;
        case BooksDocument::Turn::Turned:
            app_.screens().RefreshShownScreen();
            emit app_.changed();
            return;
    }
}

void JournalListController::Undo() {
    FollowTurn(doc_.Undo(), true);
}

void JournalListController::Redo() {
    FollowTurn(doc_.Redo(), false);
}

void JournalListController::ClearUndo(const QString& why) {
    if (doc_.ClearUndo() && !why.isEmpty()) app_.ShowNotice(why);
    emit app_.changed();
}

bool JournalListController::CanUndo() const {
    return doc_.CanUndo();
}

bool JournalListController::CanRedo() const {
    return doc_.CanRedo();
}

}  // namespace tovmira
