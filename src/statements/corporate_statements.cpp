#include "statements/corporate_statements.h"

#include "statements/page_builder.h"

namespace tovmira::statements {

namespace {

const QString kBalanceSheet = QStringLiteral("貸借対照表");
const QString kProfitAndLoss = QStringLiteral("損益計算書");
const QString kExpenses = QStringLiteral("販売費及び一般管理費内訳書");
const QString kChanges = QStringLiteral("株主資本等変動計算書");

// The slots' lines at the period end and their total.
std::int64_t AddSlots(PageBuilder& page, const PeriodFigures& figures,
                      const std::vector<int>& sources) {
    std::int64_t sum = 0;
    for (int slot : sources) {
        const std::int64_t amount = Yen(figures.Closing(slot));
        if (amount == 0) continue;
        page.Add({}, SlotCaption(figures.end, slot), amount, {slot});
        sum += amount;
    }
    return sum;
}

// A total of a part that may be empty: left out when zero.
std::int64_t AddPartTotal(PageBuilder& page, const QString& caption, std::int64_t amount) {
    if (amount != 0) page.Add({}, caption, amount);
    return amount;
}

void AddBalanceSheet(Statements& out, const PeriodFigures& figures) {
    PageBuilder page(out, kBalanceSheet, kBalanceSheet, {QStringLiteral("金額")});
    const std::int64_t current =
        page.Add({}, QStringLiteral("流動資産合計"),
                 AddSlots(page, figures, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14}));
    const std::int64_t tangible =
        AddPartTotal(page, QStringLiteral("有形固定資産合計"), AddSlots(page, figures, {16, 17}));
    const std::int64_t intangible =
        AddPartTotal(page, QStringLiteral("無形固定資産合計"), AddSlots(page, figures, {18}));
    const std::int64_t investments = AddPartTotal(page, QStringLiteral("投資その他の資産合計"),
                                                  AddSlots(page, figures, {12, 19}));
    const std::int64_t fixed =
        page.Add({}, QStringLiteral("固定資産合計"), tangible + intangible + investments);
    const std::int64_t deferred =
        AddPartTotal(page, QStringLiteral("繰延資産合計"), AddSlots(page, figures, {15}));
    page.Add({}, QStringLiteral("資産合計"), current + fixed + deferred);

    const std::int64_t currentLiabilities =
        page.Add({}, QStringLiteral("流動負債合計"),
                 AddSlots(page, figures, {20, 21, 22, 23, 24, 27, 28, 29, 30, 31, 32, 33, 34}));
    const std::int64_t fixedLiabilities =
        AddPartTotal(page, QStringLiteral("固定負債合計"), AddSlots(page, figures, {25, 26}));
    const std::int64_t liabilities =
        page.Add({}, QStringLiteral("負債合計"), currentLiabilities + fixedLiabilities);

