#include "output/screen_texts.h"

namespace tovmira {

QString ScreenSelectorText(int screen) {
    switch (screen) {
        case kJournalScreen:
            return QStringLiteral("【　仕　訳　日　記　帳　】");
        case kLedgerScreen:
            return QStringLiteral("【　総　勘　定　元　帳　】");
        case kTrialBalanceScreen:
            return QStringLiteral("【　　試　　算　　表　　】");
        default:
            return {};
    }
}

QString ScreenName(int screen) {
    QString name = ScreenSelectorText(screen);
    name.remove(u'【');
    name.remove(u'】');
    name.remove(QChar(0x3000));
    return name;
}

QString JournalHeading() {
    return QStringLiteral(
        "日　　付　 　借方金額   借方科目　　　　　　 摘　　要　　　　　　　　　　　   "
        "貸方科目　　　　　　 　貸方金額");
}

QString LedgerHeading() {
    return QStringLiteral(
        "日　　付　 　相手科目　　　　　　 摘　　要　　　　　　　　　　　 　借方金額 "
        "　貸方金額　 残　　高");
}

}  // namespace tovmira
