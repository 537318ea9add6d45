#pragma once

#include "platform/dialogs.h"

class QWidget;

namespace tovmira {

// Message and input boxes as modal Qt dialogs over the active window, with the
// text, icon, buttons, default button and title the caller gives and the button
// texts of a Japanese desktop.
class QtDialogs : public Dialogs {
public:
    MessageAnswer ShowMessage(const Message& message) override;
    QString AskText(const QString& prompt, const QString& title, const QString& text) override;
};

}  // namespace tovmira
