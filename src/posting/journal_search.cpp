#include "posting/journal_search.h"

#include <QStringMatcher>
#include <vector>

#include "platform/text.h"

namespace tovmira {

QStringList SearchVariants(const QString& keyword) {
    QStringList variants{keyword, ToWide(keyword), ToNarrow(keyword), ToKatakana(keyword),
                         ToHiragana(keyword)};
    variants.removeDuplicates();
    variants.removeAll(QString());
    return variants;
}

std::optional<SearchHit> FindInJournal(const Journal& journal, qsizetype from, qsizetype count,
                                       const QStringList& variants) {
    const qsizetype rows = journal.Count();
    if (rows == 0 || variants.isEmpty()) return std::nullopt;
    // The skip tables are built once for the whole journal.
    std::vector<QStringMatcher> matchers;
    matchers.reserve(variants.size());
    for (const QString& variant : variants) matchers.emplace_back(variant, Qt::CaseSensitive);
    qsizetype index = ((from % rows) + rows) % rows;
    for (qsizetype examined = 1; examined <= count; ++examined) {
        const QString& row = journal.At(index);
        for (const QStringMatcher& matcher : matchers)
            if (matcher.indexIn(row) >= 0) return SearchHit{index, examined};
        if (++index == rows) index = 0;
    }
    return std::nullopt;
}

}  // namespace tovmira
