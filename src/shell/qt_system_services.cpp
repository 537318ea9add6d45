#include "shell/qt_system_services.h"

#include <QApplication>
#include <QClipboard>

namespace tovmira {

void QtSystemServices::SetClipboardText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

void QtSystemServices::Beep() {
    QApplication::beep();
}

QDate QtSystemServices::Today() const {
    return QDate::currentDate();
}

}  // namespace tovmira
