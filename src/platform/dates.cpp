#include "platform/dates.h"

#include "platform/text.h"

namespace tovmira {

namespace {

// Reads digits at text[pos...]; at least minDigits, at most maxDigits.
bool ReadNumber(QStringView text, qsizetype& pos, int minDigits, int maxDigits, int& value) {
    int count = 0;
    value = 0;
    while (pos < text.size() && count < maxDigits && text[pos] >= u'0' && text[pos] <= u'9') {
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
        ++count;
    }
    return count >= minDigits && (pos >= text.size() || text[pos] < u'0' || text[pos] > u'9');
}

// The year, month and day of a text in the stored form, whatever their values.
bool ReadStoredDateParts(QStringView text, int& year, int& month, int& day) {
    const QStringView core = Trimmed(text);
    qsizetype pos = 0;
    if (!ReadNumber(core, pos, 4, 4, year) || pos >= core.size() || core[pos] != u'/') return false;
    ++pos;
    if (!ReadNumber(core, pos, 1, 2, month) || pos >= core.size() || core[pos] != u'/')
        return false;
    ++pos;
    return ReadNumber(core, pos, 1, 2, day) && pos == core.size();
}

}  // namespace

bool HasStoredDateForm(QStringView text) {
    int year = 0, month = 0, day = 0;
    return ReadStoredDateParts(text, year, month, day);
}

std::optional<QDate> ParseStoredDate(QStringView text) {
    int year = 0, month = 0, day = 0;
    if (!ReadStoredDateParts(text, year, month, day)) return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    return date;
}

QString FormatDate(const QDate& date) {
    if (!date.isValid()) return {};
    QString text(10, Qt::Uninitialized);
    const int y = date.year(), m = date.month(), d = date.day();
    const char16_t digits[] = {char16_t(u'0' + y / 1000 % 10),
                               char16_t(u'0' + y / 100 % 10),
                               char16_t(u'0' + y / 10 % 10),
                               char16_t(u'0' + y % 10),
                               u'/',
                               char16_t(u'0' + m / 10),
                               char16_t(u'0' + m % 10),
                               u'/',
                               char16_t(u'0' + d / 10),
                               char16_t(u'0' + d % 10)};
    for (int i = 0; i < 10; ++i) text[i] = QChar(digits[i]);
    return text;
}

QDate AddDays(const QDate& date, qint64 days) {
    return date.addDays(days);
}

QDate AddMonths(const QDate& date, int months) {
    return date.addMonths(months);
}

}  // namespace tovmira
