#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "model/app_state.h"
#include "model/year_end.h"
#include "storage/handoff_file.h"

namespace tovmira {

// The text a second start of the program sends the running one: its window comes
// to the front. It has no "_", so a program that does not know it ignores it.
inline const QString kRaiseWindowSignal = QStringLiteral("RAISE");

// Key codes and shift bits as the signal texts "<key code>_<shift state>" carry
// them.
inline constexpr int kKeyCodeF12 = 123;
inline constexpr int kKeyCodeSlash = 191;
inline constexpr int kShiftBit = 1;
inline constexpr int kCtrlBit = 2;
inline constexpr int kAltBit = 4;

// The main window's key handler and the receiver of signals from other programs.
class HandoffReceiver : public QObject {
    Q_OBJECT

public:
    HandoffReceiver(AppState& state, YearEnd& yearEnd, QObject* parent = nullptr);

    // A signal text from another program: acted on as that key pressed in the
    // main window; kRaiseWindowSignal brings the window to the front. Any other
    // text without "_" (and "SEND") is ignored.
    void ReceiveSignal(const QString& text);
    // A key going down while the main window is active, before the focused control
    // sees it: Shift+F12 loads the hand-off file; Ctrl+Shift+/ converts the chart
    // on the trial-balance screen. True when the key did something here.
    bool KeyDown(int keyCode, int shiftState);
    // The same for a Qt key event: the key and modifiers are translated first.
    bool KeyPressed(int qtKey, Qt::KeyboardModifiers modifiers);

    // Shift+F12: the journal screen, then the hand-off file into the entry panel
    // with the work of leaving the date and account fields, then the window
    // brought back. Without a file only the screen changes.
    void LoadHandoffFile();

signals:
    // The window should leave the minimised or maximised state and centre itself.
    void restoreWindowRequested();
    // The window should come to the front as it is (out of the minimised state).
    void raiseWindowRequested();
    // The focus move that ends a hand-off (to the posting button).
    void focusRequested(tovmira::Field field);

private:
    AppState& state_;
    YearEnd& yearEnd_;
};

// The key code a Qt key stands for in the signal texts; none for other keys.
std::optional<int> SignalKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
int SignalShiftState(Qt::KeyboardModifiers modifiers);

}  // namespace tovmira
