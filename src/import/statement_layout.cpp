#include "import/statement_layout.h"

#include <algorithm>

#include "books/account_names.h"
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
    QString plain = Trim(ToNarrow(text));
    negative = false;
    if (plain.startsWith(u'△') || plain.startsWith(u'▲')) {
        negative = true;
        plain.remove(0, 1);
    }
    plain.remove(u',');
    plain.remove(u'\\');
    plain.remove(QChar(0x00A5));  // ¥
    plain.remove(u'￥');
    plain.remove(u'円');
    plain = Trim(plain);
    if (plain.startsWith(u'-') || plain.startsWith(u'+')) {
        negative = negative != (plain[0] == u'-');
        plain.remove(0, 1);
    }
    if (plain.startsWith(u'(') && plain.endsWith(u')')) {
        negative = !negative;
        plain = plain.mid(1, plain.size() - 2);
    }
    return plain;
}

StatementLine ReadStatementLine(const QStringList& fields, const StatementLayout& layout) {
    StatementLine line;
    const int needed = std::max({layout.dateColumn, layout.descriptionColumn, layout.outColumn,
                                 layout.inColumn, layout.amountColumn});
    if (fields.size() < needed) {
        line.reason =
            QStringLiteral("項目が足りません（%1項目、%2項目必要）").arg(fields.size()).arg(needed);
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
