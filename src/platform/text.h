#pragma once

#include <QString>
#include <QStringView>

namespace tovmira {

inline constexpr QChar kIdeographicSpace = QChar(0x3000);

// A blank is the half-width space or the ideographic space.
inline bool IsBlank(QChar c) {
    return c == QChar(0x20) || c == kIdeographicSpace;
}

QString Trim(QStringView text);
// The same as a view into text, without a copy.
QStringView Trimmed(QStringView text);
QString TrimLeft(QStringView text);
QString TrimRight(QStringView text);

// Characters first..last (1-based, inclusive) of a fixed-width line; the part
// beyond the end of a short line is simply missing, so a field past the end is empty.
QStringView Columns(QStringView line, qsizetype first, qsizetype last);
// Everything from column first on.
QStringView ColumnsFrom(QStringView line, qsizetype first);

// ASCII printable -> full-width forms (space -> U+3000), half-width katakana ->
// katakana, folding a following voiced or semi-voiced mark into one character.
QString ToWide(QStringView text);
// The reverse: full-width ASCII forms and U+3000 -> ASCII, katakana -> half-width
// katakana (a voiced katakana becomes two half-width characters).
QString ToNarrow(QStringView text);
QString ToKatakana(QStringView text);
QString ToHiragana(QStringView text);

// Appends `width` copies of pad and keeps the first `width` characters.
QString PadOrCut(QStringView text, qsizetype width, QChar pad);
// The width of a text in half-width cells of a fixed-pitch face: ASCII and
// half-width katakana take one cell, every other character two.
int TextCells(QStringView text);
// The text with spaces after it (PadCellsAfter) or before it (PadCellsBefore) up to
// `cells` half-width cells; a wider text is left as it is.
QString PadCellsAfter(const QString& text, int cells);
QString PadCellsBefore(const QString& text, int cells);
// Ten spaces in front, the last ten characters kept.
QString RightAligned10(QStringView text);

}  // namespace tovmira
