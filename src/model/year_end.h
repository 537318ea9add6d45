#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "model/app_state.h"
#include "platform/process_launcher.h"
#include "yearend/statement_handoff.h"

namespace tovmira {

// The year-end and chart maintenance of the open books: the carry-forward into the
// next year's file, the conversion between the corporate and the individual chart,
// and renaming accounts and setting opening balances. Works on the application
// model; the window only forwards its clicks and keys here.
class YearEnd {
public:
    // The key that converts the chart on the trial-balance screen: "/" (virtual key
    // code 191) with Shift and Ctrl held (shift state 3).
    static constexpr int kConvertKeyCode = 191;
    static constexpr int kConvertShiftState = 3;

    YearEnd(AppState& state, ProcessLauncher& launcher);

    // Called with true when the carry-forward starts and with false when it ends,
    // however it ends: the window shows the busy pointer in between.
    void setBusyHandler(std::function<void(bool)> handler) { busyHandler_ = std::move(handler); }
    bool busy() const { return busy_; }
    // Opens the statements window for books kept in the file of that name: the
    // closed year's, when the carry-forward finds no companion statement program.
    using StatementsOpener = std::function<void(const Books&, const QString&)>;
    void setStatementsOpener(StatementsOpener opener) { statementsOpener_ = std::move(opener); }

    // The carry-forward button of the trial-balance panel: asks for confirmation and
    // runs CarryForward on OK.
    void CarryForwardCommand();
    // Saves this year linked to its next year, and opens the next year's books with
    // the balances shown as opening balances: a new file, or the linked one updated
    // with its own entries kept. Nothing is written unless a next-year name was
    // accepted, and no existing file other than the linked next year is replaced.
    void CarryForward();

    // A key going down in the main window (virtual key code, shift state 1 Shift,
    // 2 Ctrl, 4 Alt, added up). True when it was the conversion key on the
    // trial-balance screen, which it then ran.
    bool KeyDown(int keyCode, int shiftState);
    void ConvertBusinessType();

    // Clicks on a slot's name and on its opening balance on the trial-balance panel.
    // Hidden slots and numbers outside 0-86 do nothing.
    void RenameAccount(int slot);
    void EditOpeningBalance(int slot);

private:
    class BusyScope;

    // The next year's name from the file-name dialog in its next-year mode, or
    // nothing when the dialog closed without accepting one.
    std::optional<QString> ChooseNextYearName(const QString& closingName);
    bool ReadsCleanly(const QString& name) const;
    void OfferStatementProgram(const QString& closedName, const BalanceSnapshot& snapshot,
                               const Books& closedBooks);
    void SetBusy(bool busy);

    AppState& state_;
    ProcessLauncher& launcher_;
    std::function<void(bool)> busyHandler_;
    StatementsOpener statementsOpener_;
    bool busy_ = false;
};

}  // namespace tovmira
