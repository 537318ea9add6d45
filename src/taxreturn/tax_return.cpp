#include "taxreturn/tax_return.h"

#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "books/fixed4.h"
#include "books/journal_row.h"
#include "output/tax_figures.h"
#include "taxreturn/exact_yen.h"
#include "taxreturn/simplified_deduction.h"
#include "taxreturn/transitional_rates.h"

namespace tovmira::taxreturn {

namespace {

constexpr std::int64_t kScale = Fixed4::kScale;
// The general method deducts in full only up to this much taxable sales in a year,
// and only when the taxable-sales ratio is at least 95 %.
constexpr std::int64_t kFullDeductionSalesLimit = 500'000'000;
constexpr int kFullDeductionRatioPercent = 95;

// The windows of the special rules. 2割特例: every taxable period that holds a day
// from 2023-10-01 to 2026-09-30 (平成28年改正法附則第51条の2). 3割特例: an
// individual's years 2027 and 2028 (令和8年度税制改正).
const QDate kSpecial20First(2023, 10, 1);
const QDate kSpecial20Last(2026, 9, 30);
const QDate kSpecial30First(2027, 1, 1);
const QDate kSpecial30Last(2028, 12, 31);

// The two rates. The national tax is 7.8 % of the base at the standard rate and
// 6.24 % at the reduced rate, so 7.8/110 and 6.24/108 of a tax-inclusive amount.
struct Rate {
    const char16_t* label;          // "10%" or "8%"
    std::int64_t gross;             // 110 or 108: the tax-inclusive amount per 100 net
    std::int64_t nationalPerMille;  // the national tax on the base, in ten-thousandths
};
constexpr Rate kStandard{u"10%", 110, 780};
constexpr Rate kReduced{u"8%", 108, 624};
constexpr const Rate* kRates[] = {&kStandard, &kReduced};

// Tax-inclusive total (in ten-thousandths of a yen) -> the amount net of tax, yen.
std::int64_t NetOf(Fixed4 total, const Rate& rate) {
    return MulDiv(total.Units(), 100, rate.gross * kScale);
}

// Tax-inclusive total -> its national tax, times percent/100, yen.
std::int64_t NationalTaxOf(Fixed4 total, const Rate& rate, int percent = 100) {
    return MulDiv(total.Units(), rate.nationalPerMille * percent, rate.gross * 100 * kScale * 100);
}

// The taxable sales net of tax exactly, as a multiple of 1/kExactDenominator yen:
// 110 × 108 ten-thousandths make both rates' fractions whole.
constexpr std::int64_t kExactDenominator = kScale * 110 * 108;
Wide ExactNetOf(Fixed4 total, const Rate& rate) {
    return Wide(total.Units()) * 100 * (110 * 108 / rate.gross);
}

std::int64_t Yen(Fixed4 total) {
    return total.Units() / kScale;
}

QString Text(std::int64_t yen) {
    return QString::number(yen);
}

// A percentage held as a fraction, shown with up to two decimals, cut.
QString PercentText(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t hundredths = MulDiv(numerator, 10000, denominator);
    QString text = QString::number(hundredths / 100);
    std::int64_t fraction = hundredths % 100;
    if (fraction < 0) fraction = -fraction;
    if (fraction != 0) {
        text += u'.' + QString::number(fraction).rightJustified(2, u'0');
        if (text.endsWith(u'0')) text.chop(1);
    }
    return text;
}

QString RateLabel(const QString& name, const Rate& rate) {
    return name + QStringLiteral("（") + QString::fromUtf16(rate.label) + QStringLiteral("）");
}

QString GrossLabel(const QString& name, const Rate& rate) {
    return name + QStringLiteral("（税込 ") + QString::fromUtf16(rate.label) + QStringLiteral("）");
}

QString StepLabel(const QString& name, const Rate& rate, int percent, bool gross) {
    return name + (gross ? QStringLiteral("（税込 ") : QStringLiteral("（")) +
           QString::fromUtf16(rate.label) + QStringLiteral("・控除") + QString::number(percent) +
           QStringLiteral("%）");
}

// Figure numbers of the summary (see output/tax_figures), per rate: index 0 the
// 10 % figure, index 1 the 8 % one.
constexpr int kSalesFigures[2] = {2, 12};
constexpr int kSalesReturnFigures[2] = {6, 16};
constexpr int kBadDebtFigures[2] = {7, 17};
constexpr int kRecoveryFigures[2] = {10, 20};
constexpr int kNonTaxableFigure = 3;
constexpr int kExemptFigure = 4;

// Per rate, the purchase and return figures of the two kinds.
struct PurchaseFigures {
    int purchases;            // with a qualified invoice
    int returns;              // returns on them
    int transitional;         // without one
    int transitionalReturns;  // returns on those
};
constexpr PurchaseFigures kPurchaseFigures[] = {{1, 5, 8, 9}, {11, 15, 18, 19}};

int RateIndexOf(int figure) {
    return figure > 10 ? 1 : 0;
}

// The totals of the period's rows by summary figure; for the figures of the
// transitional deduction by the deductible share as well; and the sales-side
// totals by business class for the simplified method.
struct PeriodTotals {
    std::map<int, Fixed4> byFigure;
    std::map<std::pair<int, int>, Fixed4> byStep;  // (figure, percent) -> total
    // [class][rate]: taxable sales, their returns; [class]: exempt sales.
    std::array<std::array<Fixed4, 2>, 7> classSales{};
    std::array<std::array<Fixed4, 2>, 7> classReturns{};
    std::array<Fixed4, 7> classExempt{};
    // The rows of the period dated before the business became taxable.
    int rowsBeforeTaxable = 0;
    Fixed4 amountBeforeTaxable;
    // Sales returns booked to an account given no class of its own while other
    // accounts have one: they fall to the default class, which may not be the
    // class of the sales they return.
    QStringList returnsInDefaultClass;

