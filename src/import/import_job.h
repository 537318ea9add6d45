#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>

#include "books/tax_categories.h"
#include "import/csv_text.h"
#include "import/import_line.h"
#include "import/past_entries.h"
#include "import/row_check.h"
#include "import/statement_layout.h"

namespace tovmira {

// The work of one import before anything of the books changes: the file's lines
// read, each turned into a row or refused with its reason. Step works through a
// number of lines at a time, so that a window stays responsive and can stop the
// work between steps; nothing here touches the open books.
class ImportJob {
public:
    // A journal CSV as the export writes it: date, debit amount, debit account,
    // description, credit account, credit amount, tax code; a header line first.
    ImportJob(QByteArray bytes, ImportBooks books, TextEncoding encoding = TextEncoding::Automatic);
    // A bank or card statement in a layout (read in the layout's encoding), with
    // the rules for its lines.
    ImportJob(QByteArray bytes, ImportBooks books, StatementLayout layout, QList<ImportRule> rules);

    bool isStatement() const { return statement_.has_value(); }
    TextEncoding encoding() const { return text_.encoding(); }
    // Why no line of the file is read (its encoding could not be told); empty when
    // the lines are read.
    const QString& FileProblem() const { return text_.problem(); }

    // Starts reading the file again from its first line in the encoding the user
    // chose (Automatic: as the bytes show); the lines read so far are dropped.
    void ReadAgain(TextEncoding encoding);

    // Reads up to `lines` more lines; false once the whole file is read.
    bool Step(qsizetype lines);
    void Run() {
        while (Step(4096)) {
        }
    }
    bool Done() const { return done_; }
    // How much of the file is read, 0-100.
    int Percent() const;

    // The lines read, in file order (blank lines and header lines are not listed).
    // Of the refused lines only the first kKeptRefusals are kept; the others are
    // counted (see Count and RefusalsNotKept).
    const QList<ImportLine>& Lines() const { return lines_; }
    static constexpr qsizetype kKeptRefusals = 1000;
    qsizetype RefusalsNotKept() const { return refusalsNotKept_; }
    // How many lines hold bytes the encoding has no character for.
    qsizetype UnreadableLines() const { return unreadableLines_; }
    // Sets a field of a statement line as the user typed it and checks it again.
    enum class Column { Date, Debit, Credit, Description, Amount, TaxCode };
    void Edit(qsizetype index, Column column, const QString& text);

    struct Counts {
        qsizetype ready = 0;
        qsizetype duplicates = 0;
        qsizetype incomplete = 0;
        qsizetype refused = 0;
    };
    Counts Count() const;
    // The rows to import, in file order: the ready lines, and the duplicates when
    // included.
    QList<QString> Rows(bool includeDuplicates) const;

private:
    void ReadJournalLine(ImportLine& line, const CsvFields& csv);
    void ReadStatementLine(ImportLine& line, const CsvFields& csv);
    void Keep(ImportLine line);
    // The tax category the books propose once the other account of a statement
    // line is set, as leaving the account field of that side proposes it.
    void ProposeTaxCategory(ImportEntry& entry, EntrySide side) const;

    ImportedText text_;
    RowChecker checker_;
    std::optional<StatementLayout> statement_;
    QList<ImportRule> rules_;
    std::unique_ptr<PastEntries> past_;
    QString statementItem_;
    QString ownAccount_;  // the statement item as an entry's field holds it
    qsizetype mostFields_ = 0;
    QList<ImportLine> lines_;
    qsizetype keptRefusals_ = 0;
    qsizetype refusalsNotKept_ = 0;
    qsizetype unreadableLines_ = 0;
    bool done_ = false;
    bool sawContent_ = false;
};

// One text for the user saying how each line went: "12行目: 無効な日付です！".
QString DescribeLine(const ImportLine& line);
QString StatusText(LineStatus status);

}  // namespace tovmira
