#pragma once

#include <QStringList>
#include <optional>

#include "books/journal.h"

namespace tovmira {

// The texts a search looks for: the keyword as typed, widened, narrowed, in
// katakana and in hiragana; each different text once.
QStringList SearchVariants(const QString& keyword);

// The first row at or after `from`, going no further than `count` rows in all and
// wrapping from the last row to the first, that contains one of the variants
// (exact characters, case sensitive). Returns the row and how many rows were
// examined up to and including it.
struct SearchHit {
    qsizetype row;
    qsizetype examined;
};
std::optional<SearchHit> FindInJournal(const Journal& journal, qsizetype from, qsizetype count,
                                       const QStringList& variants);

}  // namespace tovmira
