#include "import/past_entries.h"

#include "books/account_names.h"
#include "books/journal_row.h"
#include "platform/text.h"

namespace tovmira {

namespace {

constexpr qsizetype kShortestPart = 3;

}  // namespace

QString PastEntries::Key(QStringView description) {
    // Compared as a row would hold it: fifteen characters, full width.
    const QString folded = FoldedForMatching(PadOrCut(ToWide(description), 15, kIdeographicSpace));
    QString key;
    key.reserve(folded.size());
    for (QChar c : folded)
        if (c.isLetter()) key += c.toUpper();
    return key;
}

PastEntries::PastEntries(QList<QString> rows) : rows_(std::move(rows)) {
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        const QString key = Key(journal_row::Description(rows_[i]));
        if (key.isEmpty()) continue;
        if (!latest_.contains(key)) keys_.append(key);
        latest_.insert(key, i);
    }
}

std::optional<qsizetype> PastEntries::LatestRow(const QString& key) const {
    if (const auto cached = found_.constFind(key); cached != found_.cend()) return *cached;
    std::optional<qsizetype> best;
    if (const auto same = latest_.constFind(key); same != latest_.cend()) best = *same;
    if (!best && key.size() >= kShortestPart) {
        for (const QString& other : keys_) {
            if (other.size() < kShortestPart) continue;
            if (!other.contains(key) && !key.contains(other)) continue;
            const qsizetype row = latest_.value(other);
            if (!best || row > *best) best = row;
        }
    }
    found_.insert(key, best);
    return best;
}

std::optional<PastEntries::Suggestion> PastEntries::For(QStringView description,
                                                        const QString& statementItem,
                                                        bool out) const {
    const QString key = Key(description);
    if (key.isEmpty()) return std::nullopt;
    const std::optional<qsizetype> row = LatestRow(key);
    if (!row) return std::nullopt;
    const QString& text = rows_[*row];
    const QString debit = journal_row::DebitAccountText(text).toString();
    const QString credit = journal_row::CreditAccountText(text).toString();
    // The side that is not the statement's account; on a row of another account,
    // the side money paid out (or in) would meet.
    QString account;
    if (debit == statementItem)
        account = credit;
    else if (credit == statementItem)
        account = debit;
    else
        account = out ? debit : credit;
    return Suggestion{account, Trim(journal_row::TaxCode(text)), *row};
}

}  // namespace tovmira
