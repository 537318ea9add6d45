#include "statements/statements_printout.h"

#include <algorithm>

#include "output/print_layout.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "statements/page_groups.h"
#include "statements/statements_form.h"

namespace tovmira::statements {

namespace {

constexpr double kFontSize = 9.0;
constexpr double kRowPitch = 5.0;   // mm between table lines
constexpr double kTextDrop = 1.0;   // mm from a row's top rule to its text
constexpr double kMargin = 12.0;    // mm from the printable area's left edge
constexpr double kBodyTop = 26.0;   // mm from the page top to the first part
constexpr double kPartGap = 5.0;    // mm between two parts of a page
constexpr double kTextInset = 0.8;  // mm from a row's left rule to its text

// The text cut to fit the cells, "…" marking the cut.
QString Fit(const QString& text, int cells) {
    if (TextCells(text) <= cells) return text;
    QString cut;
    for (QChar c : text) {
        if (TextCells(cut) + TextCells(QStringView(&c, 1)) + 2 > cells) break;
        cut += c;
    }
    return cut + u'…';
}

double CellWidth() {
    return kFontSize / 2 * 25.4 / 72;
}

class StatementSheets {
public:
    StatementSheets(Printer& printer, const Statements& statements)
        : printer_(printer), statements_(statements), height_(printer.PrintableHeight()) {}

    bool Group(const PageGroup& group) {
        heading_ = group.heading;
        if (!Head(false)) return false;
        for (const StatementPage* part : group.parts)
            if (!Part(*part)) return false;
        return true;
    }

private:
    bool Head(bool continued) {
        if (sheets_ > 0 && !printer_.NewPage()) return false;
        ++sheets_;
        y_ = kBodyTop;
        const QString title = continued ? heading_ + QStringLiteral("（続き）") : heading_;
        return printer_.MoveTo(kMargin, 4) && printer_.PrintText(title, true) &&
               printer_.MoveTo(kMargin, 11) &&
               printer_.PrintText(
                   statements_.company + QStringLiteral("　　") + statements_.PeriodText(), true) &&
               printer_.MoveTo(std::max(kMargin, printer_.PrintableWidth() - 28), 4) &&
               printer_.PrintText(QStringLiteral("%1 枚目").arg(sheets_), true);
    }

    // The x of each rule of a part: the left edge, after the number, after the
    // caption and after each amount column.
    std::vector<double> Rules(int columns) const {
        std::vector<double> rules{kMargin};
        rules.push_back(rules.back() + kNumberCells * CellWidth());
        rules.push_back(rules.back() + kCaptionCells * CellWidth());
        for (int c = 0; c < columns; ++c)
            rules.push_back(rules.back() + kAmountCells * CellWidth());
        return rules;
    }

    bool Fits(int rows) const { return y_ + rows * kRowPitch <= height_ - 4; }

    // The part's title and column heading, then its lines, each ruled.
    bool Part(const StatementPage& part) {
        const int columns = int(part.columns.size());
        const std::vector<double> rules = Rules(columns);
        if (!Fits(3) && !Head(true)) return false;
        if (!printer_.MoveTo(kMargin, y_) || !printer_.PrintText(part.title, true)) return false;
        y_ += kRowPitch;
        double top = y_;
        if (!Row(PrintedHeading(part), rules)) return false;
        for (const StatementLine& line : part.lines) {
            if (!Fits(1)) {
                if (!Close(top, rules) || !Head(true)) return false;
                top = y_;
                if (!Row(PrintedHeading(part), rules)) return false;
            }
            if (!Row(PrintedLine(line, columns), rules)) return false;
        }
        if (!Close(top, rules)) return false;
        y_ += kPartGap;
        return true;
    }

    bool Row(const QString& text, const std::vector<double>& rules) {
        if (!printer_.DrawLine(rules.front(), y_, rules.back(), y_) ||
            !printer_.MoveTo(kMargin + kTextInset, y_ + kTextDrop) ||
            !printer_.PrintText(text, true))
            return false;
        y_ += kRowPitch;
        return true;
    }

    // The bottom rule and the column rules of the table from `top` down.
    bool Close(double top, const std::vector<double>& rules) {
        if (!printer_.DrawLine(rules.front(), y_, rules.back(), y_)) return false;
        for (double x : rules)
            if (!printer_.DrawLine(x, top, x, y_)) return false;
        return true;
    }

    Printer& printer_;
    const Statements& statements_;
    double height_;
    QString heading_;
    double y_ = kBodyTop;
    int sheets_ = 0;
};

}  // namespace

QString PrintedLine(const StatementLine& line, int columns) {
    QString text = PadCellsBefore(Fit(line.number, kNumberCells - 1), kNumberCells - 1) + u' ';
    text += PadCellsAfter(u' ' + Fit(LineCaption(line), kCaptionCells - 2), kCaptionCells);
    for (int c = 0; c < columns; ++c) {
        const QString amount = c < int(line.amounts.size())
                                   ? StatementsForm::YenText(line.amounts[size_t(c)])
                                   : QString();
        text += PadCellsBefore(amount + u' ', kAmountCells);
    }
    return text;
}

QString PrintedHeading(const StatementPage& part) {
    QString text = PadCellsBefore(QStringLiteral("番号"), kNumberCells - 1) + u' ';
    text += PadCellsAfter(QStringLiteral(" 項目"), kCaptionCells);
    for (const QString& column : part.columns)
        text += PadCellsBefore(Fit(column, kAmountCells - 2) + u' ', kAmountCells);
    return text;
}

bool PrintStatements(Printer& printer, const Statements& statements, const QString& formTitle) {
    if (!printer.SetPaperA4() || !printer.SetFont(kPrintFontFamily, kFontSize)) return false;
    StatementSheets sheets(printer, statements);
    for (const PageGroup& group : GroupPages(statements, formTitle))
        if (!sheets.Group(group)) return false;
    return printer.EndDocument();
}

}  // namespace tovmira::statements
