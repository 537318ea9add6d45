#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "import/csv_text.h"
#include "import/import_line.h"

namespace tovmira {

// How the lines of one bank's or card company's statement are laid out. Columns
// count from 1; 0 means the statement has no such column. A statement gives the
// amount either in two columns (paid out, paid in) or in one signed column.
struct StatementLayout {
    QString name;
    QString account;  // the statement's own account, such as 01普通預金
    TextEncoding encoding = TextEncoding::Automatic;
    int headerLines = 0;  // lines before the first entry
    int dateColumn = 1;
    int descriptionColumn = 2;
    int outColumn = 0;
    int inColumn = 0;
    int amountColumn = 0;
    // For the signed column: true when a positive amount is money paid out (a card
    // statement's charges), false when it is money paid in (a bank's deposits).
    bool positiveIsOut = false;

    friend bool operator==(const StatementLayout&, const StatementLayout&) = default;
};

// Why a layout cannot be used; empty when it can.
QString LayoutProblem(const StatementLayout& layout);

// A rule: a statement line whose description contains the text (in either width,
// hiragana or katakana, small kana or large, either case) has the other account and
// the tax category; without a category, the books propose one for the accounts.
struct ImportRule {
    QString contains;
    QString account;
    QString taxCode;

    friend bool operator==(const ImportRule&, const ImportRule&) = default;
};

// The first rule whose text the description contains; none when no rule does.
const ImportRule* MatchingRule(const QList<ImportRule>& rules, QStringView description);

// What one statement line says: its date, description and amount (without sign),
// and whether the money went out of the statement's account. The reason is set
// when the line does not have the columns the layout names.
struct StatementLine {
    QString date;
    QString description;
    QString amount;
    bool out = false;
    QString reason;
};
// mostFields is how many fields the statement's lines have (see
// ImportedText::MostCommonFieldCount): a line with more is refused; 0 checks none.
StatementLine ReadStatementLine(const QStringList& fields, const StatementLayout& layout,
                                qsizetype mostFields = 0);

// An amount as statements write it (1,234 / ￥1,234 / 1,234円 / -1,234 / 1,234- /
// △1,234 / ▲1,234 / (1,234)) in the plain decimal text a row holds; the sign goes to
// negative. Commas must group the digits by three. A text that is not such an
// amount (1E+09, 12.5, 1,2) is given back as it stands, for the amount check to
// refuse.
QString StatementAmount(QStringView text, bool& negative);

}  // namespace tovmira
