#include "statements/nonprofit_statements.h"

#include "platform/text.h"
#include "statements/page_builder.h"

namespace tovmira::statements {

namespace {

const QString kSettlement = QStringLiteral("収支決算書");
const QString kNextBudget = QStringLiteral("次年度収支予算書");
const QString kInventory = QStringLiteral("財産目録");

// A statement line's caption from the chart without its marks ("■経常収支差額").
QString LineCaption(const AccountChart& chart, int line) {
    QString caption = Trim(chart.groups[line].caption);
    while (!caption.isEmpty() && QStringLiteral("■○〇□●◇◆").contains(caption.front()))
        caption = Trim(caption.mid(1));
    return caption;
}

// A slot has a line when it has a figure in either column.
bool Shows(std::int64_t a, std::int64_t b) {
    return a != 0 || b != 0;
}

// One part of the statement: slots added (+1) or deducted (-1).
struct Part {
    int slot;
    int sign;
};

std::vector<Part> Parts(int first, int last, std::vector<int> deducted) {
    std::vector<Part> parts;
    for (int slot = first; slot <= last; ++slot) parts.push_back({slot, 1});
    for (int slot : deducted) parts.push_back({slot, -1});
    return parts;
}

// The two figures a line compares (budget and actual, or this year's budget and
// the next), per slot; the statement is laid out once for both.
struct Columns {
    std::map<int, std::int64_t> first;
    std::map<int, std::int64_t> second;
    std::int64_t First(int slot) const {
        const auto f = first.find(slot);
        return f == first.end() ? 0 : f->second;
    }
    std::int64_t Second(int slot) const {
        const auto f = second.find(slot);
        return f == second.end() ? 0 : f->second;
    }
};

struct Pair {
    std::int64_t first = 0;
    std::int64_t second = 0;
    Pair& operator+=(Pair o) {
        first += o.first;
        second += o.second;
        return *this;
    }
    Pair operator-(Pair o) const { return {first - o.first, second - o.second}; }
    Pair operator+(Pair o) const { return {first + o.first, second + o.second}; }
};

// Lays out the income-and-expenditure statement with the third column
// difference(first, second).
class Layout {
public:
    Layout(PageBuilder& page, const AccountChart& chart, const Columns& columns,
           std::int64_t (*difference)(std::int64_t, std::int64_t))
        : page_(page), chart_(chart), columns_(columns), difference_(difference) {}

    Pair Slots(const std::vector<Part>& parts) {
        Pair sum;
        for (const Part& part : parts) {
            const Pair p{part.sign * columns_.First(part.slot),
                         part.sign * columns_.Second(part.slot)};
            if (!Shows(p.first, p.second)) continue;
            Row(SlotCaption(chart_, part.slot), p, {part.slot});
            sum += p;
        }
        return sum;
    }
    Pair Total(int line, Pair p, std::vector<int> sources = {}) {
        Row(LineCaption(chart_, line), p, std::move(sources));
        return p;
    }

private:
    void Row(const QString& caption, Pair p, std::vector<int> sources) {
        page_.AddRow({}, caption, {p.first, p.second, difference_(p.first, p.second)},
                     std::move(sources));
    }

