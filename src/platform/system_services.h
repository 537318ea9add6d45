#pragma once

#include <QDate>
#include <QString>

namespace tovmira {

// The few desktop services the model uses besides dialogs: the clipboard, the
// system beep and today's date. The shell passes the real ones; tests pass fakes.
class SystemServices {
public:
    virtual ~SystemServices() = default;
    virtual void SetClipboardText(const QString& text) = 0;
    virtual void Beep() = 0;
    virtual QDate Today() const = 0;
};

}  // namespace tovmira
