#include "import/import_job.h"

#include <utility>

#include "books/tax_categories.h"
#include "platform/text.h"

namespace tovmira {

namespace {

constexpr qsizetype kJournalFields = 6;  // the seventh, the tax code, may be missing
constexpr qsizetype kJournalFieldsWithTax = 7;

bool IsBlankLine(QStringView line) {
    for (QChar c : line)
        if (!IsBlank(c) && c != u',' && c != u'\t') return false;
    return true;
}

}  // namespace

ImportJob::ImportJob(QByteArray bytes, ImportBooks books, TextEncoding encoding)
    : text_(std::move(bytes), encoding), checker_(std::move(books)) {}

ImportJob::ImportJob(QByteArray bytes, ImportBooks books, StatementLayout layout,
                     QList<ImportRule> rules)
    : text_(std::move(bytes), layout.encoding),
      checker_(std::move(books)),
      statement_(std::move(layout)),
      rules_(std::move(rules)) {
    past_ = std::make_unique<PastEntries>(checker_.books().rows);
    if (const std::optional<qsizetype> item = checker_.Account(statement_->account))
        statementItem_ = checker_.books().items[*item];
    else
        statementItem_ = statement_->account;
    ownAccount_ = Trim(statementItem_);
    if (text_.problem().isEmpty())
        mostFields_ = text_.MostCommonFieldCount(statement_->headerLines);
}

void ImportJob::ReadAgain(TextEncoding encoding) {
    text_ = ImportedText(text_.bytes(), encoding);
    lines_.clear();
    keptRefusals_ = refusalsNotKept_ = unreadableLines_ = 0;
    done_ = sawContent_ = false;
    if (statement_) {
        statement_->encoding = encoding;
        mostFields_ =
            text_.problem().isEmpty() ? text_.MostCommonFieldCount(statement_->headerLines) : 0;
    }
}

int ImportJob::Percent() const {
    if (done_ || text_.TotalBytes() == 0) return 100;
    return static_cast<int>(text_.BytesRead() * 100 / text_.TotalBytes());
}

bool ImportJob::Step(qsizetype count) {
    QString text;
    ImportedText::LineProblem problem = ImportedText::LineProblem::None;
    for (qsizetype n = 0; n < count; ++n) {
        if (!text_.NextLine(text, problem)) {
            done_ = true;
            return false;
        }
        if (statement_ && text_.LineNumber() <= statement_->headerLines) continue;
        if (problem == ImportedText::LineProblem::None && IsBlankLine(text)) continue;
        const bool first = !std::exchange(sawContent_, true);
        // The export's heading; a file cut from one without it starts with a row.
        if (!statement_ && first && text.startsWith(QStringLiteral("日付,"))) continue;

        ImportLine line;
        line.number = text_.LineNumber();
        line.editable = statement_.has_value();
        switch (problem) {
            case ImportedText::LineProblem::TooLong:
                line.reason =
                    QStringLiteral("行が長すぎます（%1 KB まで）").arg(kLongestImportLine / 1024);
                break;
            case ImportedText::LineProblem::InvalidBytes:
                ++unreadableLines_;
                line.reason = QStringLiteral("%1 として読めないバイト列があります")
                                  .arg(TextEncodingName(text_.encoding()));
                break;
            case ImportedText::LineProblem::None: {
                const CsvFields csv = SplitCsvLine(text);
                if (statement_)
                    ReadStatementLine(line, csv);
                else
                    ReadJournalLine(line, csv);
                break;
            }
        }
        Keep(std::move(line));
    }
    return true;
}

void ImportJob::Keep(ImportLine line) {
    if (line.status == LineStatus::Refused) {
        // A file of nothing but bad lines must not fill the memory with them: the
        // first ones tell the user what is wrong, the others are counted.
        if (keptRefusals_ >= kKeptRefusals) {
            ++refusalsNotKept_;
            return;
        }
        ++keptRefusals_;
    }
    lines_.append(std::move(line));
}

void ImportJob::ReadJournalLine(ImportLine& line, const CsvFields& csv) {
    const QStringList& f = csv.fields;
    if (csv.badQuotes) {
        line.reason = QStringLiteral("引用符（\"）の対応が正しくありません");
        return;
    }
    // No field of a posted row holds a comma: such a field would not come back as
    // it was written (posting turns a comma in a description into "、").
    if (csv.quotedCommaField > 0) {
        line.reason = QStringLiteral("%1項目目が引用符で囲まれたカンマを含んでいます")
                          .arg(csv.quotedCommaField);
        return;
    }
    if (f.size() < kJournalFields) {
        line.reason = QStringLiteral("項目が足りません（%1項目、%2項目必要）")
                          .arg(f.size())
                          .arg(kJournalFields);
        return;
    }
    if (f.size() > kJournalFieldsWithTax) {
        line.reason = QStringLiteral("項目が多すぎます（%1項目、%2項目まで）")
                          .arg(f.size())
                          .arg(kJournalFieldsWithTax);
        return;
    }
    line.entry = {f[0], f[2], f[4], f[3], f[1], f.value(6)};
    // The row holds one amount for both sides.
    if (Trim(ToNarrow(f[1])) != Trim(ToNarrow(f[5]))) {
        line.reason = QStringLiteral("借方金額と貸方金額が違います");
        return;
    }
    checker_.Check(line);
}

void ImportJob::ReadStatementLine(ImportLine& line, const CsvFields& csv) {
    if (csv.badQuotes) {
        line.reason = QStringLiteral("引用符（\"）の対応が正しくありません");
        return;
    }
    const StatementLine read = tovmira::ReadStatementLine(csv.fields, *statement_, mostFields_);
    if (!read.reason.isEmpty()) {
        line.reason = read.reason;
        return;
    }
    QString other;
    QString taxCode;
    bool byRule = false;
    if (const ImportRule* rule = MatchingRule(rules_, read.description)) {
        byRule = true;
        other = rule->account;
        taxCode = rule->taxCode;
        line.source = QStringLiteral("規則「%1」").arg(rule->contains);
    } else if (const auto suggestion = past_->For(read.description, statementItem_, read.out)) {
        other = Trim(suggestion->account);
        taxCode = suggestion->taxCode;
        line.source =
            QStringLiteral("過去の仕訳 %1").arg(checker_.books().rows[suggestion->row].left(10));
    }
    const QString& own = ownAccount_;
    line.entry = {
        read.date, read.out ? other : own, read.out ? own : other, read.description, read.amount,
        taxCode};
    // A rule without a category leaves it to the books' proposal for the accounts,
    // as posting the line by hand would make it.
    if (byRule && !Trim(other).isEmpty() && Trim(taxCode).isEmpty()) {
        ProposeTaxCategory(line.entry, EntrySide::Debit);
        ProposeTaxCategory(line.entry, EntrySide::Credit);
    }
    checker_.Check(line);
}

void ImportJob::ProposeTaxCategory(ImportEntry& entry, EntrySide side) const {
    const std::optional<qsizetype> item =
        checker_.Account(side == EntrySide::Debit ? entry.debit : entry.credit);
    if (!item) return;  // the check tells the account that is not there
    const int current = TaxCategoryIndex(Trim(entry.taxCode)).value_or(kOutsideTax);
    const int proposed = tovmira::ProposeTaxCategory(side, checker_.books().items[*item],
                                                     checker_.books().taxCategoriesOn, current);
    entry.taxCode = proposed == kOutsideTax ? QString() : TaxCategoryText(proposed);
}

void ImportJob::Edit(qsizetype index, Column column, const QString& text) {
    if (index < 0 || index >= lines_.size() || !lines_[index].editable) return;
    ImportLine& line = lines_[index];
    ImportEntry& entry = line.entry;
    QString* fields[] = {&entry.date,        &entry.debit,  &entry.credit,
                         &entry.description, &entry.amount, &entry.taxCode};
    *fields[static_cast<int>(column)] = text;
    // Setting an account proposes the category as leaving that field in the entry
    // panel does.
    if (column == Column::Debit || column == Column::Credit)
        ProposeTaxCategory(entry, column == Column::Debit ? EntrySide::Debit : EntrySide::Credit);
    checker_.Check(line);
}

ImportJob::Counts ImportJob::Count() const {
    Counts counts;
    counts.refused = refusalsNotKept_;
    for (const ImportLine& line : lines_) {
        switch (line.status) {
            case LineStatus::Ready:
                ++counts.ready;
                break;
            case LineStatus::Duplicate:
                ++counts.duplicates;
                break;
            case LineStatus::Incomplete:
                ++counts.incomplete;
                break;
            case LineStatus::Refused:
                ++counts.refused;
                break;
        }
    }
    return counts;
}

QList<QString> ImportJob::Rows(bool includeDuplicates) const {
    QList<QString> rows;
    for (const ImportLine& line : lines_)
        if (line.status == LineStatus::Ready ||
            (includeDuplicates && line.status == LineStatus::Duplicate))
            rows.append(line.row);
    return rows;
}

QString StatusText(LineStatus status) {
    switch (status) {
        case LineStatus::Ready:
            return QStringLiteral("取込");
        case LineStatus::Duplicate:
            return QStringLiteral("重複");
        case LineStatus::Incomplete:
            return QStringLiteral("要入力");
        case LineStatus::Refused:
            return QStringLiteral("不可");
    }
    return {};
}

QString DescribeLine(const ImportLine& line) {
    QString text = QStringLiteral("%1行目: ").arg(line.number);
    if (line.status == LineStatus::Duplicate)
        return text + QStringLiteral("仕訳帳に同じ行があります（重複）");
    return text + (line.reason.isEmpty() ? StatusText(line.status) : line.reason);
}

}  // namespace tovmira
