#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "books/account_chart.h"

namespace tovmira {

// Finding an account by its name: the typed text is a part of the name, written in
// either width, in hiragana or katakana, in either case of Latin letters. Only listed, visible,
// named accounts are found; the slot number is no part of the name.

// One spelling for every width and kana form, for finding a text inside another
// whichever way either was typed: trimmed, full width, katakana, small kana as
// large ones (a bank's ﾄｳｷﾖｳ is a person's トウキョウ). Latin letters keep their
// case; compare them case-insensitively.
QString FoldedForMatching(QStringView text);

// Whether an account field's text is read as a number (its first two characters
// hold a digit, in either width); such a text names its account by number, never
// by name.
bool NamesAccountByNumber(QStringView text);

// The text with full-width digits (０-９) as ASCII ones, so that "６１" is read as
// the number it shows.
QString WithAsciiDigits(QStringView text);

// The items, in list order, whose account name contains the typed text. An empty
// text (blanks only) or one read as a number matches none.
QList<qsizetype> ItemsMatchingName(QStringView typed, const QStringList& items,
                                   const AccountChart& chart);

// The one item the typed text names: the only name equal to it, else the only name
// containing it; none when no name or several do.
std::optional<qsizetype> ItemNamedBy(QStringView typed, const QStringList& items,
                                     const AccountChart& chart);

}  // namespace tovmira
