#include "platform/date_input.h"

#include <QList>
#include <QString>

#include "platform/text.h"

namespace tovmira {

namespace {

struct Era {
    QStringView kanji;
    char16_t letter;
    int firstYear;  // the Gregorian year of the era's first year
};

constexpr Era kEras[] = {
    {u"令和", u'R', 2019},
    {u"平成", u'H', 1989},
    {u"昭和", u'S', 1926},
};

// Splits "yyyy?m?d" style text into its numbers; every run of non-digits is one
// separator. Returns nothing when a separator is not one of the accepted ones.
std::optional<QList<int>> Numbers(QStringView text) {
    QList<int> numbers;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isDigit() && text[i].unicode() < 0x80) {
            int value = 0;
            int digits = 0;
            while (i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80) {
                if (++digits > 8) return std::nullopt;
                value = value * 10 + (text[i].unicode() - u'0');
                ++i;
            }
            numbers.append(value);
        } else {
            const QChar c = text[i];
            const bool separator =
                c == u'/' || c == u'-' || c == u'.' || c == u'年' || c == u'月' || c == u'日';
            if (!separator || numbers.isEmpty()) return std::nullopt;
            ++i;
        }
    }
    return numbers;
}

std::optional<QDate> Valid(int year, int month, int day) {
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1000 || year > 9999) return std::nullopt;
    return date;
}

}  // namespace

std::optional<QDate> ParseDateInput(QStringView input, const QDate& today) {
    QString text = Trim(ToNarrow(input));
    if (text.isEmpty()) return std::nullopt;
    // A trailing 日 is a plain end, not a separator before another number.
    if (text.endsWith(u'日')) text.chop(1);

    int eraYear = 0;
    for (const Era& era : kEras) {
        if (text.startsWith(era.kanji)) {
            text = text.mid(era.kanji.size());
        } else if (text.size() > 1 && text[0].toUpper() == QChar(era.letter) && text[1].isDigit()) {
            text = text.mid(1);
        } else {
            continue;
        }
        eraYear = era.firstYear - 1;
        if (text.startsWith(u'元')) text.replace(0, 1, QStringLiteral("1"));
        break;
    }

    const std::optional<QList<int>> numbers = Numbers(text);
    if (!numbers) return std::nullopt;
    const QList<int>& n = *numbers;
    if (eraYear > 0) {
        if (n.size() != 3 || n[0] < 1) return std::nullopt;
        return Valid(eraYear + n[0], n[1], n[2]);
    }
    if (n.size() == 3) {
        // Three numbers need a four-digit year first, then a separator.
        const bool fourDigitYear = text.size() > 4 && text[0].isDigit() && text[1].isDigit() &&
                                   text[2].isDigit() && text[3].isDigit() && !text[4].isDigit();
        if (!fourDigitYear) return std::nullopt;
        return Valid(n[0], n[1], n[2]);
    }
    if (n.size() == 2) return Valid(today.year(), n[0], n[1]);
    if (n.size() == 1 && text.size() == 8) return Valid(n[0] / 10000, n[0] / 100 % 100, n[0] % 100);
    return std::nullopt;
}

}  // namespace tovmira
