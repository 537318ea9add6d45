#include "import/statement_layout.h"

#include <algorithm>

#include "books/account_names.h"
#include "import/row_check.h"
#include "platform/text.h"

namespace tovmira {

QString LayoutProblem(const StatementLayout& layout) {
    if (Trim(layout.name).isEmpty()) return QStringLiteral("レイアウトの名前がありません");
    if (Trim(layout.account).isEmpty()) return QStringLiteral("明細の勘定科目がありません");
    if (layout.dateColumn < 1) return QStringLiteral("日付の列がありません");
    if (layout.descriptionColumn < 1) return QStringLiteral("摘要の列がありません");
    const bool twoColumns = layout.outColumn > 0 || layout.inColumn > 0;
    if (!twoColumns && layout.amountColumn < 1)
        return QStringLiteral("金額の列（出金・入金、または符号付きの金額）がありません");
    if (twoColumns && layout.amountColumn > 0)
        return QStringLiteral(
            "出金・入金の列と符号付きの金額の列は、どちらか一方だけにしてください");
    if (layout.headerLines < 0) return QStringLiteral("読み飛ばす行数が負です");
    return {};
}

const ImportRule* MatchingRule(const QList<ImportRule>& rules, QStringView description) {
    const QString folded = FoldedForMatching(description);
    for (const ImportRule& rule : rules) {
        const QString key = FoldedForMatching(rule.contains);
        if (!key.isEmpty() && folded.contains(key, Qt::CaseInsensitive)) return &rule;
    }
    return nullptr;
}

QString StatementAmount(QStringView text, bool& negative) {
    const QString given = Trim(ToNarrow(text));
    QString plain = given;
    negative = false;
    auto flip = [&negative] { negative = !negative; };
    if (plain.startsWith(u'△') || plain.startsWith(u'▲')) {
        flip();
        plain.remove(0, 1);
    } else if (plain.startsWith(u'-') || plain.startsWith(u'+')) {
        if (plain[0] == u'-') flip();
        plain.remove(0, 1);
    } else if (plain.endsWith(u'-')) {
        flip();  // 12,000- as some banks write money paid out
        plain.chop(1);
    } else if (plain.startsWith(u'(') && plain.endsWith(u')')) {
        flip();
        plain = plain.mid(1, plain.size() - 2);
    }
    plain = Trim(plain);
    for (const QChar mark : {QChar(u'\\'), QChar(0x00A5), QChar(u'￥')})
        if (plain.startsWith(mark)) plain = Trim(QStringView(plain).mid(1));
    if (plain.endsWith(u'円')) plain = Trim(QStringView(plain).chopped(1));
    // Nothing but the digits may be left: a text such as 1E+09 or 12.5 is not read as
    // its first digits but given back whole, for the amount check to refuse.
    if (!IsGroupedDigits(plain)) {
        negative = false;
        return given;
    }
    plain.remove(u',');
    return plain;
}

StatementLine ReadStatementLine(const QStringList& fields, const StatementLayout& layout,
                                qsizetype mostFields) {
    StatementLine line;
    const int needed = std::max({layout.dateColumn, layout.descriptionColumn, layout.outColumn,
                                 layout.inColumn, layout.amountColumn});
    if (fields.size() < needed) {
        line.reason =
            QStringLiteral("項目が足りません（%1項目、%2項目必要）").arg(fields.size()).arg(needed);
        return line;
    }
    // A field more than the statement's lines have is most often an amount with a
    // comma outside quotes (12,000 read as 12 and 000): no field can be trusted.
    if (const qsizetype filled = FilledFieldCount(fields);
        mostFields >= needed && filled > mostFields) {
        line.reason = QStringLiteral("項目が多すぎます（%1項目、ほかの行は%2項目）")
                          .arg(filled)
                          .arg(mostFields);
        return line;
    }
    auto field = [&fields](int column) { return column > 0 ? fields[column - 1] : QString(); };
    line.date = Trim(field(layout.dateColumn));
    line.description = Trim(field(layout.descriptionColumn));
    bool negative = false;
    if (layout.amountColumn > 0) {
        line.amount = StatementAmount(field(layout.amountColumn), negative);
        line.out = negative != layout.positiveIsOut;
        return line;
    }
    const QString out = StatementAmount(field(layout.outColumn), negative);
    const bool outNegative = negative;
    const QString in = StatementAmount(field(layout.inColumn), negative);
    // A statement fills one of the two; a zero in the other counts as empty.
    const bool hasOut = !out.isEmpty() && out != u"0";
    if (hasOut || in.isEmpty() || in == u"0") {
        line.amount = out;
        line.out = !outNegative;
    } else {
        line.amount = in;
        line.out = negative;
    }
    return line;
}

}  // namespace tovmira