    const std::int64_t capital = AddSlots(page, figures, {35});
    const std::int64_t capitalSurplus =
        AddPartTotal(page, QStringLiteral("資本剰余金合計"), AddSlots(page, figures, {36, 38}));
    const std::int64_t legalReserve = AddSlots(page, figures, {37});
    const std::int64_t retained =
        page.Add({}, QStringLiteral("繰越利益剰余金"), Yen(figures.EndLine(12)), {85});
    const std::int64_t earnedSurplus =
        page.Add({}, QStringLiteral("利益剰余金合計"), legalReserve + retained);
    const std::int64_t other = AddSlots(page, figures, {39});
    const std::int64_t equity = page.Add({}, QStringLiteral("株主資本合計"),
                                         capital + capitalSurplus + earnedSurplus + other);
    page.Add({}, QStringLiteral("純資産合計"), equity);
    page.Add({}, QStringLiteral("負債純資産合計"), liabilities + equity);
}

// The sum of the slots' figures of the period, each slot a profit-and-loss slot
// of the sign given.
std::int64_t Movement(const PeriodFigures& figures, const std::vector<int>& sources) {
    Fixed4 sum;
    for (int slot : sources) sum += figures.Movement(slot);
    return Yen(sum);
}

// A profit line: the profit, or below zero the loss as a positive amount.
std::int64_t AddProfit(PageBuilder& page, const QString& profit, const QString& loss,
                       std::int64_t amount) {
    page.Add({}, amount >= 0 ? profit : loss, amount >= 0 ? amount : -amount);
    return amount;
}

std::int64_t AddExpenseBreakdown(Statements& out, const PeriodFigures& figures) {
    PageBuilder page(out, kExpenses, kExpenses, {QStringLiteral("金額")});
    std::int64_t sum = 0;
    for (int slot = 60; slot <= 79; ++slot) {
        const std::int64_t amount = Yen(figures.Movement(slot));
        if (amount == 0) continue;
        page.Add({}, SlotCaption(figures.end, slot), amount, {slot});
        sum += amount;
    }
    page.Add({}, QStringLiteral("合計"), sum, SlotRange(60, 79));
    return sum;
}

void AddProfitAndLoss(Statements& out, const PeriodFigures& figures, std::int64_t expenses) {
    PageBuilder page(out, kProfitAndLoss, kProfitAndLoss, {QStringLiteral("金額")});
    const auto in = [&](const std::vector<int>& credit, const std::vector<int>& debit) {
        return Movement(figures, credit) - Movement(figures, debit);
    };
    const std::int64_t sales =
        page.Add({}, QStringLiteral("売上高"), in(SlotRange(40, 47), {48, 49}), SlotRange(40, 49));
    const std::int64_t opening =
        page.Add({}, QStringLiteral("期首商品棚卸高"), Movement(figures, {50}), {50});
    const std::int64_t purchases = page.Add({}, QStringLiteral("当期商品仕入高"),
                                            in(SlotRange(51, 57), {58}), SlotRange(51, 58));
    const std::int64_t subtotal = page.Add({}, QStringLiteral("合計"), opening + purchases);
    const std::int64_t closing =
        page.Add({}, QStringLiteral("期末商品棚卸高"), Movement(figures, {59}), {59});
    const std::int64_t cost = page.Add({}, QStringLiteral("売上原価"), subtotal - closing);
    const std::int64_t gross =
        AddProfit(page, QStringLiteral("売上総利益"), QStringLiteral("売上総損失"), sales - cost);
    page.Add({}, QStringLiteral("販売費及び一般管理費"), expenses, SlotRange(60, 79));
    const std::int64_t operating =
        AddProfit(page, QStringLiteral("営業利益"), QStringLiteral("営業損失"), gross - expenses);
    const std::int64_t income =
        page.Add({}, QStringLiteral("営業外収益"), Movement(figures, {80}), {80});
    const std::int64_t costs =
        page.Add({}, QStringLiteral("営業外費用"), Movement(figures, {81}), {81});
    const std::int64_t ordinary = AddProfit(page, QStringLiteral("経常利益"),
                                            QStringLiteral("経常損失"), operating + income - costs);
    const std::int64_t gains =
        page.Add({}, QStringLiteral("特別利益"), Movement(figures, {82}), {82});
    const std::int64_t losses =
        page.Add({}, QStringLiteral("特別損失"), Movement(figures, {83}), {83});
    const std::int64_t beforeTax =
        AddProfit(page, QStringLiteral("税引前当期純利益"), QStringLiteral("税引前当期純損失"),
                  ordinary + gains - losses);
    const std::int64_t taxes =
        page.Add({}, QStringLiteral("法人税、住民税及び事業税"), Movement(figures, {84}), {84});
    AddProfit(page, QStringLiteral("当期純利益"), QStringLiteral("当期純損失"), beforeTax - taxes);
}

void AddChangesInEquity(Statements& out, const PeriodFigures& figures) {
    PageBuilder page(
        out, kChanges, kChanges,
        {QStringLiteral("当期首残高"), QStringLiteral("当期変動額"), QStringLiteral("当期末残高")});
    std::int64_t start = 0, end = 0;
    auto add = [&](const QString& caption, std::int64_t first, std::int64_t last,
                   std::vector<int> sources) {
        page.AddRow({}, caption, {first, last - first, last}, std::move(sources));
        start += first;
        end += last;
    };
    for (int slot : {35, 36, 37, 38, 39}) {
        const std::int64_t first = Yen(figures.Opening(slot));
        const std::int64_t last = Yen(figures.Closing(slot));
        if (slot >= 38 && first == 0 && last == 0) continue;
        add(slot >= 38 ? SlotCaption(figures.end, slot)
                       : QStringList{QStringLiteral("資本金"), QStringLiteral("資本準備金"),
                                     QStringLiteral("利益準備金")}[slot - 35],
            first, last, {slot});
    }
    // From the books' start, the year's profit holds the opening balances of the
    // profit-and-loss slots already; a later start carries the months before it.
    add(QStringLiteral("繰越利益剰余金"),
        Yen(figures.startsLater ? figures.StartLine(12) : figures.Opening(85)),
        Yen(figures.EndLine(12)), {85});
    page.AddRow({}, QStringLiteral("株主資本合計"), {start, end - start, end});
    page.AddRow({}, QStringLiteral("純資産合計"), {start, end - start, end});
}

}  // namespace

Statements ComputeCorporateStatements(const PeriodFigures& figures) {
    Statements out;
    out.form = StatementForm::Corporate;
    out.from = figures.from;
    out.to = figures.to;
    AddBalanceSheet(out, figures);
    // The breakdown is worked out first: the statement shows its total.
    Statements breakdown;
    const std::int64_t expenses = AddExpenseBreakdown(breakdown, figures);
    AddProfitAndLoss(out, figures, expenses);
    for (StatementPage& page : breakdown.pages) out.pages.push_back(std::move(page));
    AddChangesInEquity(out, figures);
    return out;
}

}  // namespace tovmira::statements
