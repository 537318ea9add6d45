#pragma once

#include <QString>

namespace tovmira {

// The screens in the order of the screen selector.
inline constexpr int kJournalScreen = 0;
inline constexpr int kLedgerScreen = 1;
inline constexpr int kTrialBalanceScreen = 2;

// The text of the screen selector for a screen, such as "【　仕　訳　日　記　帳　】".
QString ScreenSelectorText(int screen);

// The selector text without its brackets and ideographic spaces: 仕訳日記帳,
// 総勘定元帳, 試算表. Names the exported file.
QString ScreenName(int screen);

// The column headings above the journal and the ledger lists; they line up with
// the list lines cell for cell in the fixed-pitch font.
QString JournalHeading();
QString LedgerHeading();

}  // namespace tovmira
