#pragma once

#include <QString>
#include <functional>

#include "monthly/monthly_chart.h"
#include "monthly/monthly_table.h"

namespace tovmira {

// The monthly-table window as a model: the table, the charts' figures and title,
// and its buttons. What the buttons do (ask for a printer, write a file on the
// desktop) is given by whoever opens the window.
class MonthlyForm {
public:
    static inline const QString kCaption = QStringLiteral("月次推移表 -ミルダ");
    static inline const QString kPrintButton = QStringLiteral("印　刷");
    static inline const QString kCsvButton = QStringLiteral("CSV出力");

    MonthlyForm(MonthlyTable table, QString fileName);

    const MonthlyTable& table() const { return table_; }
    const MonthlySeries& series() const { return series_; }
    const QString& fileName() const { return fileName_; }
    QString ChartTitle() const;
    // A line under the table when rows were counted elsewhere than their month or
    // not at all; empty otherwise.
    QString Note() const;

    std::function<void()> print;
    std::function<void()> exportCsv;
    void PressPrint() {
        if (print) print();
    }
    void PressCsv() {
        if (exportCsv) exportCsv();
    }

private:
    MonthlyTable table_;
    MonthlySeries series_;
    QString fileName_;
};

}  // namespace tovmira
