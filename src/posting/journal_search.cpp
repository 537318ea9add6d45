#include "posting/journal_search.h"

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
    qsizetype index = ((from % rows) + rows) % rows;
    for (qsizetype examined = 1; examined <= count; ++examined) {
        const QString& row = journal.At(index);
        for (const QString& variant : variants)
            if (row.contains(variant)) return SearchHit{index, examined};
        if (++index == rows) index = 0;
    }
    return std::nullopt;
}

}  // namespace tovmira
