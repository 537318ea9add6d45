#pragma once

#include <QString>

#include "books/books.h"
#include "books/chart_definition.h"

namespace tovmira {

// Why books cannot change between the corporate and the individual chart.
enum class ConversionRefusal {
    None,
    NonProfit,        // non-profit books keep their chart
    OpeningInSlot85,  // corporate: a profit brought forward has nowhere to go
    PostingsAbove81,  // corporate: rows on slots the individual chart does not offer
};

// The type a conversion leads to: corporate and individual swap; any other type
// stays as it is.
BusinessType ConvertedType(BusinessType type);

// Checks, in their order, what stands in the way of converting the books.
// Individual books convert without a check.
ConversionRefusal CheckConversion(const Books& books);

// Switches the books to the converted type and loads its chart definition, which
// sets every name, caption and visibility and clears every opening balance. A
// missing or short chart file changes nothing, not even the type.
ChartLoadResult ConvertChart(Books& books, const QString& chartFolder);

// The texts of the conversion's boxes.
QString ConversionQuestion(BusinessType from);
QString ConversionRefusalText(ConversionRefusal refusal);
QString ConversionDoneText();

}  // namespace tovmira
