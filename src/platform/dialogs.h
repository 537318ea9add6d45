#pragma once

#include <QString>

namespace tovmira {

enum class MessageIcon { None, Warning, Question, Information, Critical };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// A modal message box exactly as the user sees it.
struct Message {
    QString text;  // pieces joined by CR LF where the message has several lines
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultButton = MessageAnswer::Ok;
    QString title;

    friend bool operator==(const Message&, const Message&) = default;
};

// A message whose default button is its first: Yes where there is one, else OK.
inline Message Notice(const QString& text, const QString& title,
                      MessageIcon icon = MessageIcon::None,
                      MessageButtons buttons = MessageButtons::Ok) {
    const bool yes = buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
    return {text, icon, buttons, yes ? MessageAnswer::Yes : MessageAnswer::Ok, title};
}

// The caption of the main window, the title of most messages.
inline const QString kMainWindowCaption = QStringLiteral("ミルダ[zuvo softピコナ]");

// Everything that asks the user goes through this interface: the desktop shell
// shows real boxes, the tests answer from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MessageAnswer ShowMessage(const Message& message) = 0;
    // An input box with a prompt, a title and pre-filled text; Cancel gives the
    // empty text.
    virtual QString AskText(const QString& prompt, const QString& title, const QString& text) = 0;
};

}  // namespace tovmira
