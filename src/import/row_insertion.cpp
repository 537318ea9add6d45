#include "import/row_insertion.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "books/journal_row.h"

namespace tovmira {

namespace {

bool InDateOrder(const QList<QString>& rows) {
    std::optional<QDate> previous;
    for (const QString& row : rows) {
        const std::optional<QDate> date = journal_row::Date(row);
        if (!date || (previous && *date < *previous)) return false;
        previous = date;
    }
    return true;
}

}  // namespace

void InsertRowsByDate(Journal& journal, const QList<QString>& rows) {
    if (rows.isEmpty()) return;
    // Dated rows only reach here (they were built by posting's checks); a stable
    // sort keeps the file's order within a day.
    std::vector<std::pair<QDate, qsizetype>> order;
    order.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        order.emplace_back(journal_row::Date(rows[i]).value_or(QDate()), i);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    const qsizetype selected = journal.Selected();
    if (!InDateOrder(journal.Rows())) {
        qsizetype kept = selected;
        for (const auto& [date, index] : order) {
            const qsizetype position = journal.InsertByDate(rows[index]);
            if (kept >= 0 && position <= kept) ++kept;
        }
        journal.SetSelected(kept);
        return;
    }

    const QList<QString> old = journal.Rows();
    QList<QString> merged;
    merged.reserve(old.size() + rows.size());
    qsizetype keptSelected = selected;
    qsizetype next = 0;
    for (qsizetype i = 0; i < old.size(); ++i) {
        const QDate date = *journal_row::Date(old[i]);
        while (next < static_cast<qsizetype>(order.size()) && order[next].first < date)
            merged.append(rows[order[next++].second]);
        if (i == selected) keptSelected = merged.size();
        merged.append(old[i]);
    }
    while (next < static_cast<qsizetype>(order.size())) merged.append(rows[order[next++].second]);

    journal.Clear();
    journal.Reserve(merged.size());
    for (QString& row : merged) journal.Append(std::move(row));
    journal.SetSelected(selected >= 0 && selected < old.size() ? keptSelected : selected);
}

}  // namespace tovmira
