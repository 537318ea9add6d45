#pragma once

#include <QKeySequence>
#include <QList>
#include <functional>

class QWidget;

namespace tovmira {

// Gives keys a meaning on one widget: when the widget has the focus and one of the
// keys (with exactly its modifiers; the keypad's Enter counts as Return) goes
// down, the action runs and the widget never sees the key. Keys of an editor open
// inside a list go to the editor as before.
void OnKeys(QWidget* widget, const QList<QKeySequence>& keys, std::function<void()> action);

}  // namespace tovmira
