#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tovmira {

// The journal's rows looked up by description, for statement lines no rule covers:
// the most recent posted row with a similar description suggests the other
// account and the tax category. Descriptions are similar when they are the same
// once width, kana, case, digits, blanks and signs are set aside (so that a month
// or a number in them does not count), or when one holds the other and the
// shorter has three characters or more. The journal is indexed once, so that each
// line costs a logarithm of the journal's descriptions, not all of them.
class PastEntries {
public:
    explicit PastEntries(QList<QString> rows);

    struct Suggestion {
        QString account;  // the account item on the other side
        QString taxCode;
        qsizetype row = -1;  // the row it came from
    };
    // For a line of the statement of `statementItem`; out tells money paid out.
    std::optional<Suggestion> For(QStringView description, const QString& statementItem,
                                  bool out) const;

    // The text descriptions are compared by.
    static QString Key(QStringView description);

private:
    std::optional<qsizetype> LatestRow(const QString& key) const;
    // The last row whose key holds `part`; -1 when none does.
    qsizetype LatestHolding(QStringView part) const;

    QList<QString> rows_;
    QHash<QString, qsizetype> latest_;  // key -> the last row with it
    QStringList keys_;
    // Every tail of every key of kShortestPart characters or more, in text order, so
    // that the keys holding a text are one run of it; with the run's latest row
    // found in a tree of maxima (leaves from `leaves_` on).
    struct Tail {
        qint32 key;
        qint32 from;
    };
    std::vector<Tail> tails_;
    std::vector<qsizetype> latestOfTails_;
    size_t leaves_ = 0;
    mutable QHash<QString, std::optional<qsizetype>> found_;
};

}  // namespace tovmira
