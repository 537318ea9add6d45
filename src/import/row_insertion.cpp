#include "import/row_insertion.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "books/journal_row.h"

namespace tovmira {

namespace {

using DatedOrder = std::vector<std::pair<QDate, qsizetype>>;  // date, index in rows

// The places on a journal out of date order: the rows posted one by one into a
// copy, each earlier place moved down by a row put in at or above it. Only for
// rows without a date, which an import never makes.
RowPlaces PlacesOneByOne(const Journal& journal, const QList<QString>& rows,
                         const DatedOrder& order) {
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

constexpr qint64 kNoDayLow = std::numeric_limits<qint64>::min();
constexpr qint64 kNoDayHigh = std::numeric_limits<qint64>::max();

// The journal's days over a range of rows, for finding the nearest row later (or
// earlier) than a day in logarithmic time. A row without a date is neither.
class DayTree {
public:
    DayTree(const std::vector<std::optional<qint64>>& days, bool latest)
        : size_(static_cast<qsizetype>(days.size())), latest_(latest) {
        while (leaves_ < size_) leaves_ *= 2;
        const qint64 none = latest_ ? kNoDayLow : kNoDayHigh;
        tree_.assign(static_cast<size_t>(2 * leaves_), none);
        for (qsizetype i = 0; i < size_; ++i)
            tree_[static_cast<size_t>(leaves_ + i)] = days[static_cast<size_t>(i)].value_or(none);
        for (qsizetype i = leaves_ - 1; i >= 1; --i)
            tree_[static_cast<size_t>(i)] =
                Pick(tree_[static_cast<size_t>(2 * i)], tree_[static_cast<size_t>(2 * i + 1)]);
    }
    // The last row in [from, to] whose day is later (latest tree) or earlier than
    // day; -1 when none is.
    qsizetype Last(qsizetype from, qsizetype to, qint64 day) const {
        return Find(1, 0, leaves_ - 1, from, to, day, false);
    }
    // The first such row in [from, to].
    qsizetype First(qsizetype from, qsizetype to, qint64 day) const {
        return Find(1, 0, leaves_ - 1, from, to, day, true);
    }

private:
    qint64 Pick(qint64 a, qint64 b) const { return latest_ ? std::max(a, b) : std::min(a, b); }
    bool Fits(qint64 value, qint64 day) const { return latest_ ? value > day : value < day; }
    qsizetype Find(qsizetype node, qsizetype low, qsizetype high, qsizetype from, qsizetype to,
                   qint64 day, bool first) const {
        if (high < from || low > to || !Fits(tree_[static_cast<size_t>(node)], day)) return -1;
        if (low == high) return low;
        const qsizetype middle = (low + high) / 2;
        const qsizetype a = first ? Find(2 * node, low, middle, from, to, day, first)
                                  : Find(2 * node + 1, middle + 1, high, from, to, day, first);
        if (a >= 0) return a;
        return first ? Find(2 * node + 1, middle + 1, high, from, to, day, first)
                     : Find(2 * node, low, middle, from, to, day, first);
    }

    qsizetype size_;
    qsizetype leaves_ = 1;
    bool latest_;
    std::vector<qint64> tree_;
};

// The places on a journal out of date order, as posting the rows one by one in
// date order puts them (Journal::InsertPosition), found without posting them.
// Posting a row of day d puts it at the end when d is not before the day of the
// last row. Otherwise it looks upwards from the end: from the last row later than
// d on, until a row earlier than d, and puts the row before the topmost later row
// seen; when no row is later, at the top. The rows put in before it are never
// later than d, so the later rows are the journal's own; a row put in before of a
// day before d stops the look like a row of the journal.
RowPlaces PlacesOutOfOrder(const std::vector<std::optional<qint64>>& days,
                           const QList<QString>& rows, const DatedOrder& order) {
    const auto count = static_cast<qsizetype>(days.size());
    const DayTree later(days, true);
    const DayTree earlier(days, false);
    // gap g: before the journal's row g (g == count: at the end). Rows put in at one
    // gap stand in the order they were put in; rows put in at the top stand before
    // all, the last put in first.
    std::vector<std::pair<qsizetype, qsizetype>> atGap;  // gap, index in rows
    std::vector<qsizetype> atTop;
    std::set<qsizetype> stops;  // gaps holding a row of a day before the current one
    std::vector<qsizetype> ofThisDay;
    std::optional<qint64> currentDay;
    std::optional<qint64> lastAtEnd;
    const std::optional<qint64> lastDay = count > 0 ? days.back() : std::nullopt;
    for (const auto& [date, index] : order) {
        const qint64 day = date.toJulianDay();
        if (currentDay != day) {
            stops.insert(ofThisDay.begin(), ofThisDay.end());
            ofThisDay.clear();
            currentDay = day;
        }
        const std::optional<qint64> last = lastAtEnd ? lastAtEnd : lastDay;
        if (last && day >= *last) {
            atGap.emplace_back(count, index);
            lastAtEnd = day;
            continue;
        }
        const qsizetype latestLater = later.Last(0, count - 1, day);
        if (latestLater < 0) {
            atTop.push_back(index);
            continue;
        }
        qsizetype from = earlier.Last(0, latestLater - 1, day) + 1;
        if (auto stop = stops.upper_bound(latestLater); stop != stops.begin())
            from = std::max(from, *std::prev(stop));
        const qsizetype gap = later.First(from, latestLater, day);
        atGap.emplace_back(gap, index);
        ofThisDay.push_back(gap);
    }
    std::stable_sort(atGap.begin(), atGap.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    RowPlaces result;
    result.places.reserve(static_cast<qsizetype>(order.size()));
    result.rows.reserve(static_cast<qsizetype>(order.size()));
    for (auto top = atTop.rbegin(); top != atTop.rend(); ++top) {
        result.places.append(result.places.size());
        result.rows.append(rows[*top]);
    }
    for (const auto& [gap, index] : atGap) {
        result.places.append(gap + result.places.size());
        result.rows.append(rows[index]);
    }
    return result;
}

}  // namespace

RowPlaces PlaceRowsByDate(const Journal& journal, const QList<QString>& rows) {
    // Dated rows only reach here (they were built by posting's checks); a stable
    // sort keeps the file's order within a day.
    DatedOrder order;
    order.reserve(rows.size());
    bool allDated = true;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const std::optional<QDate> date = journal_row::Date(rows[i]);
        allDated = allDated && date.has_value();
        order.emplace_back(date.value_or(QDate()), i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!allDated) return PlacesOneByOne(journal, rows, order);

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
        if (!date || (previous && *date < *previous)) {
            std::vector<std::optional<qint64>> days;
            days.reserve(static_cast<size_t>(old.size()));
            for (const QString& row : old) {
                const std::optional<QDate> day = journal_row::Date(row);
                days.push_back(day ? std::optional<qint64>(day->toJulianDay()) : std::nullopt);
            }
            return PlacesOutOfOrder(days, rows, order);
        }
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
