#pragma once

#include "platform/system_services.h"

namespace tovmira {

// The desktop's clipboard, its beep and the system date.
class QtSystemServices : public SystemServices {
public:
    void SetClipboardText(const QString& text) override;
    void Beep() override;
    QDate Today() const override;
};

}  // namespace tovmira
