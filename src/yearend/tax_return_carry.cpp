#include "yearend/tax_return_carry.h"

#include <QDir>

#include "storage/locations.h"
#include "taxreturn/tax_period.h"

namespace tovmira {

taxreturn::TaxReturnSettings CarriedTaxReturnSettings(
    const taxreturn::TaxReturnSettings& closed,
    const std::optional<taxreturn::TaxReturnSettings>& next) {
    using namespace taxreturn;
    TaxReturnSettings carried;
    if (next) {
        carried = *next;
    } else {
        carried.method = closed.method;
        carried.businessClass = closed.businessClass;
        carried.accountClasses = closed.accountClasses;
    }
    if (!carried.registrationDate.isValid()) carried.registrationDate = closed.registrationDate;
    if (closed.HasPeriod() && !carried.HasPeriod()) {
        const TaxReturnPeriod following = NextPeriod({closed.periodFrom, closed.periodTo});
        carried.periodFrom = following.from;
        carried.periodTo = following.to;
    }
    return carried;
}

Result CarryTaxReturnSettings(const Locations& locations, const QString& closedName,
                              const QString& nextName, bool nextIsNew) {
    using namespace taxreturn;
    const SettingsRead closed = ReadTaxReturnSettings(TaxReturnSettingsPath(locations, closedName));
    if (!closed.found()) return Result::Success();
    const QString nextPath = TaxReturnSettingsPath(locations, nextName);
    const QString failure = QDir::toNativeSeparators(nextPath) +
                            QStringLiteral(" に消費税申告の計算の設定を引き継げませんでした\r\n");
    // A line left out could be the method: carrying the rest would pass a default
    // off as the year's choice.
    if (!closed.problem().isEmpty())
        return Result::Failure(failure + QStringLiteral("本年度の設定を読み取れませんでした\r\n") +
                               closed.problem());
    std::optional<TaxReturnSettings> existing;
    if (!nextIsNew) {
        const SettingsRead read = ReadTaxReturnSettings(nextPath);
        if (!read.problem().isEmpty())
            return Result::Failure(failure +
                                   QStringLiteral("次年度の設定の一部を読み取れないため、"
                                                  "書き換えませんでした\r\n") +
                                   read.problem());
        if (read.found()) existing = read.settings;
    }
    const TaxReturnSettings next = CarriedTaxReturnSettings(closed.settings, existing);
    if (existing && next == *existing) return Result::Success();
    const Result written = WriteTaxReturnSettings(nextPath, next);
    if (written.ok) return written;
    return Result::Failure(failure + written.error);
}

}  // namespace tovmira
