#include "assets/year_depreciation.h"

#include <algorithm>

#include "assets/depreciation_rates.h"
#include "assets/write_off_rules.h"
#include "platform/dates.h"

namespace tovmira::assets {

namespace {

// Assets acquired from these days must use the straight-line method: buildings
// from 1998-04-01, building fixtures and structures from 2016-04-01 (所得税法施行令
// 第120条第1項第1号ロ・第120条の2第1項第1号・第2号, 法人税法施行令第48条第1項第1号ロ・
// 第48条の2第1項第1号・第2号).
const QDate kBuildingsStraightFrom(1998, 4, 1);
const QDate kFixturesStraightFrom(2016, 4, 1);

// Amounts below a yen are rounded up: the National Tax Agency's return-preparation
// pages compute depreciation so (作成コーナー「減価償却費の端数処理」), after the
// worked examples of its guides.
std::int64_t CeilDiv(std::int64_t amount, std::int64_t divisor) {
    if (amount <= 0) return 0;
    return (amount + divisor - 1) / divisor;
}

// 償却可能限度額 of an asset acquired before 2007-04-01: 95 % of its cost, rounded up
// as above; what stays is the 5 % that the old methods keep until their tail.
std::int64_t FivePercentKept(std::int64_t cost) {
    return cost - CeilDiv(cost * 95, 100);
}

bool IsDeclining(Method method) {
    return method == Method::DecliningBalance || method == Method::OldDecliningBalance;
}

bool IsOld(Method method) {
    return method == Method::OldStraightLine || method == Method::OldDecliningBalance;
}

void Warn(QStringList* warnings, const Asset& asset, const QString& text) {
    if (!warnings) return;
    const QString name = asset.name.isEmpty() ? QStringLiteral("（名称なし）") : asset.name;
    warnings->append(name + QStringLiteral(": ") + text);
}

// The law's words on the method chosen: never a refusal, the figures follow the
// method the register names.
void WarnAboutMethod(const Asset& asset, BusinessType type, QStringList* warnings) {
    const Method method = asset.method;
    if (type == kIndividual && IsDeclining(method))
        Warn(warnings, asset,
             QStringLiteral("個人の償却方法は、定率法を選ぶ届出がなければ定額法です"
                            "（所得税法施行令第123条・第125条）"));
    const bool fixture = asset.kind.contains(QStringLiteral("附属設備")) ||
                         asset.kind.contains(QStringLiteral("構築物"));
    const bool building = !fixture && asset.kind.contains(QStringLiteral("建物"));
    if (IsDeclining(method) && building && asset.acquired >= kBuildingsStraightFrom)
        Warn(warnings, asset,
             QStringLiteral(
                 "平成10年4月1日以後に取得した建物は定額法で償却します"
                 "（所得税法施行令第120条・第120条の2、法人税法施行令第48条・第48条の2）"));
    if (IsDeclining(method) && fixture && asset.acquired >= kFixturesStraightFrom)
        Warn(warnings, asset,
             QStringLiteral("平成28年4月1日以後に取得した建物附属設備と構築物は定額法で償却します"
                            "（所得税法施行令第120条の2、法人税法施行令第48条の2）"));
    if (IsOld(method) && asset.acquired >= kReformedMethodsFrom)
        Warn(warnings, asset,
             QStringLiteral("旧定額法・旧定率法は平成19年3月31日以前に取得した資産の方法です"));
    if ((method == Method::StraightLine || method == Method::DecliningBalance) &&
        asset.acquired.isValid() && asset.acquired < kReformedMethodsFrom)
        Warn(warnings, asset,
             QStringLiteral("平成19年3月31日以前に取得した資産は旧定額法・旧定率法で償却します"));
}

// The method the figures follow: the register's, unless the law does not let it be.
Method EffectiveMethod(const Asset& asset, const YearContext& context, QStringList* warnings) {
    const Method fallback = DefaultMethod(context.type, asset.acquired);
    switch (asset.method) {
        case Method::ImmediateWriteOff:
            // Under 100,000 yen the asset is a small item of the ordinary rules,
            // outside the special rule and its annual total (租税特別措置法第28条の2
            // 第1項括弧書き). The schedule says why when it refuses the write-off.
            if (asset.cost < kSmallItemBelow) return Method::SmallItem;
            return context.writeOffAllowed ? asset.method : fallback;
        case Method::SmallItem:
            if (asset.cost < kSmallItemBelow) return asset.method;
            Warn(warnings, asset,
                 QStringLiteral(
                     "少額の減価償却資産は取得価額10万円未満に限られるため、%1で計算しました")
                     .arg(MethodName(fallback)));
            return fallback;
        case Method::LumpSum:
            if (asset.cost < kLumpSumBelow) return asset.method;
            Warn(warnings, asset,
                 QStringLiteral("一括償却資産は取得価額20万円未満に限られるため、%1で計算しました")
                     .arg(MethodName(fallback)));
            return fallback;
        default:
            return asset.method;
    }
}

struct Amount {
    std::int64_t value = 0;
    std::int64_t base = 0;
    QString rate;
    std::optional<std::int64_t> revisedBase;
    QString remark;
};

bool LifeInTables(const Asset& asset, QStringList* warnings) {
    if (asset.life >= kShortestLife && asset.life <= kLongestLife) return true;
    Warn(warnings, asset,
         QStringLiteral("耐用年数 %1 は償却率表（2年から50年）にないため、償却費を計算していません")
             .arg(asset.life));
    return false;
}

// 定額法 (所得税法施行令第120条の2第1項第1号イ(1), 法人税法施行令第48条の2第1項第1号イ(1)):
// the cost times the rate, for the months in use; the book value keeps one yen
// (所得税法施行令第134条第1項第2号, 法人税法施行令第61条第1項第2号).
Amount StraightLine(const Asset& asset, std::int64_t opening, int months) {
    const int rate = *StraightLineRate(asset.life);
    return {std::min(CeilDiv(asset.cost * rate * months, 12000), opening - 1),
            asset.cost,
            RateText(rate),
            std::nullopt,
            {}};
}

// 定率法 (所得税法施行令第120条の2第1項第2号ロ(2), 法人税法施行令第48条の2第1項第2号ロ(2)):
// the book value times the rate; from the first year in which that amount (調整前
// 償却額) falls below the cost times the guarantee rate (償却保証額), the book value
// at the start of that year (改定取得価額) times the revised rate.
Amount DecliningBalance(const Asset& asset, std::int64_t opening,
                        std::optional<std::int64_t> revisedBase, int months) {
    const RateRow rates = *DecliningBalanceRates(asset.life, asset.acquired);
    Amount amount;
    if (!revisedBase && rates.guaranteeRate > 0 &&
        opening * rates.rate * 100 < asset.cost * rates.guaranteeRate)
        revisedBase = opening;
    if (revisedBase) {
        amount.value = CeilDiv(*revisedBase * rates.revisedRate * months, 12000);
        amount.base = *revisedBase;
        amount.rate = RateText(rates.revisedRate);
        amount.remark = QStringLiteral("改定償却率");
    } else {
        amount.value = CeilDiv(opening * rates.rate * months, 12000);
        amount.base = opening;
        amount.rate = RateText(rates.rate);
    }
    if (asset.acquired < kDouble200From) amount.remark = QStringLiteral("250%定率法");
    amount.value = std::min(amount.value, opening - 1);
    amount.revisedBase = revisedBase;
    return amount;
}

// 旧定額法 and 旧定率法 (所得税法施行令第120条第1項, 法人税法施行令第48条第1項): the cost
// less its tenth (旧定額法) or the book value (旧定率法) times the rate until 95 % of
// the cost is written off; from the next year the 5 % less one yen in equal parts
// over five years, 60 months (所得税法施行令第134条第2項, 法人税法施行令第61条第2項).
Amount OldMethod(const Asset& asset, std::int64_t opening, int months) {
    const std::int64_t kept = FivePercentKept(asset.cost);
    Amount amount;
    if (opening > kept) {
        if (asset.method == Method::OldStraightLine) {
            const int rate = *OldStraightLineRate(asset.life);
            amount.value = CeilDiv(asset.cost * 9 * rate * months, 120000);
            amount.base = CeilDiv(asset.cost * 9, 10);
            amount.rate = RateText(rate);
        } else {
            const int rate = *OldDecliningBalanceRate(asset.life);
            amount.value = CeilDiv(opening * rate * months, 12000);
            amount.base = opening;
            amount.rate = RateText(rate);
        }
        amount.value = std::min(amount.value, opening - kept);
        return amount;
    }
    amount.value = std::min(CeilDiv((kept - 1) * months, 60), opening - 1);
    amount.base = kept - 1;
    amount.rate = QStringLiteral("1/5");
    amount.remark = QStringLiteral("5年均等償却");
    return amount;
}

}  // namespace

QString RateText(int thousandths) {
    return QStringLiteral("%1.%2")
        .arg(thousandths / 1000)
        .arg(thousandths % 1000, 3, 10, QChar(u'0'));
}

Method DefaultMethod(BusinessType type, const QDate& acquired) {
    const bool old = acquired.isValid() && acquired < kReformedMethodsFrom;
    if (type == kIndividual) return old ? Method::OldStraightLine : Method::StraightLine;
    return old ? Method::OldDecliningBalance : Method::DecliningBalance;
}

YearFigures ComputeYear(const Asset& asset, std::int64_t opening,
                        std::optional<std::int64_t> revisedBase, const YearContext& context,
                        QStringList* warnings) {
    YearFigures figures;
    const FiscalPeriod& period = context.period;
    const QDate inUse = asset.inUse.isValid() ? asset.inUse : asset.acquired;
    if (!inUse.isValid() || !period.first.isValid() || inUse > period.last) return figures;
    const Method method = EffectiveMethod(asset, context, warnings);
    // 一括償却資産 goes on for its three years whatever becomes of the asset
    // (法人税基本通達7-1-13); every other asset leaves the books when disposed of.
    const bool followsDisposal = method != Method::LumpSum && asset.disposal.has_value();
    if (followsDisposal && asset.disposal->date < period.first) return figures;
    const bool disposedNow = followsDisposal && asset.disposal->date <= period.last;

    figures.inSchedule = true;
    figures.method = method;
    figures.monthsOfYear = MonthsOf(period);
    const bool newThisYear = inUse >= period.first;
    figures.opening = newThisYear ? asset.cost : std::max<std::int64_t>(opening, 0);
    if (newThisYear) revisedBase.reset();
    const QDate last = disposedNow ? asset.disposal->date : period.last;
    figures.months = MonthsBetween(std::max(inUse, period.first), last);
    if (disposedNow && asset.disposal->date < inUse)
        Warn(warnings, asset, QStringLiteral("除却日が供用開始日より前です"));
    figures.businessPercent =
        context.type == kIndividual ? std::clamp(asset.businessPercent, 0, 100) : 100;
    if (context.type != kIndividual && asset.businessPercent != 100)
        Warn(warnings, asset, QStringLiteral("法人の資産は事業専用割合100%で計算しました"));
    WarnAboutMethod(asset, context.type, warnings);

    Amount amount;
    const std::int64_t book = figures.opening;
    switch (method) {
        case Method::StraightLine:
            if (LifeInTables(asset, warnings)) amount = StraightLine(asset, book, figures.months);
            break;
        case Method::DecliningBalance:
            if (LifeInTables(asset, warnings))
                amount = DecliningBalance(asset, book, revisedBase, figures.months);
            break;
        case Method::OldStraightLine:
        case Method::OldDecliningBalance:
            if (LifeInTables(asset, warnings)) amount = OldMethod(asset, book, figures.months);
            break;
        case Method::LumpSum:
            // A third of the cost in each of three years, whatever the months in use
            // (所得税法施行令第139条第1項); for a corporation the cost times the
            // fiscal year's months over 36 (法人税法施行令第133条の2第1項).
            amount.value = std::min(context.type == kIndividual
                                        ? CeilDiv(asset.cost, 3)
                                        : CeilDiv(asset.cost * figures.monthsOfYear, 36),
                                    book);
            amount.base = asset.cost;
            amount.rate = QStringLiteral("1/3");
            amount.remark = QStringLiteral("一括償却資産");
            figures.months = figures.monthsOfYear;
            break;
        case Method::SmallItem:
        case Method::ImmediateWriteOff:
            // Expensed whole in the year put to use (所得税法施行令第138条, 法人税法
            // 施行令第133条; 租税特別措置法第28条の2, 第67条の5).
            amount.base = asset.cost;
            if (newThisYear)
                amount.value = book;
            else if (book > 0)
                Warn(warnings, asset,
                     QStringLiteral("供用開始の年に全額を経費にする資産に期首帳簿価額があります"));
            amount.remark = method == Method::SmallItem ? QStringLiteral("少額減価償却資産")
                            : context.type == kIndividual ? QStringLiteral("措法28の2")
                                                          : QStringLiteral("措法67の5");
            break;
    }
    amount.value = std::max<std::int64_t>(amount.value, 0);
    figures.base = amount.base;
    figures.rate = amount.rate;
    figures.revisedBase = amount.revisedBase;
    if (!amount.remark.isEmpty()) figures.remarks << amount.remark;
    figures.ordinary = amount.value;
    figures.total = figures.ordinary + figures.special;
    figures.expensed = figures.total * figures.businessPercent / 100;
    const std::int64_t after = book - figures.total;
    if (disposedNow) {
        figures.disposed = true;
        figures.disposedBookValue = after;
        figures.closing = 0;
        figures.remarks << (asset.disposal->proceeds > 0 ? QStringLiteral("売却 ")
                                                         : QStringLiteral("除却 ")) +
                               FormatDate(asset.disposal->date);
    } else {
        figures.closing = after;
    }
    return figures;
}

}  // namespace tovmira::assets
