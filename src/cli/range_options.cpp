#include "cli/range_options.h"

#include "platform/dates.h"

namespace tovmira::cli {

bool IsRangeOption(const QString& option) {
    static const QStringList kOptions = {QStringLiteral("--from"),    QStringLiteral("--to"),
                                         QStringLiteral("--min"),     QStringLiteral("--max"),
                                         QStringLiteral("--account"), QStringLiteral("--text")};
    return kOptions.contains(option);
}

std::optional<RangeFilter> RangeFilterOf(const Invocation& invocation, QString& problem) {
    RangeFilter filter;
    for (const auto& [option, value] : invocation.rangeOptions) {
        if (option == u"--from" || option == u"--to") {
            const std::optional<QDate> date = ParseStoredDate(value);
            if (!date) {
                problem = QStringLiteral("%1 is not a date: %2").arg(option, value);
                return std::nullopt;
            }
            (option == u"--from" ? filter.from : filter.to) = date;
        } else if (option == u"--min" || option == u"--max") {
            const std::optional<Fixed4> amount = ParseAmountBound(value);
            if (!amount) {
                problem = QStringLiteral("%1 is not an amount: %2").arg(option, value);
                return std::nullopt;
            }
            (option == u"--min" ? filter.min : filter.max) = amount;
        } else if (option == u"--account") {
            const std::optional<int> slot = SlotArgument(value);
            if (!slot) {
                problem = QStringLiteral("--account is not an account number 0-86: %1").arg(value);
                return std::nullopt;
            }
            filter.account = slot;
        } else if (option == u"--text") {
            filter.text = value;
        }
    }
    return filter;
}

}  // namespace tovmira::cli
