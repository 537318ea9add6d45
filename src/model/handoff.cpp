#include "model/handoff.h"

#include <QDir>
#include <cmath>

#include "platform/numeric_value.h"

namespace tovmira {

static_assert(kKeyCodeSlash == YearEnd::kConvertKeyCode &&
              (kShiftBit | kCtrlBit) == YearEnd::kConvertShiftState);

namespace {

// The numeric value of a signal part, when it is a whole number a key code or
// shift state can be.
std::optional<int> SignalNumber(QStringView text) {
    const double value = NumericValue(text);
    if (value != std::trunc(value) || value < 0 || value > 0xFFFF) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

HandoffReceiver::HandoffReceiver(AppState& state, YearEnd& yearEnd, QObject* parent)
    : QObject(parent), state_(state), yearEnd_(yearEnd) {}

void HandoffReceiver::ReceiveSignal(const QString& text) {
    if (text == u"SEND") return;
    if (text == kRaiseWindowSignal) {
        emit raiseWindowRequested();
        return;
    }
    const qsizetype separator = text.indexOf(u'_');
    if (separator < 0) return;
    const std::optional<int> key = SignalNumber(QStringView(text).left(separator));
    const std::optional<int> shift = SignalNumber(QStringView(text).mid(separator + 1));
    if (key && shift) KeyDown(*key, *shift);
}

bool HandoffReceiver::KeyDown(int keyCode, int shiftState) {
    const bool handoffKey = keyCode == kKeyCodeF12 && shiftState == kShiftBit;
    // The chart conversion key acts on the trial-balance screen only; elsewhere it
    // goes on to the focused field, which is not left.
    const bool convertKey = keyCode == kKeyCodeSlash && shiftState == (kShiftBit | kCtrlBit) &&
                            state_.screens().screen() == Screen::TrialBalance;
    if (!handoffKey && !convertKey) return false;
    // The field the user was in is left first, as a click elsewhere would leave it:
    // its work must not land on what the key puts into the panel.
    state_.entryPanel().FinishFieldEdit();
    if (handoffKey) {
        LoadHandoffFile();
        return true;
    }
    return yearEnd_.KeyDown(keyCode, shiftState);
}

bool HandoffReceiver::KeyPressed(int qtKey, Qt::KeyboardModifiers modifiers) {
    const std::optional<int> code = SignalKeyCode(qtKey, modifiers);
    return code && KeyDown(*code, SignalShiftState(modifiers));
}

void HandoffReceiver::LoadHandoffFile() {
    state_.screens().SelectScreen(Screen::Journal);
    const QString folder = state_.document().locations().settingsFolder;
    if (folder.isEmpty()) return;
    const std::optional<HandoffEntry> entry =
        ReadHandoffFile(QDir(folder).filePath(kHandoffFileName));
    if (!entry) return;

    // The next selection event of the journal list must not overwrite the fields.
    state_.journalList().setIgnoreNextSelection(true);
    // A line that is missing, or an account number no list item has, leaves its
    // field as it was: the user sees the entry and completes it before posting.
    state_.entryPanel().Fill(entry->date, entry->debit, entry->credit, entry->description,
                             entry->amount);

    // The focus goes from the date field (where the journal screen put it) to the
    // debit field, the credit field and the posting button; leaving each field does
    // its usual work: the date check, then account normalisation and tax proposal.
    state_.entryPanel().CheckDate();
    state_.entryPanel().LeaveAccountField(EntrySide::Debit);
    state_.entryPanel().LeaveAccountField(EntrySide::Credit);
    emit focusRequested(Field::PostButton);
    emit restoreWindowRequested();
}

std::optional<int> SignalKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey == Qt::Key_F12) return kKeyCodeF12;
    // The "/" key; with Shift held it reports "?". The keypad's "/" is another key.
    if ((qtKey == Qt::Key_Slash || qtKey == Qt::Key_Question) &&
        !modifiers.testFlag(Qt::KeypadModifier))
        return kKeyCodeSlash;
    return std::nullopt;
}

int SignalShiftState(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) state |= kShiftBit;
    if (modifiers.testFlag(Qt::ControlModifier)) state |= kCtrlBit;
    if (modifiers.testFlag(Qt::AltModifier)) state |= kAltBit;
    return state;
}

}  // namespace tovmira
