#include "shell/key_actions.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace tovmira {

namespace {

class KeyAction : public QObject {
public:
    KeyAction(QWidget* widget, QList<QKeySequence> keys, std::function<void()> action)
        : QObject(widget), keys_(std::move(keys)), action_(std::move(action)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The override is claimed too, so that no shortcut of the window takes the key.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (!Matches(*key)) return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        action_();
        return true;
    }

private:
    bool Matches(const QKeyEvent& key) const {
        int code = key.key();
        if (code == Qt::Key_Enter) code = Qt::Key_Return;
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        const QKeyCombination pressed(modifiers, Qt::Key(code));
        for (const QKeySequence& sequence : keys_)
            if (sequence.count() == 1 && sequence[0] == pressed) return true;
        return false;
    }

    QList<QKeySequence> keys_;
    std::function<void()> action_;
};

}  // namespace

void OnKeys(QWidget* widget, const QList<QKeySequence>& keys, std::function<void()> action) {
    new KeyAction(widget, keys, std::move(action));
}

}  // namespace tovmira
