#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

#include "books/fixed4.h"

namespace tovmira {

inline constexpr int kSlotCount = 87;

// The values of one entry after the entry panel has checked them.
struct EntryValues {
    QDate date;
    QString amount;       // as typed; commas are dropped
    QString debitItem;    // an account list item (12 characters)
    QString description;  // as typed
    QString creditItem;
    QString taxCode;  // empty when the entry carries no category
};

// One posted entry as a fixed-width line: date 1-10, amount 12-21, debit account
// 23-34, description 36-50, credit account 52-63, the amount again 65-74, the tax
// code from 75. The text is the record: every field is read back by position, and
// a field beyond the end of a short row reads as empty.
namespace journal_row {

inline constexpr qsizetype kLength = 74;

QStringView DateText(QStringView row);
std::optional<QDate> Date(QStringView row);
QStringView AmountText(QStringView row);
Fixed4 Amount(QStringView row);
QStringView DebitAccountText(QStringView row);
QStringView CreditAccountText(QStringView row);
QStringView DebitSlotText(QStringView row);
QStringView CreditSlotText(QStringView row);
// The slot a side of the row adds to: its number read by numeric value, when that
// is a whole number from 0 to 86; no slot otherwise.
std::optional<int> DebitSlot(QStringView row);
std::optional<int> CreditSlot(QStringView row);
QStringView Description(QStringView row);
QStringView RepeatedAmountText(QStringView row);
QStringView TaxCode(QStringView row);

// Whether a line has the shape of a row: the form of a date in 1-10, at least
// kLength characters, and the blanks that end the date, the amount, the debit
// account, the description and the credit account at 11, 22, 35, 51 and 64, so
// that every field is read from where it was written. Only the form of the date
// counts: a row of a damaged day ("2024/02/30") is still a row, which the reports
// leave out of their periods. The slot numbers, the amounts and the tax code are
// not looked at: older files hold other numbers and codes there.
bool HasRowShape(QStringView line);
// Whether columns 1-10 of a line have the form of a date.
bool HasDateForm(QStringView line);

// The slot named by a two-column slot number text, as above.
std::optional<int> SlotFromText(QStringView text);

// Builds the row of an entry whose values have been checked.
QString Build(const EntryValues& entry);

}  // namespace journal_row

}  // namespace tovmira
