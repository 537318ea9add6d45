#include "books/account_names.h"

#include "books/account_lists.h"
#include "platform/text.h"

namespace tovmira {

namespace {

QString Folded(QStringView text) {
    return FoldedForMatching(text);
}

bool IsListedName(const AccountChart& chart, int slot) {
    if (slot < 0 || slot >= kSlotCount) return false;
    const AccountSlot& account = chart.accounts[slot];
    return account.visible && account.name != kHiddenMark && !Trim(account.name).isEmpty();
}

// The folded name of an item, or an empty text for an item that names no
// findable account.
QString FoldedName(const QString& item, const AccountChart& chart) {
    const std::optional<int> slot = SlotOfItem(item);
    if (!slot || !IsListedName(chart, *slot)) return {};
    return Folded(ColumnsFrom(item, 3));
}

}  // namespace

QString FoldedForMatching(QStringView text) {
    return ToKatakana(ToWide(Trimmed(text)));
}

bool NamesAccountByNumber(QStringView text) {
    for (QChar c : Columns(text, 1, 2))
        if (c >= u'0' && c <= u'9') return true;
    return false;
}

QList<qsizetype> ItemsMatchingName(QStringView typed, const QStringList& items,
                                   const AccountChart& chart) {
    QList<qsizetype> found;
    if (NamesAccountByNumber(typed)) return found;
    const QString key = Folded(typed);
    if (key.isEmpty()) return found;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString name = FoldedName(items[i], chart);
        if (!name.isEmpty() && name.contains(key, Qt::CaseInsensitive)) found.append(i);
    }
    return found;
}

std::optional<qsizetype> ItemNamedBy(QStringView typed, const QStringList& items,
                                     const AccountChart& chart) {
    const QList<qsizetype> found = ItemsMatchingName(typed, items, chart);
    if (found.size() == 1) return found.front();
    const QString key = Folded(typed);
    std::optional<qsizetype> equal;
    for (qsizetype i : found) {
        if (FoldedName(items[i], chart).compare(key, Qt::CaseInsensitive) != 0) continue;
        if (equal) return std::nullopt;
        equal = i;
    }
    return equal;
}

}  // namespace tovmira
