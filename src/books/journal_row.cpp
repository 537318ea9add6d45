#include "books/journal_row.h"

#include <cmath>

#include "platform/dates.h"
#include "platform/numeric_value.h"
#include "platform/text.h"

namespace tovmira::journal_row {

QStringView DateText(QStringView row) {
    return Columns(row, 1, 10);
}

std::optional<QDate> Date(QStringView row) {
    return ParseStoredDate(DateText(row));
}

QStringView AmountText(QStringView row) {
    return Columns(row, 12, 21);
}

Fixed4 Amount(QStringView row) {
    return Fixed4::FromText(AmountText(row));
}

QStringView DebitAccountText(QStringView row) {
    return Columns(row, 23, 34);
}

QStringView CreditAccountText(QStringView row) {
    return Columns(row, 52, 63);
}

QStringView DebitSlotText(QStringView row) {
    return Columns(row, 23, 24);
}

QStringView CreditSlotText(QStringView row) {
    return Columns(row, 52, 53);
}

std::optional<int> SlotFromText(QStringView text) {
    // Two plain digits are by far the common case.
    if (text.size() == 2 && text[0].isDigit() && text[1].isDigit() && text[0].unicode() < 0x80 &&
        text[1].unicode() < 0x80) {
        const int slot = (text[0].unicode() - u'0') * 10 + (text[1].unicode() - u'0');
        if (slot < kSlotCount) return slot;
        return std::nullopt;
    }
    const double value = NumericValue(text);
    if (value < 0 || value >= kSlotCount || value != std::floor(value)) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> DebitSlot(QStringView row) {
    return SlotFromText(DebitSlotText(row));
}

std::optional<int> CreditSlot(QStringView row) {
    return SlotFromText(CreditSlotText(row));
}

QStringView Description(QStringView row) {
    return Columns(row, 36, 50);
}

QStringView RepeatedAmountText(QStringView row) {
    return Columns(row, 65, 74);
}

QStringView TaxCode(QStringView row) {
    return ColumnsFrom(row, 75);
}

bool HasDateForm(QStringView line) {
    return HasStoredDateForm(DateText(line));
}

bool HasRowShape(QStringView line) {
    if (line.size() < kLength) return false;
    for (const qsizetype blank : {11, 22, 35, 51, 64})
        if (line[blank - 1] != u' ') return false;
    return HasDateForm(line);
}

QString Build(const EntryValues& entry) {
    const QString date = PadOrCut(ToNarrow(FormatDate(entry.date)), 10, u' ');
    // Commas go after narrowing, so that a full-width comma cannot come back as a
    // half-width one inside the row (and later split a CSV field).
    QString amountText = ToNarrow(entry.amount);
    amountText.remove(u',');
    const QString amount = RightAligned10(amountText);
    QString description = entry.description;
    description.replace(u',', u'、').replace(u'，', u'、');
    description = PadOrCut(ToWide(description), 15, kIdeographicSpace);

    QString row;
    row.reserve(kLength + 4);
    row += date;
    row += u' ';
    row += amount;
    row += u' ';
    row += entry.debitItem;
    row += u' ';
    row += description;
    row += u' ';
    row += entry.creditItem;
    row += u' ';
    row += amount;
    row += entry.taxCode;
    return row;
}

}  // namespace tovmira::journal_row
