#include "yearend/tax_return_carry.h"

#include <QDir>

#include "storage/locations.h"
#include "taxreturn/tax_period.h"
#include "taxreturn/tax_return_settings.h"

namespace tovmira {

Result CarryTaxReturnSettings(const Locations& locations, const QString& closedName,
                              const QString& nextName, bool nextIsNew) {
    using namespace taxreturn;
    const SettingsRead closed = ReadTaxReturnSettings(TaxReturnSettingsPath(locations, closedName));
    if (!closed.found) return Result::Success();
    const QString nextPath = TaxReturnSettingsPath(locations, nextName);
    TaxReturnSettings next;
    if (!nextIsNew) next = ReadTaxReturnSettings(nextPath).settings;
    next.method = closed.settings.method;
    next.businessClass = closed.settings.businessClass;
    next.accountClasses = closed.settings.accountClasses;
    // A next year's own period and registration date, entered there, are kept.
    if (!next.registrationDate.isValid()) next.registrationDate = closed.settings.registrationDate;
    if (closed.settings.HasPeriod() && !next.HasPeriod()) {
        const TaxReturnPeriod following =
            NextPeriod({closed.settings.periodFrom, closed.settings.periodTo});
        next.periodFrom = following.from;
        next.periodTo = following.to;
    }
    const KeptWrite written = WriteTaxReturnSettings(nextPath, next, QDateTime::currentDateTime());
    if (written.ok && written.notice.isEmpty()) return Result::Success();
    if (written.ok) return Result::Failure(written.notice);
    return Result::Failure(QDir::toNativeSeparators(nextPath) +
                           QStringLiteral(" に消費税申告の計算の設定を引き継げませんでした\r\n") +
                           written.error);
}

}  // namespace tovmira
