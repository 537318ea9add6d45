#include "output/line_pages.h"

#include <optional>

#include "output/print_layout.h"
#include "output/screen_texts.h"
#include "platform/dates.h"
#include "platform/printer.h"
#include "platform/text.h"

namespace tovmira {

namespace {

// The date of a line (columns 1-10). Lines of one day follow each other, so the
// answer for the previous text is reused.
class LineDates {
public:
    std::optional<QDate> Of(QStringView line) {
        const QStringView text = Columns(line, 1, 10);
        if (text != previousText_) {
            previousText_ = text.toString();
            previous_ = ParseStoredDate(text);
        }
        return previous_;
    }

private:
    QString previousText_{QStringLiteral("\n")};
    std::optional<QDate> previous_;
};

bool Within(const std::optional<QDate>& date, const QDate& start, const QDate& end) {
    return date && *date >= start && *date <= end;
}

}  // namespace

bool LineReport::PrintPageHeader() {
    if (pageNumber_ > 1 && !(PrintRule() && printer_.NewPage())) return false;
    if (!Line(QString(90, u' ') + QString::number(pageNumber_) + QStringLiteral(" ページ")))
        return false;
    if (!Line(u'\t' + head_.fileName)) return false;
    for (int i = 0; i < 3; ++i)
        if (!Line({})) return false;
    if (!printer_.PrintText(u'\t' + ScreenSelectorText(head_.screen), false)) return false;
    if (head_.screen == kLedgerScreen &&
        !printer_.PrintText(QStringLiteral(" (") + head_.ledgerItem + u')', false))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!Line({})) return false;
    if (head_.screen == kTrialBalanceScreen) return true;
    const QString heading = head_.screen == kLedgerScreen ? LedgerHeading() : JournalHeading();
    return Line(u'\t' + heading) && PrintRule();
}

bool LineReport::PrintFirstLine(const QString& line) {
    if (lineCount_ == 0 && !PrintPageHeader()) return false;
    if (!Line(line)) return false;
    ++lineCount_;
    return true;
}

bool LineReport::PrintBodyLine(const QString& line) {
    if (!PrintFirstLine(line)) return false;
    if (lineCount_ >= kBodyLinesPerPage) {
        lineCount_ = 0;
        ++pageNumber_;
    }
    return true;
}

bool LineReport::PrintRule() {
    return Line(RuleLine());
}

bool PrintJournalPages(LineReport& report, const Journal& journal, const QDate& start,
                       const QDate& end) {
    LineDates dates;
    QString line;
    for (const QString& row : journal.Rows()) {
        if (!Within(dates.Of(row), start, end)) continue;
        line.resize(0);
        line += u'\t';
        line += row;
        if (!report.PrintBodyLine(line)) return false;
    }
    return report.PrintRule();
}

QString CarryForwardLine(QStringView ledgerLine) {
    QString line;
    line.reserve(80);
    line += QString(14, u' ');
    line += QString(10, kIdeographicSpace);
    line += QStringLiteral("　　　　繰越　　　　　　　　　");
    line += QString(31, u' ');
    line += Columns(ledgerLine, 63, 72);
    return line;
}

bool PrintLedgerPages(LineReport& report, const QStringList& ledger, const QDate& start,
                      const QDate& end, const QDate& firstJournalDate) {
    const QString opening = ledger.isEmpty() ? QString() : ledger[0];
    QString first = u'\t' + opening;
    LineDates dates;
    if (start != firstJournalDate) {
        for (qsizetype i = 1; i < ledger.size(); ++i) {
            const std::optional<QDate> date = dates.Of(ledger[i]);
            // A line without a date (from a damaged row) neither ends the run nor
            // carries a balance of its own day.
            if (!date) continue;
            if (*date >= start) break;
            first = CarryForwardLine(ledger[i]);
        }
    }
    if (!report.PrintFirstLine(first)) return false;
    for (qsizetype i = 1; i < ledger.size(); ++i) {
        if (!Within(dates.Of(ledger[i]), start, end)) continue;
        if (!report.PrintBodyLine(u'\t' + ledger[i])) return false;
    }
    return report.PrintRule();
}

}  // namespace tovmira
