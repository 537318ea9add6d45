#include "books/account_chart.h"

#include "platform/text.h"

namespace tovmira {

namespace {

// Names of slots 0-86 of the built-in corporate chart.
const char16_t* const kBuiltInNames[kSlotCount] = {
    u"現金", u"普通預金", u"当座預金", u"定期預金", u"定期積立", u"その他預金", u"", u"受取手形",
    u"売掛金", u"棚卸資産", u"", u"有価証券", u"投資等", u"貸倒引当金", u"仮払消費税", u"繰延資産",
    u"有形固定資産", u"", u"無形固定資産", u"",
    // 20-39
    u"支払手形", u"買掛金", u"", u"短期借入金", u"", u"長期借入金", u"", u"未払金", u"預り金", u"",
    u"", u"", u"", u"", u"仮受消費税", u"資本金", u"資本準備金", u"利益準備金", u"", u"",
    // 40-49
    u"売上高１", u"売上高２", u"売上高３", u"", u"", u"", u"非課税売上　＃", u"免税売上　　＆", u"",
    u"売上値引戻高",
    // 50-59
    u"期首商品棚卸高", u"商品仕入高１", u"商品仕入高２", u"商品仕入高３", u"", u"", u"", u"",
    u"仕入値引戻高", u"期末商品棚卸高",
    // 60-79
    u"給料手当　　’", u"地代家賃", u"水道光熱費", u"通信費", u"旅費交通費", u"荷造運賃",
    u"広告宣伝費", u"リース料", u"損害保険料　’", u"事務用品費", u"消耗品費", u"修繕費",
    u"接待交際費", u"諸会費", u"その他・雑費", u"福利厚生費", u"法定福利費　’", u"租税公課　　’",
    u"減価償却費　’", u"貸倒金",
    // 80-86
    u"営業外収益", u"営業外費用", u"特別利益", u"特別損失", u"法人税住民税", u"前期繰越利益",
    u"＊"};

const char16_t* const kBuiltInCaptions[kGroupCount] = {
    u"■資産合計",       u"■負債・純資産合計", u"○売上高計",      u"○売上原価計",
    u"○販売管理費計",   u"■売上総損益",       u"■営業損益",      u"■経常損益",
    u"■税引前当期損益", u"■当期純損益",       u"〇前期繰越利益", u"○当期純損益",
    u"■繰越利益剰余金"};

}  // namespace

bool IsDebitNature(int slot) {
    return (slot >= 0 && slot <= 19) || (slot >= 48 && slot <= 57) || (slot >= 60 && slot <= 79) ||
           slot == 81 || slot == 83 || slot == 84 || slot == 86;
}

AccountChart AccountChart::BuiltIn() {
    AccountChart chart;
    for (int i = 0; i < kSlotCount; ++i) {
        chart.accounts[i].name = QString::fromUtf16(kBuiltInNames[i]);
        chart.accounts[i].visible = i != 86;
    }
    for (int i = 0; i < kGroupCount; ++i)
        chart.groups[i].caption = QString::fromUtf16(kBuiltInCaptions[i]);
    chart.titles = {StatementTitle(0, kCorporate), StatementTitle(1, kCorporate)};
    chart.slot85NameOffset = 1;
    return chart;
}

QString AccountChart::Slot85NameFromCaption() const {
    return groups[10].caption.mid(slot85NameOffset);
}

QString StatementTitle(int index, BusinessType type) {
    if (index == 0) return QStringLiteral("【　貸　借　対　照　表　】");
    return type == kNonProfit ? QStringLiteral("【　収　支　計　算　書　】")
                              : QStringLiteral("【　損　益　計　算　書　】");
}

QString AccountItemText(int slot, QStringView name) {
    return QString::number(slot).rightJustified(2, u'0') +
           PadOrCut(ToWide(name), 10, kIdeographicSpace);
}

}  // namespace tovmira
