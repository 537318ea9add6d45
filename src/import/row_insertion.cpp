#include "import/row_insertion.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "books/journal_row.h"

namespace tovmira {

namespace {

// The places on a journal out of date order: the rows posted one by one into a
// copy, each earlier place moved down by a row put in at or above it.
RowPlaces PlacesOneByOne(const Journal& journal, const QList<QString>& rows,
                         const std::vector<std::pair<QDate, qsizetype>>& order) {
    Journal copy = journal;
    std::vector<std::pair<qsizetype, qsizetype>> placed;  // place, index in rows
    placed.reserve(order.size());
    for (const auto& [date, index] : order) {
        const qsizetype position = copy.InsertByDate(rows[index]);
        for (auto& [place, row] : placed)
            if (place >= position) ++place;
        placed.emplace_back(position, index);
    }
    std::sort(placed.begin(), placed.end());
    RowPlaces result;
    for (const auto& [place, index] : placed) {
        result.places.append(place);
        result.rows.append(rows[index]);
    }
    return result;
}

}  // namespace

RowPlaces PlaceRowsByDate(const Journal& journal, const QList<QString>& rows) {
    // Dated rows only reach here (they were built by posting's checks); a stable
    // sort keeps the file's order within a day.
    std::vector<std::pair<QDate, qsizetype>> order;
    order.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        order.emplace_back(journal_row::Date(rows[i]).value_or(QDate()), i);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    // One pass: the journal's dates are read once, for the merge and to find out
    // whether it is in date order at all.
    RowPlaces result;
    result.places.reserve(rows.size());
    result.rows.reserve(rows.size());
    const QList<QString>& old = journal.Rows();
    qsizetype next = 0;
    qsizetype placedOld = 0;
    const auto count = static_cast<qsizetype>(order.size());
    std::optional<QDate> previous;
    for (; placedOld < old.size(); ++placedOld) {
        const std::optional<QDate> date = journal_row::Date(old[placedOld]);
        if (!date || (previous && *date < *previous)) return PlacesOneByOne(journal, rows, order);
        previous = date;
        while (next < count && order[next].first < *date) {
            result.places.append(placedOld + result.places.size());
            result.rows.append(rows[order[next++].second]);
        }
    }
    while (next < count) {
        result.places.append(old.size() + result.places.size());
        result.rows.append(rows[order[next++].second]);
    }
    return result;
}

void InsertAtPlaces(Journal& journal, const RowPlaces& placed) {
    const QList<QString> old = journal.Rows();
    const qsizetype total = old.size() + placed.rows.size();
    journal.Clear();
    journal.Reserve(total);
    qsizetype next = 0;
    qsizetype from = 0;
    for (qsizetype index = 0; index < total; ++index) {
        if (next < placed.places.size() && placed.places[next] == index)
            journal.Append(placed.rows[next++]);
        else
            journal.Append(old[from++]);
    }
}

void InsertRowsByDate(Journal& journal, const QList<QString>& rows) {
    if (rows.isEmpty()) return;
    const RowPlaces placed = PlaceRowsByDate(journal, rows);
    const qsizetype selected = journal.Selected();
    const qsizetype count = journal.Count();
    InsertAtPlaces(journal, placed);
    if (selected >= 0 && selected < count)
        journal.SetSelected(IndexAfterInsertion(selected, placed.places));
}

qsizetype IndexAfterInsertion(qsizetype index, const QList<qsizetype>& places) {
    for (const qsizetype place : places)
        if (place <= index) ++index;
    return index;
}

}  // namespace tovmira
