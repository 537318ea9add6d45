#pragma once

#include <QString>
#include <array>
#include <optional>
#include <variant>

#include "books/books.h"
#include "model/books_edit.h"
#include "storage/recovery_copy.h"

namespace tovmira {

// The changes of the books that are not undone one by one: each is applied,
// recorded in the history and counted as unsaved by the document that owns the
// books, as the edits of the journal and the templates are.
namespace change {

// The consumption-tax switch: clicked by the user (a change), or set as a file
// sets it (not a change).
struct TaxSwitch {
    bool on = false;
    bool byUser = true;
};
// An account's name (slot 0-86).
struct AccountName {
    int slot = 0;
    QString name;
};
// An account's opening balance (slot 0-86).
struct OpeningBalance {
    int slot = 0;
    QString opening;
};
// The books with their chart converted to the other business type.
struct ChartConversion {
    Books converted;
};
// This year is closed into the next year's file: the link to it, recorded as the
// carry-forward until YearReopened takes it back.
struct YearClosed {
    QString nextYear;
};
// The save that closed the year failed: the link is put back and the
// carry-forward's record taken out again.
struct YearReopened {
    QString link;
};
// The next year starts from the closed one: the journal emptied and these
// opening balances.
struct NextYearOpened {
    std::array<QString, kSlotCount> openings;
};
// The open books are the next year of `closedName`, carried with these opening
// balances (as OpeningBalanceLines gives them): a new file (its history begins
// with this, and it has no link of its own yet) or one updated.
struct CarriedFrom {
    QString closedName;
    QStringList openingLines;
    bool newFile = false;
};
// The changes a crash left in the recovery copy, taken back in: the books are
// those the copy was made from again (`origin`, nothing for a copy of an older
// program's).
struct RecoveryRestored {
    Books recovered;
    std::optional<RecoveryOrigin> origin;
};
// The damaged file was replaced by its backup, whose books are open now: the
// history learns which of its rows that took back. Written at once, as the file
// on disk changed at once.
struct BackupRestored {};
// The books as the program replaced them wholesale (a file read, a new file):
// nothing for the history, and the modified state is the file's, set by the
// reading or saving around it.
struct Replaced {
    Books books;
};
// The name of a template without a stored text (only a damaged file holds one)
// taken out.
struct UnpairedTemplateName {
    qsizetype index = 0;
};
// A command that counts as a change without changing anything.
struct Touched {};

}  // namespace change

// Every change the books can undergo; BooksDocument::Apply takes each.
// The opening balances of a chart as the history lists them, one line per account
// that has one: its number, name and balance.
QStringList OpeningBalanceLines(const AccountChart& chart);

using BooksChange =
    std::variant<BooksEdit, change::TaxSwitch, change::AccountName, change::OpeningBalance,
                 change::ChartConversion, change::YearClosed, change::YearReopened,
                 change::NextYearOpened, change::CarriedFrom, change::RecoveryRestored,
                 change::BackupRestored, change::Replaced, change::UnpairedTemplateName,
                 change::Touched>;

}  // namespace tovmira
