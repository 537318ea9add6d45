#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

#include "books/books.h"

namespace tovmira {

// The primitive changes of the journal and the templates that can be applied and
// taken back, one type for each.
namespace edit {

// A row put in at `index`.
struct InsertRow {
    qsizetype index = 0;
    QString row;
    bool operator==(const InsertRow&) const = default;
};
// The row at `index` taken out.
struct RemoveRow {
    qsizetype index = 0;
    QString row;
    bool operator==(const RemoveRow&) const = default;
};
// The row at `index` replaced by another in its place.
struct ReplaceRow {
    qsizetype index = 0;
    QString oldRow;
    QString newRow;
    bool operator==(const ReplaceRow&) const = default;
};
// The row at `from` moved to `to`.
struct MoveRow {
    qsizetype from = 0;
    qsizetype to = 0;
    QString row;
    bool operator==(const MoveRow&) const = default;
};
// A template (its name and stored text) put in at `index`.
struct InsertTemplate {
    qsizetype index = 0;
    QString name;
    QString text;
    bool operator==(const InsertTemplate&) const = default;
};
// The template at `index` taken out.
struct RemoveTemplate {
    qsizetype index = 0;
    QString name;
    QString text;
    bool operator==(const RemoveTemplate&) const = default;
};
// Many rows at once (an import): `places` are the rows' indexes in the journal with
// them, ascending, and `rows` their texts in the same order. One pass over the
// journal, so a hundred thousand rows take no longer to put in or take out than
// one copy of it.
struct InsertRows {
    QList<qsizetype> places;
    QList<QString> rows;
    bool operator==(const InsertRows&) const = default;
};
struct RemoveRows {
    QList<qsizetype> places;
    QList<QString> rows;
    bool operator==(const RemoveRows&) const = default;
};

}  // namespace edit

using BooksEdit =
    std::variant<edit::InsertRow, edit::RemoveRow, edit::ReplaceRow, edit::MoveRow,
                 edit::InsertTemplate, edit::RemoveTemplate, edit::InsertRows, edit::RemoveRows>;

// The edit that takes an edit back.
BooksEdit Inverse(const BooksEdit& edit);
// The edits that take a list of edits back, last first.
QList<BooksEdit> InverseEdits(const QList<BooksEdit>& edits);

// Whether the books stand as the edit expects (the row it removes is there, the
// place it inserts at exists, ...).
bool CanApply(const Books& books, const BooksEdit& edit);
// Applies an edit that CanApply; returns false and changes nothing otherwise.
[[nodiscard]] bool ApplyEdit(Books& books, const BooksEdit& edit);

}  // namespace tovmira
