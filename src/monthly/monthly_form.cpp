#include "monthly/monthly_form.h"

#include "monthly/monthly_printout.h"

namespace tovmira {

MonthlyForm::MonthlyForm(MonthlyTable table, QString fileName)
    : table_(std::move(table)), series_(ChartSeries(table_)), fileName_(std::move(fileName)) {}

QString MonthlyForm::ChartTitle() const {
    return MonthlyChartTitle(fileName_, table_);
}

QString MonthlyForm::Note() const {
    QStringList notes;
    if (table_.rowsBeforeFirstMonth > 0)
        notes << QStringLiteral("最初の月より前の日付の仕訳 %1 件は最初の月に含めています")
                     .arg(table_.rowsBeforeFirstMonth);
    if (table_.rowsLeftOut > 0)
        notes << QStringLiteral(
                     "最後の仕訳より後の日付か、日付の読めない仕訳 %1 件は含めていません")
                     .arg(table_.rowsLeftOut);
    return notes.join(QStringLiteral("。"));
}

}  // namespace tovmira
