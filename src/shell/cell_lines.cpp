#include "shell/cell_lines.h"

#include <QStringList>

#include "books/journal_row.h"

namespace tovmira {

namespace {

// A row up to its debit account: date, amount and the account's number.
constexpr qsizetype kShortestRowPart = 24;

bool IsRow(QStringView line) {
    return line.size() >= kShortestRowPart && line[10] == u' ' && journal_row::Date(line);
}

bool IsAccountItem(QStringView line) {
    return line.size() > 2 && line[0].isDigit() && line[0].unicode() < 0x80 && line[1].isDigit() &&
           line[1].unicode() < 0x80 && line.contains(QStringLiteral("　　"));
}

}  // namespace

bool HoldsCellLines(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& line : lines.split(u'\n'))
        if (IsRow(line) || IsAccountItem(line)) return true;
    return false;
}

}  // namespace tovmira
