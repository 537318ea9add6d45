#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>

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
    ImportJob(QByteArray bytes, ImportBooks books);
    // A bank or card statement in a layout, with the rules for its lines.
    ImportJob(QByteArray bytes, ImportBooks books, StatementLayout layout, QList<ImportRule> rules);

    bool isStatement() const { return statement_.has_value(); }
    TextEncoding encoding() const { return text_.encoding(); }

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
    const QList<ImportLine>& Lines() const { return lines_; }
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

    ImportedText text_;
    RowChecker checker_;
    std::optional<StatementLayout> statement_;
    QList<ImportRule> rules_;
    std::unique_ptr<PastEntries> past_;
    QString statementItem_;
    QList<ImportLine> lines_;
    bool done_ = false;
    bool sawContent_ = false;
};

// One text for the user saying how each line went: "12行目: 無効な日付です！".
QString DescribeLine(const ImportLine& line);
QString StatusText(LineStatus status);

}  // namespace tovmira
