#include "import/row_check.h"

#include "books/account_names.h"
#include "books/journal_row.h"
#include "books/tax_categories.h"
#include "platform/date_input.h"
#include "platform/text.h"
#include "posting/entry_checks.h"

namespace tovmira {

namespace {

bool IsAsciiDigits(QStringView text) {
    if (text.isEmpty() || text.size() > 2) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool AllDigits(QStringView text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The first character of the text that no field of the entry panel can hold:
// the control characters (TAB too, which moves between fields there). Line breaks
// are taken out of every field as posting takes them out.
std::optional<QChar> ControlCharacter(QStringView text) {
    for (QChar c : text)
        if (c.category() == QChar::Other_Control && c != u'\r' && c != u'\n') return c;
    return std::nullopt;
}

void Refuse(ImportLine& line, const QString& reason) {
    line.status = LineStatus::Refused;
    line.reason = reason;
    line.row.clear();
}

}  // namespace

bool IsGroupedDigits(QStringView text) {
    const qsizetype first = text.indexOf(u',');
    if (first < 0) return AllDigits(text);
    if (first == 0 || first > 3 || !AllDigits(text.left(first))) return false;
    for (qsizetype i = first; i < text.size(); i += 4)
        if (text[i] != u',' || i + 4 > text.size() || !AllDigits(text.mid(i + 1, 3))) return false;
    return true;
}

bool IsWholeAmount(QStringView text) {
    if (text.startsWith(u'-') || text.startsWith(u'+')) text = text.mid(1);
    return IsGroupedDigits(text);
}

bool IsPlainDecimalAmount(QStringView text) {
    if (text.startsWith(u'-') || text.startsWith(u'+')) text = text.mid(1);
    const qsizetype point = text.indexOf(u'.');
    if (point < 0) return !text.isEmpty() && AllDigits(text);
    // The books keep four places after the point; more would be cut off unseen.
    const QStringView fraction = text.mid(point + 1);
    return point > 0 && AllDigits(text.left(point)) && !fraction.isEmpty() &&
           fraction.size() <= 4 && AllDigits(fraction);
}

std::optional<QDate> ImportDate(QStringView text, const QDate& today) {
    const std::optional<QDate> date = ParseDateInput(text, today);
    // A month and day alone take the year of today: read with another today, such a
    // text gives another date.
    if (!date || ParseDateInput(text, today.addYears(1)) != date) return std::nullopt;
    return date;
}

RowChecker::RowChecker(ImportBooks books) : books_(std::move(books)) {
    for (qsizetype i = 0; i < books_.items.size(); ++i)
        trimmedItems_.insert(Trim(books_.items[i]), i);
    existing_.reserve(books_.rows.size());
    for (const QString& row : books_.rows) existing_.insert(row);
}

std::optional<qsizetype> RowChecker::Account(QStringView text) const {
    const QString trimmed = Trim(text);
    if (trimmed.isEmpty()) return std::nullopt;
    if (const auto found = trimmedItems_.constFind(trimmed); found != trimmedItems_.cend())
        return *found;
    const QString narrow = ToNarrow(trimmed);
    QStringView number = QStringView(narrow).left(2);
    // One digit before a name is a number too ("1普通預金" is not, "01普通預金" is).
    if (number.size() == 2 && number[0].isDigit() && !number[1].isDigit()) number = number.left(1);
    if (!IsAsciiDigits(number) || (number.size() == 1 && narrow.size() > 1))
        return ItemNamedBy(trimmed, books_.items, books_.chart);
    // A number, alone or with the start of its account's name: the blanks and the
    // tax mark an item's name may carry need not be typed.
    const QString name = ToWide(QStringView(trimmed).mid(number.size())).remove(kIdeographicSpace);
    const int slot = number.toInt();
    // The last item with the number, as an account list finds it.
    for (qsizetype i = books_.items.size() - 1; i >= 0; --i) {
        if (Columns(books_.items[i], 1, 2).toInt() != slot) continue;
        if (ColumnsFrom(books_.items[i], 3).toString().remove(kIdeographicSpace).startsWith(name))
            return i;
        return std::nullopt;
    }
    return std::nullopt;
}

void RowChecker::Check(ImportLine& line) const {
    ImportEntry entry = line.entry;
    line.reason.clear();
    // Written raw into the data file, such a character would end up in every
    // listing and export of the row.
    if (const std::optional<QChar> control = ControlCharacter(entry.description))
        return Refuse(
            line,
            QStringLiteral("摘要に制御文字（U+%1）があります")
                .arg(QString::number(control->unicode(), 16).toUpper().rightJustified(4, u'0')));
    for (QString* field : {&entry.date, &entry.debit, &entry.credit, &entry.description,
                           &entry.amount, &entry.taxCode})
        RemoveLineBreaks(*field);

    // A statement line may still lack its other account; the checks that choosing
    // one would not mend are told first.
    const bool accountMissing = Trim(entry.debit).isEmpty() || Trim(entry.credit).isEmpty();
    if (accountMissing && !line.editable) return Refuse(line, QStringLiteral("勘定科目が空です"));
    if (!accountMissing) {
        const std::optional<qsizetype> debit = Account(entry.debit);
        if (!debit)
            return Refuse(line,
                          QStringLiteral("勘定科目「%1」がありません").arg(Trim(entry.debit)));
        const std::optional<qsizetype> credit = Account(entry.credit);
        if (!credit)
            return Refuse(line,
                          QStringLiteral("勘定科目「%1」がありません").arg(Trim(entry.credit)));
        if (*debit == *credit) return Refuse(line, EntryProblemText(EntryProblem::SameAccounts));
    }

    // Digits in full width are taken as the digits they are, as posting takes them.
    const QString amount = Trim(ToNarrow(entry.amount));
    // A whole number and nothing else: 1e9, 12.5 or 12000- read as their first digits
    // would book another amount than the file's. A journal CSV holds the amounts as
    // the export writes them, fractions of a yen included (200.5); a statement's
    // yen amounts are whole.
    const bool readable = IsWholeAmount(amount) || (!line.editable && IsPlainDecimalAmount(amount));
    if (!amount.isEmpty() && !readable)
        return Refuse(line, QStringLiteral("金額「%1」は整数ではありません").arg(amount));
    if (const EntryProblem problem = CheckAmount(amount); problem != EntryProblem::None)
        return Refuse(line, EntryProblemText(problem));
    const std::optional<QDate> date = ImportDate(entry.date, books_.today);
    if (!date) return Refuse(line, EntryProblemText(EntryProblem::BadDate));

    QString taxCode;
    if (const QString code = Trim(entry.taxCode); !code.isEmpty()) {
        const std::optional<int> index = TaxCategoryIndex(code);
        // The first entry of the list means no category, with or without its space.
        if (!index && code != u"外")
            return Refuse(line, QStringLiteral("消費税区分「%1」がありません").arg(code));
        if (index) taxCode = TaxCodeToStore(true, *index);
    }

    if (accountMissing) {
        line.status = LineStatus::Incomplete;
        line.reason = QStringLiteral("相手科目を選んでください");
        line.row.clear();
        return;
    }
    line.row = journal_row::Build({*date, amount, books_.items[*Account(entry.debit)],
                                   NormalisedDescription(entry.description),
                                   books_.items[*Account(entry.credit)], taxCode});
    line.status = existing_.contains(line.row) ? LineStatus::Duplicate : LineStatus::Ready;
}

}  // namespace tovmira
