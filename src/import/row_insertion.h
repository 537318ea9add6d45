#pragma once

#include <QList>
#include <QString>

#include "books/journal.h"

namespace tovmira {

// Where imported rows go in the journal: each exactly where posting it would put
// it, after every row of its date, before the first row of a later date, rows of
// one date in the order given. `places` are the rows' indexes in the journal with
// them, ascending, and `rows` the texts in that order.
struct RowPlaces {
    QList<qsizetype> places;
    QList<QString> rows;
};

// On a journal in date order the places come from one merging pass; a journal out
// of order (only a damaged or hand-made file is) gets them as posting the rows one
// by one would, found in n log n time.
RowPlaces PlaceRowsByDate(const Journal& journal, const QList<QString>& rows);

// Puts rows in at their places (ascending, each inside the journal with them), in
// one pass; the selection is left to the caller.
void InsertAtPlaces(Journal& journal, const RowPlaces& placed);

// Puts the rows into the journal at PlaceRowsByDate's places, in one pass; the
// journal's selected row stays selected.
void InsertRowsByDate(Journal& journal, const QList<QString>& rows);

// Where the row at `index` stands once rows went in at ascending `places`.
qsizetype IndexAfterInsertion(qsizetype index, const QList<qsizetype>& places);

}  // namespace tovmira
