#include "books/account_lists.h"

#include "books/journal_row.h"
#include "platform/text.h"

namespace tovmira {

AccountLists RebuildAccountItems(AccountChart& chart, BusinessType type) {
    AccountLists lists;
    const int lastListed = type == kCorporate ? 85 : 81;
    auto add = [&](int slot) {
        chart.accounts[slot].number = QString::number(slot).rightJustified(2, u'0');
        lists.items.append(AccountItemText(slot, chart.accounts[slot].name));
    };
    for (int slot = 0; slot <= lastListed; ++slot) add(slot);
    if (type == kNonProfit) add(85);
    lists.debitSelected = 0;
    lists.creditSelected = 40;
    lists.ledgerSelected = 0;
    return lists;
}

std::optional<int> SlotOfItem(const QString& item) {
    return journal_row::SlotFromText(Columns(item, 1, 2));
}

}  // namespace tovmira
