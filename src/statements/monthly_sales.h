#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "books/fixed4.h"
#include "books/journal.h"
#include "statements/period_figures.h"
#include "statements/sales_months.h"

namespace tovmira::statements {

// The months of MonthlySalesAndPurchases. Every row the trial balance counts in
// the period counts here, so the twelve months add up to the year's figure to the
// ten-thousandth: opening balances of these slots (which only a period from the
// books' start holds) count in the first month. The figures' months when they were
// added up with their trial balance; else a reading of the journal of their own.
MonthlySalesAndPurchases ComputeMonthlySalesAndPurchases(const Journal& journal,
                                                         const PeriodFigures& figures);

// The months added up row by row, as the trial balance of the period's end counts
// the rows: from the period's first date (rows before a start given are left to
// the start's figures); Finish adds the opening balances of a period that starts
// with the books.
class MonthsOfRows {
public:
    MonthsOfRows(QDate from, bool startsLater);
    void Add(const QString& row, std::optional<int> debitSlot, std::optional<int> creditSlot,
             Fixed4 amount);
    MonthlySalesAndPurchases Finish(const PeriodFigures& figures) const;

private:
    const std::optional<QDate>& DateOf(QStringView row);

    MonthlySalesAndPurchases months_;
    int firstMonth_ = 0;
    bool startsLater_ = false;
    qint64 firstDay_ = 0;
    bool known_ = false;  // the date of the last row whose date was read
    QString previous_;
    std::optional<QDate> date_;
};

}  // namespace tovmira::statements
