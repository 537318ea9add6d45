#include "shell/window_shortcuts.h"

#include <QKeySequence>
#include <QShortcut>

#include "shell/entry_panel.h"
#include "shell/image_button.h"
#include "shell/main_window.h"
#include "shell/top_strip.h"

namespace tovmira {

namespace {

// The list button that searches the journal, among the entry panel's six.
constexpr int kSearchButton = 2;

void Bind(MainWindow& window, ImageButton* button, const QKeySequence& keys, bool listButton) {
    if (!button) return;
    button->setToolTip(
        QStringLiteral("%1 (%2)").arg(button->toolTip(), keys.toString(QKeySequence::NativeText)));
    auto* shortcut = new QShortcut(keys, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, [button, listButton] {
        if (!button->isVisible() || !button->isEnabled()) return;
        // The list buttons act on the mouse button that was released over them.
        if (listButton)
            emit button->releasedWith(Qt::LeftButton);
        else
            button->click();
    });
}

}  // namespace

void InstallWindowShortcuts(MainWindow& window) {
    const struct {
        int index;
        QKeySequence keys;
    } toolbar[] = {
        {0, QKeySequence(Qt::CTRL | Qt::Key_N)}, {1, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {2, QKeySequence(Qt::CTRL | Qt::Key_S)}, {6, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {4, QKeySequence(Qt::Key_F1)},
    };
    for (const auto& command : toolbar)
        Bind(window, window.topStrip()->imageButton(command.index), command.keys, false);
    Bind(window, window.entryPanel()->listButton(kSearchButton), QKeySequence(Qt::CTRL | Qt::Key_F),
         true);
}

}  // namespace tovmira
