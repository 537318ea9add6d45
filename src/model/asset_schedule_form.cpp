#include "model/asset_schedule_form.h"

#include "assets/schedule_csv.h"
#include "platform/dates.h"

namespace tovmira {

using namespace tovmira::assets;

namespace {

// The amount columns: cost, base, ordinary, special, total, (expensed,) closing;
// a corporation's have the kind in front and no business share.
constexpr int kIndividualAmounts[] = {3, 4, 9, 10, 11, 13, 14};
constexpr int kCorporateAmounts[] = {4, 5, 10, 11, 12, 13};
// The columns the total line adds up, as the form's 計 line does: the year's
// depreciation and the book value at the end.
constexpr int kIndividualTotals[] = {9, 10, 11, 13, 14};
constexpr int kCorporateTotals[] = {10, 11, 12, 13};

template <std::size_t N>
bool Holds(const int (&columns)[N], qsizetype column) {
    for (int c : columns)
        if (c == column) return true;
    return false;
}

}  // namespace

AssetScheduleForm::AssetScheduleForm(Schedule schedule, QString fileName)
    : schedule_(std::move(schedule)), fileName_(std::move(fileName)) {
    const qsizetype columns = Header().size();
    QList<std::int64_t> sums(columns, 0);
    for (const ScheduleRow& row : schedule_.rows) {
        QStringList fields = ScheduleFields(schedule_, row);
        for (qsizetype c = 0; c < columns && c < fields.size(); ++c)
            if (IsTotalled(c)) sums[c] += fields[c].toLongLong();
        lines_ << std::move(fields);
    }
    QStringList total(columns);
    total[schedule_.type == kIndividual ? 0 : 1] = QStringLiteral("計");
    for (qsizetype c = 0; c < columns; ++c)
        if (IsTotalled(c)) total[c] = QString::number(sums[c]);
    lines_ << total;
}

QString AssetScheduleForm::Title() const {
    const QString form = schedule_.type == kIndividual ? QStringLiteral("減価償却費の計算")
                                                       : QStringLiteral("減価償却資産の明細");
    return QStringLiteral("%1　%2　%3～%4")
        .arg(form, fileName_, FormatDate(schedule_.period.first),
             FormatDate(schedule_.period.last));
}

QStringList AssetScheduleForm::Header() const {
    return ScheduleHeader(schedule_);
}

bool AssetScheduleForm::IsAmountColumn(qsizetype column) const {
    return schedule_.type == kIndividual ? Holds(kIndividualAmounts, column)
                                         : Holds(kCorporateAmounts, column);
}

bool AssetScheduleForm::IsTotalled(qsizetype column) const {
    return schedule_.type == kIndividual ? Holds(kIndividualTotals, column)
                                         : Holds(kCorporateTotals, column);
}

}  // namespace tovmira
