#pragma once

#include <QDate>
#include <QString>

#include "platform/system_services.h"

namespace tovmira::test {

// The system services of a test: today is a fixed day (2024/06/15 unless given),
// and what goes to the clipboard and the beeps are recorded.
class FixedDateSystem : public SystemServices {
public:
    explicit FixedDateSystem(QDate today = QDate(2024, 6, 15)) : today_(today) {}

    void SetClipboardText(const QString& text) override {
        clipboard = text;
        ++clipboardWrites;
    }
    void Beep() override { ++beeps; }
    QDate Today() const override { return today_; }

    QString clipboard;
    int clipboardWrites = 0;
    int beeps = 0;

private:
    QDate today_;
};

}  // namespace tovmira::test
