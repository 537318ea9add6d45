#pragma once

#include <QStringList>
#include <optional>

#include "books/account_chart.h"
#include "books/business_type.h"

namespace tovmira {

// The three account lists of the entry panel and the ledger view: they hold the
// same items; each has its own selection.
struct AccountLists {
    QStringList items;
    qsizetype debitSelected = -1;
    qsizetype creditSelected = -1;
    qsizetype ledgerSelected = -1;
};

// Renumbers the listed slots (0-85 for corporate, 0-81 and then 85 otherwise) and
// builds their items from the current names. Debit selects item 0, credit item 40,
// ledger item 0.
AccountLists RebuildAccountItems(AccountChart& chart, BusinessType type);

// The slot an item stands for (its two leading digits).
std::optional<int> SlotOfItem(const QString& item);

}  // namespace tovmira
