#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "model/user_actions.h"

namespace tovmira {

class AppState;
class BooksDocument;
struct Books;

// The screen shown (journal, ledger, trial balance), the period end of the trial
// balance and the ledger's lines.
class ScreensController {
public:
    ScreensController(AppState& app, BooksDocument& doc);

    Screen screen() const { return screen_; }
    const QString& periodEnd() const { return periodEnd_; }
    const QStringList& ledgerLines() const { return ledgerLines_; }
    void ClearLedgerLines() { ledgerLines_.clear(); }
    // The lines shown before an open that was given up.
    void RestoreLedgerLines(const QStringList& lines) { ledgerLines_ = lines; }
    // The item the ledger shows; empty when none is selected.
    QString ledgerItem() const;

    void SelectScreen(Screen screen);
    // A start shows the journal; the window places the focus.
    void StartOnJournal() { screen_ = Screen::Journal; }
    void SetPeriodEnd(const QString& text);
    // The period end goes to the journal's last date (books just read).
    void PeriodEndAtLastRow();
    // A key going down in the period end field: the arrows step the date, and every
    // key recomputes the totals when the field holds a date.
    void PeriodKey(std::optional<ArrowKey> arrow, bool withModifier);
    void SelectLedgerItem(qsizetype item);
    void ClickLedgerLine(qsizetype line);
    void ComputeTotals();
    void BuildLedgerView();
    // The ledger or the trial balance shown is worked out again from the journal,
    // after a change made without leaving the screen (an import, undo, redo).
    void RefreshShownScreen();

private:
    const Books& books() const;

    AppState& app_;
    BooksDocument& doc_;
    Screen screen_ = Screen::Journal;
    QString periodEnd_;
    QStringList ledgerLines_;
};

}  // namespace tovmira
