#include "model/books_edit.h"

#include "import/row_insertion.h"
#include "platform/overloaded.h"

namespace tovmira {

namespace {

// Whether a batch's places are one per row, ascending, and inside a journal of
// `count` rows.
bool AscendingPlaces(const QList<qsizetype>& places, const QList<QString>& rows, qsizetype count) {
    if (places.size() != rows.size()) return false;
    qsizetype previous = -1;
    for (const qsizetype place : places) {
        if (place <= previous || place >= count) return false;
        previous = place;
    }
    return true;
}

// The journal without the batch's rows, in one pass.
void RemoveBatch(Journal& journal, const QList<qsizetype>& places) {
    const QList<QString> old = journal.Rows();
    journal.Clear();
    journal.Reserve(old.size() - places.size());
    qsizetype next = 0;
    for (qsizetype place = 0; place < old.size(); ++place) {
        if (next < places.size() && places[next] == place)
            ++next;
        else
            journal.Append(old[place]);
    }
}

bool RowIs(const Journal& journal, qsizetype index, const QString& row) {
    return index >= 0 && index < journal.Count() && journal.At(index) == row;
}

bool TemplatesPaired(const Books& books) {
    return books.templateTexts.size() == books.templateNames.size();
}

}  // namespace

BooksEdit Inverse(const BooksEdit& edit) {
    return std::visit(Overloaded{
                          [](const edit::InsertRow& e) -> BooksEdit {
                              return edit::RemoveRow{e.index, e.row};
                          },
                          [](const edit::RemoveRow& e) -> BooksEdit {
                              return edit::InsertRow{e.index, e.row};
                          },
                          [](const edit::ReplaceRow& e) -> BooksEdit {
                              return edit::ReplaceRow{e.index, e.newRow, e.oldRow};
                          },
                          // The same row goes back.
                          [](const edit::MoveRow& e) -> BooksEdit {
                              return edit::MoveRow{e.to, e.from, e.row};
                          },
                          [](const edit::InsertTemplate& e) -> BooksEdit {
                              return edit::RemoveTemplate{e.index, e.name, e.text};
                          },
                          [](const edit::RemoveTemplate& e) -> BooksEdit {
                              return edit::InsertTemplate{e.index, e.name, e.text};
                          },
                          [](const edit::InsertRows& e) -> BooksEdit {
                              return edit::RemoveRows{e.places, e.rows};
                          },
                          [](const edit::RemoveRows& e) -> BooksEdit {
                              return edit::InsertRows{e.places, e.rows};
                          },
                      },
                      edit);
}

QList<BooksEdit> InverseEdits(const QList<BooksEdit>& edits) {
    QList<BooksEdit> inverse;
    inverse.reserve(edits.size());
    for (auto it = edits.crbegin(); it != edits.crend(); ++it) inverse.append(Inverse(*it));
    return inverse;
}

bool CanApply(const Books& books, const BooksEdit& edit) {
    const Journal& journal = books.journal;
    const qsizetype rows = journal.Count();
    const qsizetype templates = books.templateNames.size();
    return std::visit(
        Overloaded{
            [&](const edit::InsertRow& e) { return e.index >= 0 && e.index <= rows; },
            [&](const edit::RemoveRow& e) { return RowIs(journal, e.index, e.row); },
            [&](const edit::ReplaceRow& e) { return RowIs(journal, e.index, e.oldRow); },
            [&](const edit::MoveRow& e) {
                return RowIs(journal, e.from, e.row) && e.to >= 0 && e.to < rows;
            },
            [&](const edit::InsertTemplate& e) {
                return e.index >= 0 && e.index <= templates && TemplatesPaired(books);
            },
            [&](const edit::RemoveTemplate& e) {
                return e.index >= 0 && e.index < templates && TemplatesPaired(books) &&
                       books.templateNames[e.index] == e.name &&
                       books.templateTexts[e.index] == e.text;
            },
            [&](const edit::InsertRows& e) {
                return AscendingPlaces(e.places, e.rows, rows + e.rows.size());
            },
            [&](const edit::RemoveRows& e) {
                if (!AscendingPlaces(e.places, e.rows, rows)) return false;
                for (qsizetype i = 0; i < e.places.size(); ++i)
                    if (journal.At(e.places[i]) != e.rows[i]) return false;
                return true;
            },
        },
        edit);
}

bool ApplyEdit(Books& books, const BooksEdit& edit) {
    if (!CanApply(books, edit)) return false;
    Journal& journal = books.journal;
    std::visit(Overloaded{
                   [&](const edit::InsertRow& e) { journal.Insert(e.index, e.row); },
                   [&](const edit::RemoveRow& e) { journal.RemoveAt(e.index); },
                   [&](const edit::ReplaceRow& e) { journal.Replace(e.index, e.newRow); },
                   [&](const edit::MoveRow& e) {
                       if (e.to == e.from + 1 || e.to == e.from - 1) {
                           journal.Swap(e.from, e.to);
                       } else {
                           journal.RemoveAt(e.from);
                           journal.Insert(e.to, e.row);
                       }
                   },
                   [&](const edit::InsertTemplate& e) {
                       books.templateNames.insert(e.index, e.name);
                       books.templateTexts.insert(e.index, e.text);
                   },
                   [&](const edit::RemoveTemplate& e) {
                       books.templateNames.removeAt(e.index);
                       books.templateTexts.removeAt(e.index);
                   },
                   [&](const edit::InsertRows& e) {
                       InsertAtPlaces(journal, {e.places, e.rows});
                   },
                   [&](const edit::RemoveRows& e) { RemoveBatch(journal, e.places); },
               },
               edit);
    return true;
}

}  // namespace tovmira