    Fixed4 Of(int figure) const {
        const auto it = byFigure.find(figure);
        return it == byFigure.end() ? Fixed4() : it->second;
    }
};

// The figure number of each position of the summary's figures.
const std::array<int, kAllTaxFigureCount>& FigureNumbers() {
    static const std::array<int, kAllTaxFigureCount> numbers = [] {
        std::array<int, kAllTaxFigureCount> result{};
        const TaxFigures figures = ComputeTaxFigures(Journal(), {});
        for (int i = 0; i < kAllTaxFigureCount; ++i) result[i] = figures[i].number;
        return result;
    }();
    return numbers;
}

// The transitional totals with the larger share first.
std::vector<std::pair<std::pair<int, int>, Fixed4>> StepsByShare(const PeriodTotals& totals) {
    return {totals.byStep.rbegin(), totals.byStep.rend()};
}

bool IsTransitionalPurchase(int figure) {
    return figure == 8 || figure == 18;
}

bool IsTransitionalReturn(int figure) {
    return figure == 9 || figure == 19;
}

// The class of a sales-side row through its sales account: the credit side of a
// sale, the debit side of a return; 0 when neither it nor the default has one.
int ClassOfRow(QStringView row, int figure, const TaxReturnSettings& settings) {
    const bool isReturn = figure == 6 || figure == 16;
    const std::optional<int> slot =
        isReturn ? journal_row::DebitSlot(row) : journal_row::CreditSlot(row);
    const int businessClass = slot ? settings.ClassOfAccount(*slot) : settings.businessClass;
    return DeemedPurchasePercent(businessClass) == 0 ? 0 : businessClass;
}

std::optional<int> SalesAccountOf(QStringView row, int figure) {
    const bool isReturn = figure == 6 || figure == 16;
    return isReturn ? journal_row::DebitSlot(row) : journal_row::CreditSlot(row);
}

QString DateText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

// The rows of `period` from `taxedFrom` on make the totals; those before it (the
// days the business was still exempt) are only counted.
PeriodTotals Gather(const Journal& journal, const TaxReturnPeriod& period, const QDate& taxedFrom,
                    const TaxReturnSettings& settings, TaxReturnSheet& sheet) {
    PeriodTotals totals;
    std::set<int> salesAccounts;
    for (const QString& row : journal.Rows()) {
        const std::optional<int> position = TaxFigurePosition(journal_row::TaxCode(row));
        if (!position) continue;
        const std::optional<QDate> date = journal_row::Date(row);
        if (!date || *date < period.from || *date > period.to) continue;
        if (*date < taxedFrom) {
            ++totals.rowsBeforeTaxable;
            totals.amountBeforeTaxable += journal_row::Amount(row);
            continue;
        }
        const int figure = FigureNumbers()[*position];
        const Fixed4 amount = journal_row::Amount(row);
        totals.byFigure[figure] += amount;
        if (IsTransitionalPurchase(figure))
            totals.byStep[{figure, TransitionalDeductionPercent(*date)}] += amount;
        if (IsTransitionalReturn(figure)) {
            // A return takes back what its purchase got: the share of the purchase
            // date (平成28年改正法附則第52条・第53条 apply the share to the tax on the
            // purchase, and 消費税法第32条 takes back the tax deducted on it).
            TransitionalReturnRow listed;
            listed.key = ReturnRowKey(row);
            listed.date = *date;
            listed.description = journal_row::Description(row).trimmed().toString();
            listed.amount = QString::number(Yen(amount));
            const auto given = settings.returnPurchaseDates.find(listed.key);
            if (given != settings.returnPurchaseDates.end()) listed.purchaseDate = given->second;
            listed.percent = TransitionalDeductionPercent(
                listed.purchaseDate.isValid() ? listed.purchaseDate : *date);
            totals.byStep[{figure, listed.percent}] += amount;
            sheet.transitionalReturns.append(listed);
        }
        const bool sale = figure == kSalesFigures[0] || figure == kSalesFigures[1];
        const bool saleReturn =
            figure == kSalesReturnFigures[0] || figure == kSalesReturnFigures[1];
        if (sale || saleReturn || figure == kExemptFigure) {
            const std::optional<int> slot = SalesAccountOf(row, figure);
            if (slot) salesAccounts.insert(*slot);
            // A return belongs to the class of the sales it returns (消費税法施行令
            // 第57条第2項 weights each class by its sales' tax less its returns'):
            // the class of its own account, given like a sales account's.
            if (saleReturn && !settings.accountClasses.empty() &&
                (!slot || !settings.accountClasses.contains(*slot)))
                totals.returnsInDefaultClass
                    << DateText(*date) + u' ' + journal_row::Description(row).trimmed().toString() +
                           u' ' + QString::number(Yen(amount)) + QStringLiteral("円");
            const int businessClass = ClassOfRow(row, figure, settings);
            if (figure == kExemptFigure)
                totals.classExempt[businessClass] += amount;
            else
                (sale ? totals.classSales
                      : totals.classReturns)[businessClass][RateIndexOf(figure)] += amount;
        }
    }
    sheet.salesAccounts = QList<int>(salesAccounts.begin(), salesAccounts.end());
    return totals;
}

bool Overlaps(const TaxReturnPeriod& period, const QDate& first, const QDate& last) {
    return period.from <= last && period.to >= first;
}

class SheetBuilder {
public:
    explicit SheetBuilder(TaxReturnSheet& sheet) : sheet_(sheet) {}
    void Heading(const QString& label) {
        sheet_.lines.append({TaxReturnLine::Kind::Heading, label, {}});
    }
    void Figure(const QString& label, std::int64_t yen) { Figure(label, Text(yen)); }
    void Figure(const QString& label, const QString& value) {
        sheet_.lines.append({TaxReturnLine::Kind::Figure, label, value});
    }

private:
    TaxReturnSheet& sheet_;
};

// The deductible tax on purchases by the general method per rate, before the
// ratio; lines for each part it is made of.
std::array<std::int64_t, 2> GeneralPurchaseTax(const PeriodTotals& totals,
                                               const std::array<std::int64_t, 2>& inventory,
                                               const TaxReturnSheet& listed, SheetBuilder& out) {
    std::array<std::int64_t, 2> purchaseTax{};
    std::array<std::int64_t, 2> returnTax{};
    for (int r = 0; r < 2; ++r) {
        const Rate& rate = *kRates[r];
        const PurchaseFigures& figures = kPurchaseFigures[r];
        const Fixed4 purchases = totals.Of(figures.purchases);
        const std::int64_t tax = NationalTaxOf(purchases, rate);
        out.Figure(GrossLabel(QStringLiteral("課税仕入の金額"), rate), Yen(purchases));
        out.Figure(RateLabel(QStringLiteral("課税仕入に係る消費税額"), rate), tax);
        purchaseTax[r] += tax;
        returnTax[r] += NationalTaxOf(totals.Of(figures.returns), rate);
    }
    // 棚卸資産に係る調整 (消費税法第36条第1項): the tax on the inventory held on the
    // day before the business became taxable, bought while it was exempt, counts as
    // tax on this period's purchases; 7.8/110 (6.24/108) of its tax-inclusive cost.
    for (int r = 0; r < 2; ++r) {
        if (inventory[r] == 0) continue;
        const Rate& rate = *kRates[r];
        const std::int64_t tax = MulDiv(inventory[r], rate.nationalPerMille, rate.gross * 100);
        out.Figure(GrossLabel(QStringLiteral("棚卸資産の取得価額"), rate), inventory[r]);
        out.Figure(RateLabel(QStringLiteral("棚卸資産に係る調整税額"), rate), tax);
        purchaseTax[r] += tax;
    }
    // The purchases without a qualified invoice, per rate and deductible share.
    for (int r = 0; r < 2; ++r) {
        const Rate& rate = *kRates[r];
        const PurchaseFigures& figures = kPurchaseFigures[r];
        for (const auto& [key, total] : StepsByShare(totals)) {
            const auto [figure, percent] = key;
            if (figure != figures.transitional) continue;
            const std::int64_t tax = NationalTaxOf(total, rate, percent);
            out.Figure(StepLabel(QStringLiteral("経過措置の課税仕入の金額"), rate, percent, true),
                       Yen(total));
            out.Figure(StepLabel(QStringLiteral("経過措置の控除税額"), rate, percent, false), tax);
            purchaseTax[r] += tax;
        }
    }
    for (int r = 0; r < 2; ++r) {
        const Rate& rate = *kRates[r];
        const PurchaseFigures& figures = kPurchaseFigures[r];
        out.Figure(GrossLabel(QStringLiteral("仕入対価の返還等の金額"), rate),
                   Yen(totals.Of(figures.returns)));
        for (const auto& [key, total] : StepsByShare(totals)) {
            const auto [figure, percent] = key;
            if (figure != figures.transitionalReturns) continue;
            out.Figure(StepLabel(QStringLiteral("経過措置の仕入返還等の金額"), rate, percent, true),
                       Yen(total));
            returnTax[r] += NationalTaxOf(total, rate, percent);
        }
    }
    // Each return of a purchase without an invoice, with the share it takes back.
    for (const TransitionalReturnRow& row : listed.transitionalReturns) {
        const QString basis = row.purchaseDate.isValid()
                                  ? QStringLiteral("仕入日 ") + DateText(row.purchaseDate)
                                  : QStringLiteral("仕入日の指定なし・返還日で計算");
        out.Figure(QStringLiteral("　経過措置の仕入返還 ") + DateText(row.date) + u' ' +
                       row.description + QStringLiteral("（") + basis + QStringLiteral("・控除") +
                       QString::number(row.percent) + QStringLiteral("%）"),
                   row.amount);
    }
    for (int r = 0; r < 2; ++r)
        out.Figure(RateLabel(QStringLiteral("仕入対価の返還等に係る消費税額"), *kRates[r]),
                   returnTax[r]);
    out.Figure(QStringLiteral("仕入対価の返還等に係る消費税額"), returnTax[0] + returnTax[1]);
    std::array<std::int64_t, 2> net{};
    for (int r = 0; r < 2; ++r) {
        net[r] = purchaseTax[r] - returnTax[r];
        out.Figure(RateLabel(QStringLiteral("課税仕入れ等の税額の合計額"), *kRates[r]), net[r]);
    }
    out.Figure(QStringLiteral("課税仕入れ等の税額の合計額"), net[0] + net[1]);
    return net;
}

// The business classes of the simplified method, from the sales-side totals: per
// class its sales net of tax and returns (exempt included) and per rate the tax
// on its sales less the tax on its returns.
ClassTable ClassesOf(const PeriodTotals& totals) {
    ClassTable classes;
    for (int c = 0; c < int(classes.size()); ++c) {
        std::int64_t sales = Yen(totals.classExempt[c]);
        for (int r = 0; r < 2; ++r) {
            const Rate& rate = *kRates[r];
            sales += NetOf(totals.classSales[c][r], rate) - NetOf(totals.classReturns[c][r], rate);
            classes[c].tax[r] = NationalTaxOf(totals.classSales[c][r], rate) -
                                NationalTaxOf(totals.classReturns[c][r], rate);
        }
        classes[c].sales = sales;
    }
    return classes;
}

QString ClassesInTitle(const ClassTable& classes, int defaultClass) {
    QStringList names;
    for (int c = 1; c < int(classes.size()); ++c)
        if (HasFigures(classes[c])) names << QStringLiteral("第%1種").arg(c);
    if (names.isEmpty() && defaultClass > 0) names << QStringLiteral("第%1種").arg(defaultClass);
    return names.isEmpty() ? QString()
                           : QStringLiteral("（") + names.join(u'・') + QStringLiteral("事業）");
}

}  // namespace

std::optional<TaxReturnPeriod> ReturnPeriod(const TaxReturnSettings& settings, BusinessType type,
                                            const Journal& journal) {
    if (settings.HasPeriod()) return TaxReturnPeriod{settings.periodFrom, settings.periodTo};
    return ProposedPeriod(type, journal);
}

std::optional<TaxReturnPeriod> JournalPeriod(const Journal& journal) {
    std::optional<TaxReturnPeriod> period;
    for (const QString& row : journal.Rows()) {
        const std::optional<QDate> date = journal_row::Date(row);
        if (!date) continue;
        if (!period) {
            period = TaxReturnPeriod{*date, *date};
        } else {
            if (*date < period->from) period->from = *date;
            if (*date > period->to) period->to = *date;
        }
    }
    return period;
}

QString TaxReturnSheet::Value(QStringView label) const {
    for (const TaxReturnLine& line : lines)
        if (line.kind == TaxReturnLine::Kind::Figure && line.label == label) return line.value;
    return {};
}

QList<TaxReturnLine> TaxReturnSheet::Figures() const {
    QList<TaxReturnLine> figures;
    for (const TaxReturnLine& line : lines)
        if (line.kind == TaxReturnLine::Kind::Figure) figures.append(line);
    return figures;
}

TaxReturnSheet ComputeTaxReturn(const Journal& journal, const TaxReturnPeriod& period,
                                const TaxReturnSettings& settings, BusinessType type) {
    TaxReturnSheet sheet;
    SheetBuilder out(sheet);
    const TaxReturnMethod method = settings.method;
    // A business exempt until it registered as an invoice issuer within the period
    // is taxed from the registration date on: 平成28年改正法附則第44条第4項 keeps the
    // exemption off only for the sales from that date to the end of the period (a
    // registration in a period holding a day from 2023-10-01 to 2029-09-30, as the
    // 国税庁's invoice Q&A explains). The period stays the one of the law (its months
    // count for the 500 million); the rows before the date are left out and counted.
    const std::optional<QDate> taxableFrom = settings.TaxableFrom(period.from);
    const QDate taxedFrom = taxableFrom ? *taxableFrom : period.from;
    const PeriodTotals totals = Gather(journal, period, taxedFrom, settings, sheet);
    const ClassTable classes = ClassesOf(totals);
    QString methodText = MethodName(method);
    if (method == TaxReturnMethod::Simplified)
        methodText += ClassesInTitle(classes, settings.businessClass);
    sheet.title = QStringLiteral("消費税申告の計算　") + methodText + QStringLiteral("　") +
                  DateText(period.from) + QStringLiteral("～") + DateText(period.to);
    if (taxableFrom)
        sheet.title +=
            QStringLiteral("（登録日 ") + DateText(*taxableFrom) + QStringLiteral(" から課税）");

    // --- the figures the return is computed from ---------------------------------
    out.Heading(QStringLiteral("計算の基礎"));
    if (taxableFrom) {
        out.Figure(QStringLiteral("登録日前の取引（申告の対象外）の件数"),
                   totals.rowsBeforeTaxable);
        out.Figure(QStringLiteral("登録日前の取引（申告の対象外）の金額"),
                   Yen(totals.amountBeforeTaxable));
        if (totals.rowsBeforeTaxable > 0)
            sheet.warnings << QStringLiteral(
                                  "登録日（%1）より前の %2 件（%3 円）は免税事業者の期間の取引と"
                                  "して申告から除いています")
                                  .arg(DateText(*taxableFrom))
                                  .arg(totals.rowsBeforeTaxable)
                                  .arg(Yen(totals.amountBeforeTaxable));
    }
    // The inventory adjustment belongs to the period in which the business became
    // taxable, and to the general method (the others deduct no purchase tax).
    const bool becameTaxable =
        settings.exemptBeforeRegistration && settings.registrationDate.isValid() &&
        settings.registrationDate >= period.from && settings.registrationDate <= period.to;
    std::array<std::int64_t, 2> inventory{};
    if (settings.inventoryStandard != 0 || settings.inventoryReduced != 0) {
        if (becameTaxable && method == TaxReturnMethod::General)
            inventory = {settings.inventoryStandard, settings.inventoryReduced};
        else
            sheet.warnings << QStringLiteral(
                "棚卸資産に係る調整は、登録前は免税事業者で登録日を含む課税期間の原則課税に限ら"
                "れます。入力された棚卸資産は計算に入れていません");
    }
    std::int64_t base[2] = {};         // 課税標準額 per rate
    std::int64_t outputTax[2] = {};    // 消費税額 per rate
    std::int64_t returnsTax[2] = {};   // 返還等対価に係る税額 per rate
    std::int64_t badDebtTax[2] = {};   // 貸倒れに係る税額 per rate
    std::int64_t recoveryTax[2] = {};  // 貸倒回収に係る消費税額 per rate
    std::int64_t taxableSales = 0;     // net of tax and of returns, exempt sales included
    Wide exactSales = 0;               // the same uncut, in 1/kExactDenominator yen
    for (int r = 0; r < 2; ++r) {
        const Rate& rate = *kRates[r];
        const Fixed4 sales = totals.Of(kSalesFigures[r]);
        const std::int64_t net = NetOf(sales, rate);
        out.Figure(GrossLabel(QStringLiteral("課税売上高"), rate), Yen(sales));
        out.Figure(RateLabel(QStringLiteral("課税資産の譲渡等の対価の額"), rate), net);
        base[r] = TruncateTo(net, 1000);
        outputTax[r] = MulDiv(base[r], rate.nationalPerMille, 10000);
        taxableSales += net;
        exactSales += ExactNetOf(sales, rate);
    }
    for (int r = 0; r < 2; ++r) {
        const Rate& rate = *kRates[r];
        const Fixed4 returns = totals.Of(kSalesReturnFigures[r]);
        out.Figure(GrossLabel(QStringLiteral("売上対価の返還等の金額"), rate), Yen(returns));
        returnsTax[r] = NationalTaxOf(returns, rate);
        taxableSales -= NetOf(returns, rate);
        exactSales -= ExactNetOf(returns, rate);
    }
    for (int r = 0; r < 2; ++r) {
        const Rate& rate = *kRates[r];
        const Fixed4 badDebts = totals.Of(kBadDebtFigures[r]);
        out.Figure(GrossLabel(QStringLiteral("貸倒処理した金額"), rate), Yen(badDebts));
        badDebtTax[r] = NationalTaxOf(badDebts, rate);
    }
    // A debt written off in an earlier period and recovered in this one: its tax is
    // owed again (消費税法第39条第3項), 7.8/110 or 6.24/108 of the amount recovered.
    for (int r = 0; r < 2; ++r) {
        const Rate& rate = *kRates[r];
        const Fixed4 recovered = totals.Of(kRecoveryFigures[r]);
        out.Figure(GrossLabel(QStringLiteral("貸倒回収の金額"), rate), Yen(recovered));
        recoveryTax[r] = NationalTaxOf(recovered, rate);
    }
    const std::int64_t exempt = Yen(totals.Of(kExemptFigure));
    const std::int64_t nonTaxable = Yen(totals.Of(kNonTaxableFigure));
    out.Figure(QStringLiteral("免税売上高"), exempt);
    out.Figure(QStringLiteral("非課税売上高"), nonTaxable);
    taxableSales += exempt;
    exactSales += Wide(totals.Of(kExemptFigure).Units()) * (kExactDenominator / kScale);
    const std::int64_t allSales = taxableSales + nonTaxable;

    const std::int64_t totalBase = base[0] + base[1];
    const std::int64_t totalOutputTax = outputTax[0] + outputTax[1];
    const std::int64_t totalReturnsTax = returnsTax[0] + returnsTax[1];
    const std::int64_t totalBadDebtTax = badDebtTax[0] + badDebtTax[1];
    const std::int64_t totalRecoveryTax = recoveryTax[0] + recoveryTax[1];

    // --- the deductible tax on purchases -----------------------------------------
    std::array<std::int64_t, 2> deductible{};
    std::int64_t overDeduction = 0;  // 控除過大調整税額: returns beyond the purchases
    switch (method) {
        case TaxReturnMethod::General: {
            const std::array<std::int64_t, 2> purchaseTax =
                GeneralPurchaseTax(totals, inventory, sheet, out);
            out.Figure(QStringLiteral("課税売上高（税抜・返還等控除後）"), taxableSales);
            // A period shorter than a year converts its sales to a year by the
            // law's months (消費税法第30条第6項); see LawMonths. The test against
            // 500 million is made on the exact figure, before any cutting to the yen:
            // sales × 12 / months > 500,000,000 as sales × 12 > 500,000,000 × months.
            const int months = LawMonths(period);
            const bool converted = months > 0 && months < 12;
            const std::int64_t yearly = converted ? MulDiv(taxableSales, 12, months) : taxableSales;
            const Wide yearMonths = converted ? months : 12;
            const bool overLimit =
                exactSales * 12 > Wide(kFullDeductionSalesLimit) * kExactDenominator * yearMonths;
            if (converted) {
                out.Figure(QStringLiteral("課税期間の月数"), months);
                out.Figure(QStringLiteral("課税売上高（年換算）"), yearly);
            }
            bool proportional = false;
            const std::int64_t ratioSales = taxableSales < 0 ? 0 : taxableSales;
            out.Figure(QStringLiteral("課税資産の譲渡等の対価の額（課税売上割合の分子）"),
                       ratioSales);
            out.Figure(QStringLiteral("資産の譲渡等の対価の額（課税売上割合の分母）"), allSales);
            if (allSales <= 0) {
                out.Figure(QStringLiteral("課税売上割合（%）"), QStringLiteral("100"));
                sheet.warnings << QStringLiteral(
                    "課税売上割合を計算する売上がありません。仕入税額は全額を控除しています");
            } else {
                out.Figure(QStringLiteral("課税売上割合（%）"), PercentText(ratioSales, allSales));
                const bool lowRatio =
                    Wide(ratioSales) * 100 < Wide(kFullDeductionRatioPercent) * allSales;
                const bool largeSales = overLimit;
                proportional = lowRatio || largeSales;
                if (proportional) {
                    for (int r = 0; r < 2; ++r)
                        deductible[r] = MulDiv(purchaseTax[r], ratioSales, allSales);
                    sheet.warnings << (lowRatio ? QStringLiteral("課税売上割合が95%未満のため")
                                                : QStringLiteral("課税売上高が5億円を超えるため")) +
                                          QStringLiteral(
                                              "、仕入税額に課税売上割合を掛けて控除しています"
                                              "（一括比例配分方式）");
                }
            }
            if (!proportional) deductible = purchaseTax;
            const std::int64_t sum = deductible[0] + deductible[1];
            if (sum < 0) {
                overDeduction = -sum;
                deductible = {0, 0};
            }
            break;
        }
        case TaxReturnMethod::Simplified:
        case TaxReturnMethod::Special20:
        case TaxReturnMethod::Special30: {
            // The basis (控除対象仕入税額の計算の基礎となる消費税額, 消費税法第37条第1項):
            // the tax on sales with the tax on recoveries added, less the tax on
            // sales returns. The special rules deduct a share of the same basis.
            std::array<std::int64_t, 2> basis{};
            for (int r = 0; r < 2; ++r) {
                basis[r] = outputTax[r] + recoveryTax[r] - returnsTax[r];
                out.Figure(RateLabel(QStringLiteral("控除対象仕入税額の計算の基礎となる消費税額"),
                                     *kRates[r]),
                           basis[r]);
            }
            out.Figure(QStringLiteral("控除対象仕入税額の計算の基礎となる消費税額"),
                       basis[0] + basis[1]);
            if (method == TaxReturnMethod::Simplified) {
                const SimplifiedDeduction simplified =
                    ComputeSimplifiedDeduction(classes, basis, settings.businessClass);
                for (int c = 1; c < int(classes.size()); ++c) {
                    if (!HasFigures(classes[c])) continue;
                    out.Figure(QStringLiteral("第%1種事業の課税売上高（税抜）").arg(c),
                               classes[c].sales);
                    if (taxableSales > 0)
                        out.Figure(QStringLiteral("第%1種事業の売上割合（%）").arg(c),
                                   PercentText(classes[c].sales, taxableSales));
                }
                if (!totals.returnsInDefaultClass.isEmpty())
                    sheet.warnings
                        << QStringLiteral(
                               "事業区分が勘定科目に指定されていない売上返還等は既定の"
                               "事業区分にしています（%1）")
                               .arg(totals.returnsInDefaultClass.join(QStringLiteral("、")));
                if (HasFigures(classes[0])) {
                    out.Figure(QStringLiteral("事業区分のない課税売上高（税抜）"),
                               classes[0].sales);
                    sheet.warnings << QStringLiteral(
                        "事業区分が決まっていない売上があります。その売上のみなし仕入率は0%として"
                        "います");
                }
                const std::vector<DeemedComputation>& all = simplified.computations;
                if (all.size() == 1) {
                    int only = settings.businessClass;
                    int present = 0;
                    for (int c = 1; c < int(classes.size()); ++c)
                        if (HasFigures(classes[c])) {
                            only = c;
                            ++present;
                        }
                    if (present > 1 && !HasFigures(classes[0])) {
                        // Several classes and no 75 % rule: the rates are weighted by
                        // each class's tax (消費税法施行令第57条第2項), no one class's.
                        out.Figure(QStringLiteral("事業区分"), QStringLiteral("加重平均"));
                        out.Figure(QStringLiteral("みなし仕入率（%）"), QStringLiteral("加重平均"));
                    } else if (only > 0 && !HasFigures(classes[0])) {
                        out.Figure(QStringLiteral("事業区分"), only);
                        out.Figure(QStringLiteral("みなし仕入率（%）"),
                                   DeemedPurchasePercent(only));
                    }
                }
                for (std::size_t k = 0; k < all.size(); ++k) {
                    const QString mark = all.size() > 1 && k == simplified.chosen
                                             ? QStringLiteral("（採用）")
                                             : QString();
                    out.Figure(QStringLiteral("控除対象仕入税額 ") + all[k].name + mark,
                               all[k].total);
                }
                deductible = simplified.Chosen().deduction;
                if (all.size() == 1 && all.front().name == QStringLiteral("事業区分なし"))
                    sheet.warnings
                        << QStringLiteral("簡易課税の事業区分（1～6）が選ばれていません");
            } else {
                // 2割特例 (平成28年改正法附則第51条の2第1項): 80 % of the basis.
                // 3割特例 (令和8年度税制改正): 70 %.
                const int percent = method == TaxReturnMethod::Special30 ? 70 : 80;
                out.Figure(QStringLiteral("特別控除の割合（%）"), percent);
                for (int r = 0; r < 2; ++r)
                    deductible[r] = basis[r] > 0 ? MulDiv(basis[r], percent, 100) : 0;
            }
            break;
        }
    }
    if (method == TaxReturnMethod::Special20) {
        if (!Overlaps(period, kSpecial20First, kSpecial20Last))
            sheet.warnings << QStringLiteral(
                "2割特例は令和5年10月1日から令和8年9月30日までの日を含む課税期間に限られます。"
                "この期間には当たりません");
        if (settings.registrationDate.isValid() && period.from < settings.registrationDate &&
            !taxableFrom)
            sheet.warnings << QStringLiteral(
                                  "課税期間が適格請求書発行事業者の登録日（%1）より前に始まって"
                                  "います。登録日の前の売上に課税されない場合は、期間を登録日から"
                                  "にして下さい")
                                  .arg(DateText(settings.registrationDate));
    }
    if (method == TaxReturnMethod::Special30) {
        if (period.from < kSpecial30First || period.to > kSpecial30Last)
            sheet.warnings << QStringLiteral(
                "3割特例は個人事業者の令和9年分・令和10年分に限られます。この期間には当たりま"
                "せん");
        if (type != kIndividual)
            sheet.warnings << QStringLiteral(
                "3割特例は個人事業者に限られます。この帳簿は個人事業のものではありません");
    }
    for (int r = 0; r < 2; ++r)
        out.Figure(RateLabel(QStringLiteral("貸倒回収に係る消費税額"), *kRates[r]), recoveryTax[r]);
    out.Figure(QStringLiteral("貸倒回収に係る消費税額"), totalRecoveryTax);
    if (!sheet.transitionalReturns.isEmpty()) {
        bool anyWithout = false;
        for (const TransitionalReturnRow& row : sheet.transitionalReturns)
            anyWithout = anyWithout || !row.purchaseDate.isValid();
        if (anyWithout && method == TaxReturnMethod::General)
            sheet.warnings << QStringLiteral(
                "仕入日が指定されていない経過措置の仕入返還等は、返還の日付の控除割合で計算して"
                "います");
    }

    // --- the return form ------------------------------------------------------------
    const std::int64_t totalDeductible = deductible[0] + deductible[1];
    // 控除過大調整税額 on the form holds the tax on recovered bad debts too.
    overDeduction += totalRecoveryTax;
    const std::int64_t deductions =
        totalDeductible + totalReturnsTax + totalBadDebtTax;  // 控除税額小計
    const std::int64_t owed = totalOutputTax + overDeduction;
    const std::int64_t shortfall = deductions > owed ? deductions - owed : 0;  // 控除不足還付税額
    const std::int64_t netTax = deductions > owed ? 0 : TruncateTo(owed - deductions, 100);
    const std::int64_t interim = settings.interimNational;
    const std::int64_t payable = netTax > interim ? TruncateTo(netTax - interim, 100) : 0;
    const std::int64_t interimRefund = interim > netTax ? interim - netTax : 0;

    out.Heading(QStringLiteral("消費税の計算"));
    out.Figure(RateLabel(QStringLiteral("課税標準額"), kStandard), base[0]);
    out.Figure(RateLabel(QStringLiteral("課税標準額"), kReduced), base[1]);
    out.Figure(QStringLiteral("課税標準額"), totalBase);
    out.Figure(RateLabel(QStringLiteral("消費税額"), kStandard), outputTax[0]);
    out.Figure(RateLabel(QStringLiteral("消費税額"), kReduced), outputTax[1]);
    out.Figure(QStringLiteral("消費税額"), totalOutputTax);
    out.Figure(QStringLiteral("控除過大調整税額"), overDeduction);
    // The columns of the attached sheets (付表) per rate, then the form's total.
    for (int r = 0; r < 2; ++r)
        out.Figure(RateLabel(QStringLiteral("控除対象仕入税額"), *kRates[r]), deductible[r]);
    out.Figure(QStringLiteral("控除対象仕入税額"), totalDeductible);
    for (int r = 0; r < 2; ++r)
        out.Figure(RateLabel(QStringLiteral("返還等対価に係る税額"), *kRates[r]), returnsTax[r]);
    out.Figure(QStringLiteral("返還等対価に係る税額"), totalReturnsTax);
    for (int r = 0; r < 2; ++r)
        out.Figure(RateLabel(QStringLiteral("貸倒れに係る税額"), *kRates[r]), badDebtTax[r]);
    out.Figure(QStringLiteral("貸倒れに係る税額"), totalBadDebtTax);
    out.Figure(QStringLiteral("控除税額小計"), deductions);
    out.Figure(QStringLiteral("控除不足還付税額"), shortfall);
    out.Figure(QStringLiteral("差引税額"), netTax);
    out.Figure(QStringLiteral("中間納付税額"), interim);
    out.Figure(QStringLiteral("納付税額"), payable);
    out.Figure(QStringLiteral("中間納付還付税額"), interimRefund);

    // The local consumption tax is 22/78 of the national tax.
    const std::int64_t localRefund = MulDiv(shortfall, 22, 78);
    const std::int64_t localTax = TruncateTo(MulDiv(netTax, 22, 78), 100);
    const std::int64_t localInterim = settings.interimLocal;
    const std::int64_t localPayable =
        localTax > localInterim ? TruncateTo(localTax - localInterim, 100) : 0;
    const std::int64_t localInterimRefund = localInterim > localTax ? localInterim - localTax : 0;

    out.Heading(QStringLiteral("地方消費税の計算"));
    out.Figure(QStringLiteral("課税標準となる消費税額（控除不足還付税額）"), shortfall);
    out.Figure(QStringLiteral("課税標準となる消費税額（差引税額）"), netTax);
    out.Figure(QStringLiteral("譲渡割額（還付額）"), localRefund);
    out.Figure(QStringLiteral("譲渡割額（納税額）"), localTax);
    out.Figure(QStringLiteral("中間納付譲渡割額"), localInterim);
    out.Figure(QStringLiteral("納付譲渡割額"), localPayable);
    out.Figure(QStringLiteral("中間納付還付譲渡割額"), localInterimRefund);

    out.Heading(QStringLiteral("合計"));
    // Payable is positive, a refund negative, as the form marks it.
    out.Figure(
        QStringLiteral("消費税及び地方消費税の合計税額"),
        (payable + localPayable) - (shortfall + interimRefund + localRefund + localInterimRefund));

    sheet.limits
        << QStringLiteral("売上の消費税額は割戻し計算のみです（積上げ計算には対応していません）")
        << QStringLiteral(
               "課税売上割合が95%未満のときは一括比例配分方式で計算します。帳簿には個別対応"
               "方式のための仕入の区分がありません")
        << QStringLiteral(
               "経過措置の控除について、一の仕入先からの課税仕入れの額の上限は管理して"
               "いません")
        << QStringLiteral("控除対象仕入税額は税率ごとに計算して合計しています（付表の各欄と同じ）");
    if (method == TaxReturnMethod::Special20 || method == TaxReturnMethod::Special30)
        sheet.limits << QStringLiteral(
            "2割特例・3割特例は免税事業者がインボイス登録により課税事業者となった場合などに限られ"
            "ます（3割特例は個人事業者のみ）。その要件は確かめていません");
    return sheet;
}

}  // namespace tovmira::taxreturn
