#include "shell/qt_dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "shell/cell_lines.h"
#include "shell/reports/fixed_pitch_font.h"
#include "shell/ui_style.h"

namespace tovmira {

namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonOf {
    MessageAnswer answer;
    QMessageBox::StandardButton button;
    const char* text;
};

const ButtonOf kButtons[] = {
    {MessageAnswer::Yes, QMessageBox::Yes, "はい(&Y)"},
    {MessageAnswer::No, QMessageBox::No, "いいえ(&N)"},
    {MessageAnswer::Ok, QMessageBox::Ok, "OK"},
    {MessageAnswer::Cancel, QMessageBox::Cancel, "キャンセル"},
};

QList<MessageAnswer> AnswersOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return {MessageAnswer::Ok};
        case MessageButtons::OkCancel:
            return {MessageAnswer::Ok, MessageAnswer::Cancel};
        case MessageButtons::YesNo:
            return {MessageAnswer::Yes, MessageAnswer::No};
        case MessageButtons::YesNoCancel:
            return {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
    }
    return {MessageAnswer::Ok};
}

QWidget* DialogParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

// The boxes speak with line breaks where the texts have CR LF.
QString Displayed(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// The label's own size in the fixed-pitch face: the columns of journal rows line
// up only there.
void UseFixedPitch(QLabel& label) {
    const double points = label.font().pointSizeF();
    label.setFont(FixedPitchJapaneseFont(points > 0 ? points : 9));
}

// A message box that keeps each line of a text laid out in character cells whole,
// one to a line, however wide: the box wraps long texts at its own width limit,
// which would break a journal row in the middle.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    void KeepLinesWhole() {
        keepLinesWhole_ = true;
        if (QLabel* label = textLabel()) UseFixedPitch(*label);
    }

protected:
    bool event(QEvent* event) override {
        // The box sizes itself when shown and on every layout request, wrapping
        // what is wider than its limit; the lines are unwrapped after it.
        const bool handled = QMessageBox::event(event);
        if (keepLinesWhole_ &&
            (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest))
            UnwrapLines();
        return handled;
    }

private:
    void UnwrapLines() {
        QLabel* label = textLabel();
        if (!label || !layout()) return;
        label->setWordWrap(false);
        layout()->activate();
        const QSize needed = layout()->totalMinimumSize();
        setFixedSize(std::max(needed.width(), width()), needed.height());
        // Done here: the request the label just posted would wrap the lines again.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    QLabel* textLabel() const { return findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); }

    bool keepLinesWhole_ = false;
};

}  // namespace

MessageAnswer QtDialogs::ShowMessage(const Message& message) {
    MessageBox box(DialogParent());
    box.setWindowTitle(message.title);
    box.setText(Displayed(message.text));
    box.setTextFormat(Qt::PlainText);
    if (HoldsCellLines(message.text)) box.KeepLinesWhole();
    box.setIcon(IconOf(message.icon));
    const QList<MessageAnswer> answers = AnswersOf(message.buttons);
    for (const ButtonOf& button : kButtons) {
        if (!answers.contains(button.answer)) continue;
        box.addButton(button.button)->setText(QString::fromUtf8(button.text));
        if (button.answer == message.defaultButton) box.setDefaultButton(button.button);
    }
    // Esc answers Cancel, or OK in a box that has nothing else; Yes/No boxes
    // want one of their answers.
    if (answers.contains(MessageAnswer::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (answers == QList<MessageAnswer>{MessageAnswer::Ok})
        box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonOf& button : kButtons)
        if (button.button == clicked) return button.answer;
    // Closed without a button: the box's escape answer.
    return answers.contains(MessageAnswer::Cancel) ? MessageAnswer::Cancel : answers.last();
}

QString QtDialogs::AskText(const QString& prompt, const QString& title, const QString& text) {
    QInputDialog dialog(DialogParent());
    dialog.setWindowTitle(title);
    dialog.setLabelText(Displayed(prompt));
    dialog.setTextValue(text);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("キャンセル"));
    dialog.setInputMode(QInputDialog::TextInput);
    // A prompt that shows account items lines them up in the fixed-pitch face; the
    // dialog's label does not wrap.
    if (HoldsCellLines(prompt))
        if (QLabel* label = dialog.findChild<QLabel*>()) UseFixedPitch(*label);
    dialog.resize(420, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.textValue();
}

}  // namespace tovmira
