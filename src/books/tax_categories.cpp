#include "books/tax_categories.h"

#include <cmath>

#include "books/account_lists.h"
#include "books/account_names.h"
#include "platform/numeric_value.h"
#include "platform/text.h"

namespace tovmira {

namespace {

// The highest number an account field may name; 86 is in no list.
constexpr int kHighestListedSlot = 85;

// The number at the start of an account text: its first two characters read by
// numeric value, cut to a whole number.
int LeadingNumber(QStringView text) {
    const double value = NumericValue(Columns(text, 1, 2));
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::trunc(value));
}

bool IsHiddenSlot(const AccountChart& chart, int slot) {
    const AccountSlot& account = chart.accounts[slot];
    return !account.visible || account.name == kHiddenMark;
}

qsizetype LastItemOf(const QStringList& items, int slot) {
    for (qsizetype i = items.size() - 1; i >= 0; --i)
        if (SlotOfItem(items[i]) == slot) return i;
    return -1;
}

// The category an account number gives on each side, before any mark.
int RangeProposal(EntrySide side, int account) {
    const bool debit = side == EntrySide::Debit;
    if (account >= 40 && account <= 49) return debit ? 9 : 3;
    if ((account >= 51 && account <= 58) || (account >= 60 && account <= 78)) return debit ? 1 : 7;
    if (account == 79) return debit ? 11 : 3;
    return kOutsideTax;
}

bool IsTenPercentOfSide(EntrySide side, int index) {
    if (side == EntrySide::Debit) return index == 1 || index == 9 || index == 11;
    return index == 3 || index == 7;
}

int ApplyMark(EntrySide side, QStringView accountText, int proposal) {
    const QString trimmed = Trim(accountText);
    if (trimmed.isEmpty()) return proposal;
    switch (trimmed.back().unicode()) {
        case 0x2019:  // ’
        case 0xFF07:  // ＇
        case 0xFF0C:  // ，
            return kOutsideTax;
        case 0xFF03:  // ＃ non-taxable sale
            return 5;
        case 0xFF06:  // ＆ tax-exempt sale
            return 6;
        case 0x203B:  // ※ the reduced rate
            return IsTenPercentOfSide(side, proposal) ? proposal + 1 : proposal;
        default:
            return proposal;
    }
}

}  // namespace

const QStringList& TaxCategoryTexts() {
    static const QStringList texts = {
        QStringLiteral("外　"),   QStringLiteral("課仕10"), QStringLiteral("課仕 8"),
        QStringLiteral("課売10"), QStringLiteral("課売 8"), QStringLiteral("非売"),
        QStringLiteral("免売"),   QStringLiteral("返仕10"), QStringLiteral("返仕 8"),
        QStringLiteral("返売10"), QStringLiteral("返売 8"), QStringLiteral("貸倒10"),
        QStringLiteral("貸倒 8"), QStringLiteral("経仕10"), QStringLiteral("経仕 8"),
        QStringLiteral("経返10"), QStringLiteral("経返 8"), QStringLiteral("回収10"),
        QStringLiteral("回収 8")};
    return texts;
}

QString TaxCategoryText(int index) {
    if (index < 0 || index >= kTaxCategoryCount) return {};
    return TaxCategoryTexts()[index];
}

std::optional<int> TaxCategoryIndex(QStringView text) {
    const QStringList& texts = TaxCategoryTexts();
    for (int i = 0; i < kTaxCategoryCount; ++i)
        if (texts[i] == text) return i;
    return std::nullopt;
}

QString TaxCodeToStore(bool switchOn, int index) {
    if (!switchOn || index == kOutsideTax) return {};
    return TaxCategoryText(index);
}

QString TaxMarkNote() {
    return QStringLiteral(
        "※勘定科目名称の末尾の記号を付加することで記帳時に\r\n"
        "　消費税区分の自動指定以外の指定ができます\r\n"
        "\r\n"
        "　　[’]または[，]・・消費税対象外\r\n"
        "　　[※]・・・・・・・8%(軽減税率適用)\r\n"
        "　　[＃]・・・・・・・非課税売上\r\n"
        "　　[＆]・・・・・・・免税売上");
}

AccountFieldText NormaliseAccountField(QStringView typed, const QStringList& items,
                                       const AccountChart& chart) {
    // A text without a number that names one account by its name is that account.
    if (!NamesAccountByNumber(typed))
        if (const std::optional<qsizetype> named = ItemNamedBy(typed, items, chart))
            return {items[*named], *named};
    const QString text = WithAsciiDigits(typed);
    int slot = LeadingNumber(text);
    if (slot < 0 || slot > kHighestListedSlot || IsHiddenSlot(chart, slot)) slot = 0;
    qsizetype item = LastItemOf(items, slot);
    // A slot in use that the list does not offer would give a row no list item.
    if (item < 0) item = LastItemOf(items, 0);
    if (item < 0) return {typed.toString(), -1};
    return {items[item], item};
}

AccountFieldFit FitAccountField(QStringView text, const QStringList& items,
                                const AccountChart& chart) {
    if (NamesAccountByNumber(text)) {
        const AccountFieldText normalised = NormaliseAccountField(text, items, chart);
        if (normalised.itemIndex < 0) return {AccountFieldFit::Kind::None, {}};
        return {AccountFieldFit::Kind::Number, {normalised.itemIndex}};
    }
    if (const std::optional<qsizetype> named = ItemNamedBy(text, items, chart))
        return {AccountFieldFit::Kind::One, {*named}};
    QList<qsizetype> matches = ItemsMatchingName(text, items, chart);
    if (matches.isEmpty()) return {AccountFieldFit::Kind::None, {}};
    return {AccountFieldFit::Kind::Several, std::move(matches)};
}

int ProposeTaxCategory(EntrySide side, QStringView accountText, bool switchOn, int currentIndex) {
    int proposal = RangeProposal(side, LeadingNumber(accountText));
    proposal = ApplyMark(side, accountText, proposal);
    if (!switchOn) proposal = kOutsideTax;
    if (side == EntrySide::Credit && currentIndex != kOutsideTax) return currentIndex;
    return proposal;
}

AccountFieldLeft LeaveAccountField(EntrySide side, QStringView text, const QStringList& items,
                                   const AccountChart& chart, bool switchOn, int currentTaxIndex) {
    AccountFieldLeft left;
    left.account = NormaliseAccountField(text, items, chart);
    left.taxIndex = ProposeTaxCategory(side, left.account.text, switchOn, currentTaxIndex);
    return left;
}

}  // namespace tovmira
