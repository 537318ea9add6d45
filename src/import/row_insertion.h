#pragma once

#include <QList>
#include <QString>

#include "books/journal.h"

namespace tovmira {

// Puts imported rows into the journal in date order, each exactly where posting it
// would put it: after every row of its date, before the first row of a later date,
// rows of one date in the order given. The journal's selected row stays selected.
// On a journal in date order the rows are merged in one pass; a journal out of
// order (only a damaged or hand-made file is) gets them one by one, as posting
// would insert them.
void InsertRowsByDate(Journal& journal, const QList<QString>& rows);

}  // namespace tovmira
