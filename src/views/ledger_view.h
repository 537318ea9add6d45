#pragma once

#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

#include "books/account_chart.h"
#include "books/journal.h"

namespace tovmira {

// A ledger line, 1-based columns: line 0 carries the opening balance in 63-72;
// every other line stands for one journal row: date 1-11, counter-account 12-24,
// description 25-40, debit column 41-51, credit column 52-62, running balance 63-72,
// two spaces, the 1-based journal position 75-84, then the row's tax code.
namespace ledger_line {
inline constexpr qsizetype kEntryLength = 84;
}

// The slot an item of the ledger account list names: the numeric value of its first
// two characters, a negative value taken as 0 (so an empty item, no selection, is
// slot 0); -1 when the value is not a whole number from 0 to 86.
int LedgerSlotOfItem(QStringView item);

// The ledger of one slot over the whole journal, with no regard to the period end:
// the opening line, then one line per row whose debit or credit slot is this slot,
// in journal order. A row whose both sides name the slot is listed once, on the
// credit side. A slot outside 0-86 has no account: its ledger is the opening line
// with balance 0.
QStringList BuildLedgerView(const AccountChart& chart, const Journal& journal, int slot);
// The same lines handed over one by one, for a reader that needs no list of them all
// (an export of a busy account then holds one line at a time).
void ForEachLedgerLine(const AccountChart& chart, const Journal& journal, int slot,
                       const std::function<void(QString&&)>& take);

// The journal row that the selected ledger line stands for: none for the opening line,
// for no selection (-1), and for a line whose position names no row of the journal.
std::optional<qsizetype> JournalRowOfLedgerLine(const QStringList& ledger, qsizetype selectedLine,
                                                qsizetype journalCount);

}  // namespace tovmira
