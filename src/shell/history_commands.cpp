#include "shell/history_commands.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QShortcut>

#include "model/app_state.h"
#include "shell/history_window.h"
#include "shell/main_window.h"

namespace tovmira {

namespace {

enum class UndoKey { None, Undo, Redo };

UndoKey KeyOf(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() &
        (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key.key() == Qt::Key_Z && modifiers == Qt::ControlModifier) return UndoKey::Undo;
    if ((key.key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) ||
        (key.key() == Qt::Key_Y && modifiers == Qt::ControlModifier))
        return UndoKey::Redo;
    return UndoKey::None;
}

// The text a field's undo keys act on: the field itself, or the text of an
// editable list (an account field), which gets its keys from the list.
QLineEdit* TextOf(QObject* watched) {
    if (auto* list = qobject_cast<QComboBox*>(watched))
        return list->isEditable() ? list->lineEdit() : nullptr;
    return qobject_cast<QLineEdit*>(watched);
}

// Lets a text field keep its own undo while it has any, and passes the keys on to
// the window's shortcuts (the books' undo) when it has none.
class FieldUndoFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        QLineEdit* field = TextOf(watched);
        if (!field || field->isReadOnly()) return false;
        const UndoKey key = KeyOf(*static_cast<QKeyEvent*>(event));
        if (key == UndoKey::None) return false;
        const bool own = key == UndoKey::Undo ? field->isUndoAvailable() : field->isRedoAvailable();
        if (event->type() == QEvent::ShortcutOverride) {
            // Accepted: the key goes to the field. Ignored: the window's shortcut runs.
            event->setAccepted(own);
            return true;
        }
        if (!own) return false;
        // Ctrl+Y is no redo key of a text field on every system: done here alike.
        if (key == UndoKey::Undo)
            field->undo();
        else
            field->redo();
        return true;
    }
};

}  // namespace

void InstallHistoryCommands(MainWindow& window, AppState& state) {
    auto* filter = new FieldUndoFilter(&window);
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) field->installEventFilter(filter);
    // An editable list hands the keys to its text without passing that text's
    // filters: the list is watched itself.
    for (QComboBox* list : window.findChildren<QComboBox*>()) list->installEventFilter(filter);

    auto undo = [&window, &state] {
        state.entryPanel().FinishFieldEdit();
        state.journalList().Undo();
        window.Refresh();
    };
    auto redo = [&window, &state] {
        state.entryPanel().FinishFieldEdit();
        state.journalList().Redo();
        window.Refresh();
    };
    QPointer<HistoryWindow> history;
    auto showHistory = [&window, &state, history]() mutable {
        state.entryPanel().FinishFieldEdit();
        if (!history) history = new HistoryWindow(state, &window);
        history->Reload();
        history->show();
        history->raise();
        history->activateWindow();
    };

    const struct {
        QKeySequence keys;
        std::function<void()> run;
    } shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Z), undo},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), redo},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), redo},
        {QKeySequence(Qt::CTRL | Qt::Key_H), showHistory},
    };
    for (const auto& shortcut : shortcuts) {
        auto* key = new QShortcut(shortcut.keys, &window);
        key->setContext(Qt::WindowShortcut);
        QObject::connect(key, &QShortcut::activated, &window, shortcut.run);
    }

    QMenu* menu = window.listMenu();
    menu->addSeparator();
    QAction* undoItem = menu->addAction(QStringLiteral("元に戻す\tCtrl+Z"), &window, undo);
    QAction* redoItem = menu->addAction(QStringLiteral("やり直し\tCtrl+Y"), &window, redo);
    menu->addAction(QStringLiteral("修正履歴...\tCtrl+H"), &window, showHistory);
    undoItem->setObjectName(QStringLiteral("UndoItem"));
    redoItem->setObjectName(QStringLiteral("RedoItem"));
    QObject::connect(menu, &QMenu::aboutToShow, &window, [&state, undoItem, redoItem] {
        undoItem->setEnabled(state.journalList().CanUndo());
        redoItem->setEnabled(state.journalList().CanRedo());
    });
}

}  // namespace tovmira
