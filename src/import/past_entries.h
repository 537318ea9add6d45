#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tovmira {

// The journal's rows looked up by description, for statement lines no rule covers:
// the most recent posted row with a similar description suggests the other
// account and the tax category. Descriptions are similar when they are the same
// once width, kana, case, digits, blanks and signs are set aside (so that a month
// or a number in them does not count), or when one holds the other and the
// shorter has three characters or more.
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

    QList<QString> rows_;
    QHash<QString, qsizetype> latest_;  // key -> the last row with it
    QStringList keys_;
    mutable QHash<QString, std::optional<qsizetype>> found_;
};

}  // namespace tovmira
