#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <optional>

#include "books/account_chart.h"
#include "books/journal.h"
#include "import/import_line.h"

namespace tovmira {

// What an import needs to know of the open books, copied so that the work may go
// on while the books stay as they are (the rows are shared, not copied).
struct ImportBooks {
    QStringList items;  // the account list items
    AccountChart chart;
    QList<QString> rows;  // the journal as it stands
    QDate today;
    bool taxCategoriesOn = true;  // the books' consumption-tax switch
};

// Turns the fields of an imported entry into a journal row by the checks posting
// makes, in posting's order, and tells a row equal to one already in the journal.
class RowChecker {
public:
    explicit RowChecker(ImportBooks books);

    // Sets the line's status, reason and row from its entry.
    void Check(ImportLine& line) const;

    // The item an account text names: the item itself (blanks at the ends aside),
    // its number alone, or a name that only one account has or contains.
    std::optional<qsizetype> Account(QStringView text) const;
    const ImportBooks& books() const { return books_; }

private:
    ImportBooks books_;
    QHash<QString, qsizetype> trimmedItems_;
    QSet<QString> existing_;
};

// Digits, grouped by three with commas or not (1,234,567 / 1234567).
bool IsGroupedDigits(QStringView text);
// An amount as a row may hold it: grouped digits with a sign in front at most.
bool IsWholeAmount(QStringView text);
// Digits with an optional sign in front and at most four places after one point, as
// the journal export writes an amount.
bool IsPlainDecimalAmount(QStringView text);

// A date in the forms banks and users write (2026/12/13, 2026-12-13, R8.12.13,
// 20261213, 令和8年12月13日); a date without its year is none, since the year of
// an imported line cannot be guessed.
std::optional<QDate> ImportDate(QStringView text, const QDate& today);

}  // namespace tovmira
