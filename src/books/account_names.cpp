#include "books/account_names.h"

#include "books/account_lists.h"
#include "platform/text.h"

namespace tovmira {

namespace {

// Small kana (ぁ ァ ッ ャ ヵ ...) as the large ones: bank texts in half-width katakana
// have no small kana and write キヨウ for きょう.
QString ToLargeKana(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // In both kana blocks the small vowels, つ, や, ゆ, よ and わ stand just before
        // their large forms (ぁ U+3041 -> あ U+3042).
        const char16_t inBlock = u >= 0x30A0 ? char16_t(u - 0x60) : u;
        switch (inBlock) {
            case 0x3041:
            case 0x3043:
            case 0x3045:
            case 0x3047:
            case 0x3049:
            case 0x3063:
            case 0x3083:
            case 0x3085:
            case 0x3087:
            case 0x308E:
                if (u >= 0x3041 && u <= 0x30FA) c = QChar(char16_t(u + 1));
                break;
            case 0x3095:  // ゕ -> か
                if (u == 0x3095 || u == 0x30F5) c = QChar(char16_t(u - 0x3095 + 0x304B));
                break;
            case 0x3096:  // ゖ -> け
                if (u == 0x3096 || u == 0x30F6) c = QChar(char16_t(u - 0x3096 + 0x3051));
                break;
            default:
                break;
        }
    }
    return out;
}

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
    return ToLargeKana(ToKatakana(ToWide(Trimmed(text))));
}

bool NamesAccountByNumber(QStringView text) {
    for (QChar c : Columns(text, 1, 2))
        if ((c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９')) return true;
    return false;
}

QString WithAsciiDigits(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out)
        if (c >= u'０' && c <= u'９') c = QChar(char16_t(u'0' + (c.unicode() - u'０')));
    return out;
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
