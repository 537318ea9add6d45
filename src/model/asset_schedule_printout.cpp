#include "model/asset_schedule_printout.h"

#include <algorithm>
#include <functional>

#include "model/asset_schedule_form.h"
#include "monthly/grouped_amount.h"
#include "output/print_layout.h"
#include "platform/printer.h"
#include "platform/text.h"

namespace tovmira {

namespace {

constexpr double kFontSize = 7.0;
constexpr double kRowPitch = 4.2;     // mm between lines
constexpr double kHeadHeight = 18.0;  // mm from the page top to the first line
constexpr double kMargin = 4.0;       // mm from the printable area's left edge

struct Column {
    const char* heading;
    int cells;
};

const Column kIndividualColumns[] = {
    {"名称", 24},       {"数量", 5},          {"取得年月日", 11}, {"取得価額", 13},
    {"償却基礎額", 13}, {"償却方法", 10},     {"耐用", 5},        {"償却率", 7},
    {"期間", 6},        {"普通償却費", 13},   {"特別償却", 9},    {"償却費合計", 13},
    {"割合", 5},        {"必要経費算入", 13}, {"期末残高", 13},   {"摘要", 30},
};
const Column kCorporateColumns[] = {
    {"種類", 12},       {"名称", 24},     {"数量", 5},      {"取得年月日", 11},   {"取得価額", 13},
    {"償却基礎額", 13}, {"償却方法", 10}, {"耐用", 5},      {"償却率", 7},        {"期間", 6},
    {"普通償却額", 13}, {"特別償却", 9},  {"償却額計", 13}, {"期末帳簿価額", 13}, {"摘要", 30},
};

// The text within `cells` (one cell kept free as the gap to the next column),
// padded on the left or the right.
QString Fit(const QString& text, int cells, bool right) {
    QString fitted;
    int used = 0;
    for (QChar c : text) {
        const int width = TextCells(QStringView(&c, 1));
        if (used + width > cells - 1) break;
        fitted += c;
        used += width;
    }
    const QString pad(cells - used - (right ? 1 : 0), u' ');
    return right ? pad + fitted + u' ' : fitted + pad;
}

template <std::size_t N>
QString Join(const Column (&columns)[N], const std::function<QString(std::size_t, int)>& cell) {
    QString line;
    for (std::size_t i = 0; i < N; ++i) line += cell(i, columns[i].cells);
    return line;
}

QString Line(const AssetScheduleForm& form, const std::function<QString(std::size_t, int)>& cell) {
    return form.schedule().type == kIndividual ? Join(kIndividualColumns, cell)
                                               : Join(kCorporateColumns, cell);
}

const char* Heading(const AssetScheduleForm& form, std::size_t column) {
    return form.schedule().type == kIndividual ? kIndividualColumns[column].heading
                                               : kCorporateColumns[column].heading;
}

}  // namespace

QString ScheduleHeadingLine(const AssetScheduleForm& form) {
    return Line(form, [&](std::size_t column, int cells) {
        return Fit(QString::fromUtf8(Heading(form, column)), cells,
                   form.IsAmountColumn(qsizetype(column)));
    });
}

QString ScheduleBodyLine(const AssetScheduleForm& form, const QStringList& fields) {
    return Line(form, [&](std::size_t column, int cells) {
        const QString text =
            qsizetype(column) < fields.size() ? fields[qsizetype(column)] : QString();
        const bool amount = form.IsAmountColumn(qsizetype(column));
        return Fit(amount ? GroupedAmount(text) : text, cells, amount);
    });
}

bool PrintAssetSchedule(Printer& printer, const AssetScheduleForm& form) {
    if (!printer.SetPaperA4Landscape() || !printer.SetFont(kPrintFontFamily, kFontSize))
        return false;
    const QString heading = ScheduleHeadingLine(form);
    const double width = printer.PrintableWidth();
    const double right =
        std::min(width - 1, kMargin + TextCells(heading) * kFontSize / 2 * 25.4 / 72);
    const int perPage =
        std::max(1, int((printer.PrintableHeight() - kHeadHeight - 2 * kRowPitch) / kRowPitch));
    const QList<QStringList>& lines = form.Lines();
    int page = 0;
    for (qsizetype first = 0; first < lines.size(); first += perPage) {
        if (page > 0 && !printer.NewPage()) return false;
        ++page;
        if (!printer.MoveTo(kMargin, 2) ||
            !printer.PrintText(kAssetScheduleTitle + QStringLiteral("　") + form.Title(), true) ||
            !printer.MoveTo(std::max(kMargin, width - 30), 2) ||
            !printer.PrintText(QStringLiteral("%1 ページ").arg(page), true) ||
            !printer.MoveTo(kMargin, kHeadHeight - kRowPitch) ||
            !printer.PrintText(heading, true) ||
            !printer.DrawLine(kMargin, kHeadHeight + 0.1, right, kHeadHeight + 0.1))
            return false;
        double y = kHeadHeight + 0.8;
        const qsizetype last = std::min<qsizetype>(lines.size(), first + perPage);
        for (qsizetype i = first; i < last; ++i, y += kRowPitch) {
            // The total line is set off from the assets above it.
            if (i == lines.size() - 1 && !printer.DrawLine(kMargin, y - 0.4, right, y - 0.4))
                return false;
            if (!printer.MoveTo(kMargin, y) ||
                !printer.PrintText(ScheduleBodyLine(form, lines[i]), true))
                return false;
        }
        if (!printer.DrawLine(kMargin, y + 0.2, right, y + 0.2)) return false;
    }
    return printer.EndDocument();
}

}  // namespace tovmira
