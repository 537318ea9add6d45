#include "monthly/monthly_printout.h"

#include <algorithm>
#include <cmath>

#include "monthly/grouped_amount.h"
#include "monthly/monthly_chart.h"
#include "output/print_layout.h"
#include "platform/printer.h"
#include "platform/text.h"

namespace tovmira {

namespace {

constexpr double kFontSize = 7.5;
constexpr int kLabelCells = 26;
constexpr int kAmountCells = 14;
constexpr double kRowPitch = 3.6;     // mm between table lines
constexpr double kHeadHeight = 20.0;  // mm from the page top to the first table line
constexpr double kMargin = 4.0;       // mm from the printable area's left edge

QString Amount(const QString& plain) {
    return PadCellsBefore(GroupedAmount(plain), kAmountCells);
}

QString Period(const MonthlyTable& table) {
    if (table.monthCount == 0) return {};
    return table.MonthText(0) + QStringLiteral("～") + table.MonthText(table.monthCount - 1);
}

class TablePages {
public:
    TablePages(Printer& printer, const QString& fileName, const MonthlyTable& table)
        : printer_(printer), fileName_(fileName), table_(table) {
        const double height = printer.PrintableHeight();
        rowsPerPage_ = std::max(1, int((height - kHeadHeight - 2 * kRowPitch) / kRowPitch));
        width_ = printer.PrintableWidth();
    }

    bool Band(int firstMonth, int months, bool total) {
        const qsizetype count = qsizetype(table_.lines.size());
        for (qsizetype first = 0; first < std::max<qsizetype>(count, 1); first += rowsPerPage_) {
            const qsizetype last = std::min<qsizetype>(count, first + rowsPerPage_);
            if (!Head(MonthlyHeadingLine(table_, firstMonth, months, total))) return false;
            double y = kHeadHeight + kRowPitch;
            for (qsizetype i = first; i < last; ++i, y += kRowPitch) {
                const MonthlyLine& line = table_.lines[i];
                // A statement line is set off from the slots above it.
                if (line.kind == MonthlyLine::Kind::Statement &&
                    !printer_.DrawLine(kMargin, y - 0.4, right_, y - 0.4))
                    return false;
                if (!printer_.MoveTo(kMargin, y) ||
                    !printer_.PrintText(MonthlyBodyLine(line, firstMonth, months, total), true))
                    return false;
            }
            if (!printer_.DrawLine(kMargin, y + 0.2, right_, y + 0.2)) return false;
        }
        return true;
    }

private:
    bool Head(const QString& heading) {
        if (page_ > 0 && !printer_.NewPage()) return false;
        ++page_;
        // The rules end where the heading's cells end.
        right_ = std::min(width_ - 1, kMargin + TextCells(heading) * kFontSize / 2 * 25.4 / 72);
        return printer_.MoveTo(kMargin, 2) &&
               printer_.PrintText(kMonthlyTitle + QStringLiteral("　") + Period(table_), true) &&
               printer_.MoveTo(kMargin, 7) && printer_.PrintText(fileName_, true) &&
               printer_.MoveTo(std::max(kMargin, width_ - 30), 2) &&
               printer_.PrintText(QStringLiteral("%1 ページ").arg(page_), true) &&
               printer_.MoveTo(kMargin, kHeadHeight - kRowPitch) &&
               printer_.PrintText(heading, true) &&
               printer_.DrawLine(kMargin, kHeadHeight + 0.1, right_, kHeadHeight + 0.1);
    }

    Printer& printer_;
    const QString& fileName_;
    const MonthlyTable& table_;
    int rowsPerPage_ = 1;
    double width_ = 0;
    double right_ = 0;
    int page_ = 0;
};

}  // namespace

QString MonthlyHeadingLine(const MonthlyTable& table, int firstMonth, int months, bool total) {
    QString line = PadCellsAfter(QStringLiteral("科目"), kLabelCells);
    for (int m = firstMonth; m < firstMonth + months; ++m)
        line += PadCellsBefore(table.MonthText(m), kAmountCells);
    if (total) line += PadCellsBefore(QStringLiteral("合計"), kAmountCells);
    return line;
}

QString MonthlyBodyLine(const MonthlyLine& line, int firstMonth, int months, bool total) {
    QString text = PadCellsAfter(line.label, kLabelCells);
    for (int m = firstMonth; m < firstMonth + months; ++m) text += Amount(line.months[m]);
    if (total) text += Amount(line.total);
    return text;
}

QString MonthlyChartTitle(const QString& fileName, const MonthlyTable& table) {
    QString title = QStringLiteral("月次推移グラフ　") + fileName;
    if (table.monthCount > 0) title += QStringLiteral("　") + Period(table);
    return title;
}

bool PrintMonthlyTable(Printer& printer, const QString& fileName, const MonthlyTable& table) {
    if (!printer.SetPaperA4Landscape() || !printer.SetFont(kPrintFontFamily, kFontSize))
        return false;
    TablePages pages(printer, fileName, table);
    const int bands =
        std::max(1, (table.monthCount + kPrintedMonthsAcross - 1) / kPrintedMonthsAcross);
    for (int band = 0; band < bands; ++band) {
        const int first = band * kPrintedMonthsAcross;
        const int months = std::min(kPrintedMonthsAcross, table.monthCount - first);
        if (!pages.Band(first, months, band == bands - 1)) return false;
    }
    // The charts fill a page of their own.
    const QSizeF size(printer.PrintableWidth() - 2 * kMargin,
                      printer.PrintableHeight() - 2 * kMargin);
    if (!printer.NewPage() ||
        !printer.DrawPicture(
            DrawMonthlyCharts(ChartSeries(table), MonthlyChartTitle(fileName, table), size),
            kMargin, kMargin))
        return false;
    return printer.EndDocument();
}

}  // namespace tovmira
