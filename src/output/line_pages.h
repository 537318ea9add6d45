#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "books/journal.h"
#include "platform/printer.h"

namespace tovmira {

// What the page head names: the accounting file, the screen (0 journal, 1 ledger,
// 2 trial balance) and, on the ledger, the account item.
struct PageHead {
    QString fileName;
    int screen = 0;
    QString ledgerItem;
};

// The line pages of the journal and the ledger: a head of 11 lines, at most 60
// body lines, a closing rule. Every function returns false as soon as the printer
// fails; nothing more is printed then.
class LineReport {
public:
    static constexpr int kBodyLinesPerPage = 60;

    LineReport(Printer& printer, PageHead head) : printer_(printer), head_(std::move(head)) {}

    Printer& printer() { return printer_; }
    PageHead& head() { return head_; }
    // Page 1, and the next body line opens a page.
    void Reset() {
        pageNumber_ = 1;
        lineCount_ = 0;
    }

    // Closes the open page with a rule when one is open, then prints the page
    // number, the file name, the screen title and, except on the trial balance, the
    // column heading and a rule.
    bool PrintPageHeader();
    // Opens a page when needed, prints the line; the 60th line ends the page.
    bool PrintBodyLine(const QString& line);
    // A line counted on the page that never ends it.
    bool PrintFirstLine(const QString& line);
    bool PrintRule();

private:
    bool Line(const QString& text) { return printer_.PrintText(text, true); }

    Printer& printer_;
    PageHead head_;
    int pageNumber_ = 1;
    int lineCount_ = 0;
};

// The rows of the journal dated from start to end (as days), each after the left
// margin, then a closing rule.
bool PrintJournalPages(LineReport& report, const Journal& journal, const QDate& start,
                       const QDate& end);

// The ledger of one account from start to end. The first line is the opening line
// when the period starts on the first journal date or no line lies before it;
// otherwise a carry-forward line with the balance of the last line before the start.
bool PrintLedgerPages(LineReport& report, const QStringList& ledger, const QDate& start,
                      const QDate& end, const QDate& firstJournalDate);

// The first body line of a ledger printed from a later start: the balance (columns
// 63-72 of a ledger line) stands in the balance column of the printed lines.
QString CarryForwardLine(QStringView ledgerLine);

}  // namespace tovmira