    PageBuilder& page_;
    const AccountChart& chart_;
    const Columns& columns_;
    std::int64_t (*difference_)(std::int64_t, std::int64_t);
};

// The income-and-expenditure lines in the order of the trial balance's
// income-and-expenditure side, then 前期繰越収支差額 (slot 85) and
// 次期繰越収支差額.
void LayOut(Layout& layout, const Columns& columns) {
    const Pair income = layout.Total(2, layout.Slots(Parts(40, 47, {48, 49})), SlotRange(40, 49));
    const Pair projects = layout.Total(3, layout.Slots(Parts(50, 57, {58, 59})), SlotRange(50, 59));
    const Pair administration = layout.Total(4, layout.Slots(Parts(60, 79, {})), SlotRange(60, 79));
    const Pair ordinary = layout.Total(6, income - projects - administration);
    // Extraordinary income and expenditure, each shown as it is.
    const Pair gains = layout.Slots({{80, 1}, {82, 1}});
    const Pair losses = layout.Slots({{81, 1}, {83, 1}, {84, 1}});
    const Pair year = layout.Total(9, ordinary + gains - losses);
    const Pair forward = layout.Total(10, {columns.First(85), columns.Second(85)}, {85});
    layout.Total(12, year + forward);
}

std::int64_t BudgetLessActual(std::int64_t budget, std::int64_t actual) {
    return budget - actual;
}
std::int64_t NextLessThis(std::int64_t thisYear, std::int64_t nextYear) {
    return nextYear - thisYear;
}

// This year's figures by slot: the profit-and-loss slots' figures of the period,
// and the profit brought forward: slot 85, and for a period that starts later the
// difference of the months before it too (from the books' start, the slots'
// figures hold their opening balances already).
std::map<int, std::int64_t> Actuals(const PeriodFigures& figures) {
    std::map<int, std::int64_t> actual;
    for (int slot = 40; slot <= 84; ++slot) actual[slot] = Yen(figures.Movement(slot));
    actual[85] =
        Yen(figures.startsLater ? figures.Closing(85) + figures.StartLine(9) : figures.Closing(85));
    return actual;
}

void AddInventory(Statements& out, const PeriodFigures& figures) {
    PageBuilder page(out, kInventory, kInventory, {QStringLiteral("金額")});
    auto addSlots = [&](int first, int last) {
        std::int64_t sum = 0;
        for (int slot = first; slot <= last; ++slot) {
            const std::int64_t amount = Yen(figures.Closing(slot));
            if (!Shows(amount, 0)) continue;
            page.Add({}, SlotCaption(figures.end, slot), amount, {slot});
            sum += amount;
        }
        return sum;
    };
    const std::int64_t assets = page.Add({}, QStringLiteral("資産合計"), addSlots(0, 19));
    const std::int64_t liabilities = page.Add({}, QStringLiteral("負債合計"), addSlots(20, 34));
    page.Add({}, QStringLiteral("正味財産"), assets - liabilities);
}

}  // namespace

std::map<int, std::int64_t> ProposedNextBudget(const PeriodFigures& figures,
                                               const StatementsSettings& settings) {
    std::map<int, std::int64_t> next = Actuals(figures);
    for (const auto& [slot, amount] : settings.nextBudget) next[slot] = amount;
    // The next year starts with what this year carries forward.
    next[85] = Yen(figures.EndLine(12));
    return next;
}

Statements ComputeNonProfitStatements(const PeriodFigures& figures,
                                      const StatementsSettings& settings) {
    Statements out;
    out.form = StatementForm::NonProfit;
    out.from = figures.from;
    out.to = figures.to;
    const std::map<int, std::int64_t> actual = Actuals(figures);
    {
        Columns columns{settings.budget, actual};
        // Without a budget entered for it, the profit brought forward is known.
        if (!columns.first.count(85)) columns.first[85] = actual.at(85);
        PageBuilder page(
            out, kSettlement, kSettlement,
            {QStringLiteral("予算額"), QStringLiteral("決算額"), QStringLiteral("差異")});
        Layout layout(page, figures.end, columns, BudgetLessActual);
        LayOut(layout, columns);
    }
    {
        Columns columns{settings.budget, ProposedNextBudget(figures, settings)};
        if (!columns.first.count(85)) columns.first[85] = actual.at(85);
        PageBuilder page(out, kNextBudget, kNextBudget,
                         {QStringLiteral("本年度予算額"), QStringLiteral("次年度予算額"),
                          QStringLiteral("増減")});
        Layout layout(page, figures.end, columns, NextLessThis);
        LayOut(layout, columns);
    }
    AddInventory(out, figures);
    return out;
}

}  // namespace tovmira::statements
