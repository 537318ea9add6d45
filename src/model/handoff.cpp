#include "model/handoff.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "platform/cp932.h"
#include "platform/line_reader.h"
#include "platform/numeric_value.h"
#include "platform/text.h"
#include "storage/accounting_file_writer.h"

namespace tovmira {

static_assert(kKeyCodeSlash == YearEnd::kConvertKeyCode &&
              (kShiftBit | kCtrlBit) == YearEnd::kConvertShiftState);

namespace {

// A hand-off file holds a few dozen bytes; more than this is not read.
constexpr qint64 kHandoffFileLimit = 64 * 1024;
const QString kCommaStandIn = QStringLiteral("#$%&");

struct FieldRef {
    std::optional<QString> HandoffEntry::*member;
    const char* name;
    bool commaEscaped;
};

constexpr FieldRef kFields[] = {
    {&HandoffEntry::date, "date", true},      {&HandoffEntry::debit, "debit", false},
    {&HandoffEntry::credit, "credit", false}, {&HandoffEntry::description, "description", true},
    {&HandoffEntry::amount, "amount", true},
};

// The numeric value of a signal part, when it is a whole number a key code or
// shift state can be.
std::optional<int> SignalNumber(QStringView text) {
    const double value = NumericValue(text);
    if (value != std::trunc(value) || value < 0 || value > 0xFFFF) return std::nullopt;
    return static_cast<int>(value);
}

QStringList HandoffFileLines(const HandoffEntry& entry) {
    QStringList lines;
    for (const FieldRef& field : kFields) {
        QString text = (entry.*field.member).value_or(QString());
        if (field.commaEscaped) text.replace(u',', kCommaStandIn);
        lines << text;
    }
    return lines;
}

}  // namespace

std::optional<HandoffEntry> ReadHandoffFile(const QString& path) {
    // Only a plain file: a pipe or device under that name would block or never end.
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QStringList lines = SplitLines(DecodeCp932(file.read(kHandoffFileLimit)));
    HandoffEntry entry;
    for (qsizetype i = 0; i < std::ssize(kFields) && i < lines.size(); ++i) {
        QString text = lines[i];
        if (kFields[i].commaEscaped) text.replace(kCommaStandIn, QStringLiteral(","));
        entry.*kFields[i].member = std::move(text);
    }
    return entry;
}

QString HandoffEntryProblem(const HandoffEntry& entry) {
    for (const FieldRef& field : kFields) {
        const QString name = QString::fromLatin1(field.name);
        const std::optional<QString>& value = entry.*field.member;
        if (!value) return QStringLiteral("the %1 is missing").arg(name);
        if (value->contains(u'\r') || value->contains(u'\n'))
            return QStringLiteral("the %1 holds a line break").arg(name);
        for (const QChar c : *value)
            if (!IsCp932Encodable(c))
                return QStringLiteral("the %1 holds a character CP932 cannot encode").arg(name);
    }
    return {};
}

HandoffWrite WriteHandoffFile(const QString& path, const HandoffEntry& entry) {
    if (const QString problem = HandoffEntryProblem(entry); !problem.isEmpty())
        return {false, problem};
    const WriteResult written = WriteCp932LinesFile(path, HandoffFileLines(entry));
    return {written.ok, written.error};
}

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
                            state_.screen() == Screen::TrialBalance;
    if (!handoffKey && !convertKey) return false;
    // The field the user was in is left first, as a click elsewhere would leave it:
    // its work must not land on what the key puts into the panel.
    state_.FinishFieldEdit();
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
    state_.SelectScreen(Screen::Journal);
    const QString folder = state_.locations().settingsFolder;
    if (folder.isEmpty()) return;
    const std::optional<HandoffEntry> entry =
        ReadHandoffFile(QDir(folder).filePath(kHandoffFileName));
    if (!entry) return;

    // The next selection event of the journal list must not overwrite the fields.
    state_.setIgnoreNextSelection(true);
    // A line that is missing, or an account number no list item has, leaves its
    // field as it was: the user sees the entry and completes it before posting.
    EntryPanel& panel = state_.entry();
    if (entry->date) panel.date = *entry->date;
    if (entry->debit) state_.SelectDebitItem(state_.ItemOfSlotText(*entry->debit));
    if (entry->credit) state_.SelectCreditItem(state_.ItemOfSlotText(*entry->credit));
    if (entry->description) panel.description = *entry->description;
    if (entry->amount) panel.amount = *entry->amount;
    emit state_.changed();

    // The focus goes from the date field (where the journal screen put it) to the
    // debit field, the credit field and the posting button; leaving each field does
    // its usual work: the date check, then account normalisation and tax proposal.
    state_.CheckDate();
    state_.LeaveAccountField(EntrySide::Debit);
    state_.LeaveAccountField(EntrySide::Credit);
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
