#include "import/past_entries.h"

#include <algorithm>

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
    for (qsizetype k = 0; k < keys_.size(); ++k)
        for (qsizetype from = 0; keys_[k].size() - from >= kShortestPart; ++from)
            tails_.push_back({static_cast<qint32>(k), static_cast<qint32>(from)});
    std::sort(tails_.begin(), tails_.end(), [this](const Tail& a, const Tail& b) {
        return QStringView(keys_[a.key]).mid(a.from) < QStringView(keys_[b.key]).mid(b.from);
    });
    leaves_ = tails_.size();
    latestOfTails_.assign(2 * leaves_, -1);
    for (size_t i = 0; i < leaves_; ++i)
        latestOfTails_[leaves_ + i] = latest_.value(keys_[tails_[i].key]);
    for (size_t i = leaves_ - 1; i >= 1 && i < leaves_; --i)
        latestOfTails_[i] = std::max(latestOfTails_[2 * i], latestOfTails_[2 * i + 1]);
}

qsizetype PastEntries::LatestHolding(QStringView part) const {
    // The tails starting with `part` are one run of the sorted tails.
    const auto tailText = [this](const Tail& tail) {
        return QStringView(keys_[tail.key]).mid(tail.from);
    };
    const auto first =
        std::lower_bound(tails_.begin(), tails_.end(), part,
                         [&](const Tail& tail, QStringView text) { return tailText(tail) < text; });
    const auto end =
        std::upper_bound(first, tails_.end(), part, [&](QStringView text, const Tail& tail) {
            return text < tailText(tail).left(text.size());
        });
    qsizetype best = -1;
    for (size_t low = static_cast<size_t>(first - tails_.begin()) + leaves_,
                high = static_cast<size_t>(end - tails_.begin()) + leaves_;
         low < high; low /= 2, high /= 2) {
        if (low & 1) best = std::max(best, latestOfTails_[low++]);
        if (high & 1) best = std::max(best, latestOfTails_[--high]);
    }
    return best;
}

std::optional<qsizetype> PastEntries::LatestRow(const QString& key) const {
    if (const auto cached = found_.constFind(key); cached != found_.cend()) return *cached;
    std::optional<qsizetype> best;
    if (const auto same = latest_.constFind(key); same != latest_.cend()) best = *same;
    if (!best && key.size() >= kShortestPart) {
        // A longer key holding this one.
        if (const qsizetype row = LatestHolding(key); row >= 0) best = row;
        // A key of kShortestPart characters or more inside this one (a key is never
        // longer than a row's description).
        for (qsizetype from = 0; from + kShortestPart <= key.size(); ++from)
            for (qsizetype length = kShortestPart; from + length <= key.size(); ++length)
                if (const auto part =
                        latest_.constFind(QStringView(key).mid(from, length).toString());
                    part != latest_.cend() && (!best || *part > *best))
                    best = *part;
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
