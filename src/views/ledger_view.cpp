#include "views/ledger_view.h"

#include <cmath>

#include "books/fixed4.h"
#include "books/journal_row.h"
#include "platform/numeric_value.h"
#include "platform/text.h"

namespace tovmira {

namespace {

constexpr qsizetype kFieldWidth = 10;

QString OpeningLine(Fixed4 opening) {
    QString line;
    line.reserve(72);
    line += QString(14, u' ');
    line += QString(10, kIdeographicSpace);
    line += u"前期より繰越";
    line += QString(9, kIdeographicSpace);
    line += QString(23, u' ');
    line += RightAligned10(opening.ToText());
    return line;
}

// Writes an entry line into a buffer of its final length, field by field. A field
// taken from a short, damaged row is padded with spaces to its width, so every
// column, the journal position above all, stays where the readers look for it.
class LineWriter {
public:
    explicit LineWriter(QChar* out) : out_(out) {}

    void Field(QStringView text, qsizetype width) {
        const qsizetype n = std::min(text.size(), width);
        for (qsizetype i = 0; i < n; ++i) *out_++ = text[i];
        for (qsizetype i = n; i < width; ++i) *out_++ = u' ';
    }
    void Text(QStringView text) { Field(text, text.size()); }
    // Ten spaces in front of the text and the last ten characters kept.
    void RightAligned(QStringView text) {
        if (text.size() >= kFieldWidth) {
            Text(text.right(kFieldWidth));
        } else {
            Field({}, kFieldWidth - text.size());
            Text(text);
        }
    }
    void Number(qsizetype value) {
        char16_t digits[24];
        qsizetype n = 0;
        do {
            digits[n++] = char16_t(u'0' + value % 10);
            value /= 10;
        } while (value > 0);
        char16_t text[24];
        for (qsizetype i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
        RightAligned(QStringView(text, n));
    }

private:
    QChar* out_;
};

QString EntryLine(QStringView row, qsizetype index, bool debitSide, Fixed4 balance) {
    static constexpr QStringView kZeroColumn = u"         0 ";
    const QStringView taxCode = journal_row::TaxCode(row);
    QString line(ledger_line::kEntryLength + taxCode.size(), Qt::Uninitialized);
    LineWriter out(line.data());
    out.Field(Columns(row, 1, 11), 11);
    out.Field(debitSide ? Columns(row, 52, 64) : Columns(row, 23, 35), 13);
    out.Field(Columns(row, 36, 51), 16);
    const QStringView amount = journal_row::AmountText(row);
    if (debitSide) {
        out.Field(amount, 10);
        out.Text(u" ");
        out.Text(kZeroColumn);
    } else {
        out.Text(kZeroColumn);
        out.Field(amount, 10);
        out.Text(u" ");
    }
    out.RightAligned(balance.ToText());
    out.Text(u"  ");
    out.Number(index + 1);
    out.Text(taxCode);
    return line;
}

}  // namespace

int LedgerSlotOfItem(QStringView item) {
    double value = NumericValue(Columns(item, 1, 2));
    if (value < 0) value = 0;
    if (value >= kSlotCount || value != std::floor(value)) return -1;
    return static_cast<int>(value);
}

void ForEachLedgerLine(const AccountChart& chart, const Journal& journal, int slot,
                       const std::function<void(QString&&)>& take) {
    if (slot < 0 || slot >= kSlotCount) {
        take(OpeningLine(Fixed4()));
        return;
    }
    Fixed4 balance = Fixed4::FromText(chart.accounts[slot].opening);
    take(OpeningLine(balance));
    const bool debitNature = IsDebitNature(slot);
    const QList<QString>& rows = journal.Rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString& row = rows[i];
        // The credit test comes second and wins when both sides name the slot.
        bool debitSide = false;
        if (journal_row::CreditSlot(row) != slot) {
            if (journal_row::DebitSlot(row) != slot) continue;
            debitSide = true;
        }
        const Fixed4 amount = journal_row::Amount(row);
        if (debitSide == debitNature)
            balance += amount;
        else
            balance -= amount;
        take(EntryLine(row, i, debitSide, balance));
    }
}

QStringList BuildLedgerView(const AccountChart& chart, const Journal& journal, int slot) {
    QStringList lines;
    ForEachLedgerLine(chart, journal, slot,
                      [&lines](QString&& line) { lines.append(std::move(line)); });
    return lines;
}

std::optional<qsizetype> JournalRowOfLedgerLine(const QStringList& ledger, qsizetype selectedLine,
                                                qsizetype journalCount) {
    if (selectedLine <= 0 || selectedLine >= ledger.size()) return std::nullopt;
    const double position = NumericValue(Columns(ledger[selectedLine], 75, 84));
    if (position != std::floor(position) || position < 1 || position > double(journalCount))
        return std::nullopt;
    return static_cast<qsizetype>(position) - 1;
}

}  // namespace tovmira
