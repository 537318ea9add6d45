#include "books/legacy_rows.h"

#include <cmath>

#include "books/journal_row.h"
#include "platform/numeric_value.h"
#include "platform/text.h"

namespace tovmira {

namespace {

// Renumbers the two columns starting at `first`, when the row reaches them and
// they hold a whole number that the old layout had as a slot. Anything else stays
// as it stands.
void RenumberSide(QString& row, qsizetype first, FileLayout layout) {
    if (row.size() < first + 1) return;
    const double value = NumericValue(Columns(row, first, first + 1));
    if (value < 0 || value != std::floor(value) || value > 99) return;
    const std::optional<int> mapped = MapOldSlot(static_cast<int>(value), layout);
    if (!mapped) return;
    const QString digits = QString::number(*mapped).rightJustified(2, u'0');
    row[first - 1] = digits[0];
    row[first] = digits[1];
}

}  // namespace

std::optional<int> MapOldSlot(int oldSlot, FileLayout layout) {
    if (oldSlot < 0) return std::nullopt;
    if (oldSlot <= 9) return oldSlot;
    if (oldSlot <= 16) return oldSlot + 10;
    if (oldSlot <= 19) return oldSlot + 18;
    if (oldSlot <= 23) return oldSlot + 20;
    if (oldSlot == 24) return 49;
    if (oldSlot <= 28) return oldSlot + 25;
    if (oldSlot == 29) return 59;
    if (oldSlot <= 39) return oldSlot + 30;
    if (layout == FileLayout::NoVersionLine) {
        if (oldSlot <= 46) return oldSlot + 40;
        return std::nullopt;
    }
    if (layout == FileLayout::Ver503 && oldSlot <= 56) return oldSlot + 30;
    return std::nullopt;
}

QString ConvertStoredRow(QString row, FileLayout layout) {
    if (layout != FileLayout::Current) {
        RenumberSide(row, 23, layout);
        RenumberSide(row, 52, layout);
    }
    if (row.size() == journal_row::kLength + 2) {
        const QStringView code = journal_row::TaxCode(row);
        if (code == u"課仕" || code == u"課売" || code == u"返仕" || code == u"返売" ||
            code == u"貸倒")
            row += QStringLiteral(" 8");
    }
    return row;
}

}  // namespace tovmira
