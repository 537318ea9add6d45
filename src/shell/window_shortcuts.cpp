#include "shell/window_shortcuts.h"

#include <QComboBox>
#include <QKeySequence>
#include <QShortcut>
#include <utility>

#include "model/app_state.h"
#include "shell/entry_panel.h"
#include "shell/image_button.h"
#include "shell/main_window.h"
#include "shell/top_strip.h"

namespace tovmira {

namespace {

// The keys that step to the next and the previous of the three screens: the
// keys other programs step between their pages with; no field of the window
// gives them a meaning.
constexpr QKeyCombination kNextScreen = Qt::CTRL | Qt::Key_PageDown;
constexpr QKeyCombination kPreviousScreen = Qt::CTRL | Qt::Key_PageUp;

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

constexpr int kScreenCount = 3;

// The screen after (step 1) or before (step -1) the one shown, round the three.
void BindScreenSteps(MainWindow& window, AppState& state) {
    QComboBox* selector = window.topStrip()->screenSelector();
    selector->setToolTip(
        QStringLiteral("画面を切り替えます (%1 / %2)")
            .arg(QKeySequence(kNextScreen).toString(QKeySequence::NativeText),
                 QKeySequence(kPreviousScreen).toString(QKeySequence::NativeText)));
    for (const auto& [keys, step] : {std::pair{kNextScreen, 1}, std::pair{kPreviousScreen, -1}}) {
        auto* shortcut = new QShortcut(QKeySequence(keys), &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, selector, [selector, &state, step] {
            // Not while the file list covers the window (the selector is disabled).
            if (!selector->isVisible() || !selector->isEnabled()) return;
            state.entryPanel().FinishFieldEdit();
            const int next =
                (static_cast<int>(state.screens().screen()) + step + kScreenCount) % kScreenCount;
            state.screens().SelectScreen(static_cast<Screen>(next));
        });
    }
}

}  // namespace

void InstallWindowShortcuts(MainWindow& window, AppState& state) {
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
    BindScreenSteps(window, state);
}

}  // namespace tovmira
