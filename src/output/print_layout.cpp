#include "output/print_layout.h"

#include "platform/dialogs.h"
#include "platform/printer.h"

namespace tovmira {

bool ApplyPrintSettings(Printer& printer) {
    return printer.SetPaperA4() && printer.SetFont(kPrintFontFamily, kPrintFontSize);
}

QString RuleLine() {
    return u'\t' + QString(110, u'-');
}

QString AmountCells(const QString& amount) {
    if (amount.size() >= 10) return amount;
    return QString(10 - amount.size(), u' ') + amount;
}

void ShowPrintFailure(Dialogs& dialogs, const QString& reason) {
    QString text = QStringLiteral(
        "ご指定のプリンタは何らかの原因で正しく印刷できません\r\n"
        "印刷を中止します");
    if (!reason.isEmpty()) text += QStringLiteral("\r\n") + reason;
    dialogs.ShowMessage(
        {text, MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, kMainWindowCaption});
}

}  // namespace tovmira
