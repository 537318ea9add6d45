#include "search/range_search_form.h"

#include "books/journal_row.h"
#include "platform/date_input.h"
#include "platform/text.h"

namespace tovmira {

namespace {

QString Grouped(Fixed4 amount) {
    QString text = amount.ToText();
    const qsizetype start = text.startsWith(u'-') ? 1 : 0;
    qsizetype end = text.indexOf(u'.');
    if (end < 0) end = text.size();
    for (qsizetype at = end - 3; at > start; at -= 3) text.insert(at, u',');
    return text;
}

}  // namespace

RangeSearchRequest ReadRangeSearch(const RangeSearchInputs& inputs, const QDate& today) {
    RangeFilter filter;
    const struct {
        const QString& text;
        std::optional<QDate>& bound;
        const char16_t* name;
    } dates[] = {{inputs.from, filter.from, u"開始日"}, {inputs.to, filter.to, u"終了日"}};
    for (const auto& date : dates) {
        if (Trimmed(date.text).isEmpty()) continue;
        date.bound = ParseDateInput(date.text, today);
        if (!date.bound)
            return {std::nullopt, QStringLiteral("%1が日付ではありません：%2")
                                      .arg(QString::fromUtf16(date.name), date.text)};
    }
    const struct {
        const QString& text;
        std::optional<Fixed4>& bound;
        const char16_t* name;
    } amounts[] = {{inputs.min, filter.min, u"金額の下限"},
                   {inputs.max, filter.max, u"金額の上限"}};
    for (const auto& amount : amounts) {
        if (Trimmed(amount.text).isEmpty()) continue;
        amount.bound = ParseAmountBound(amount.text);
        if (!amount.bound)
            return {std::nullopt, QStringLiteral("%1が数値ではありません：%2")
                                      .arg(QString::fromUtf16(amount.name), amount.text)};
    }
    if (inputs.account >= 0) filter.account = inputs.account;
    filter.text = inputs.text;
    return {filter, {}};
}

QString RangeSearchSummary(const RangeSearchResult& result, bool withAccount) {
    QString summary = QStringLiteral("該当 %1 件　金額合計 %2")
                          .arg(QString::number(result.rows.size()), Grouped(result.total));
    if (withAccount)
        summary += QStringLiteral("　（借方 %1　貸方 %2）")
                       .arg(Grouped(result.debitTotal), Grouped(result.creditTotal));
    return summary;
}

RangeSearchDateExamples DateExamplesOf(const Journal& journal, const QDate& today) {
    QDate month = today;
    for (qsizetype i = 0; i < journal.Count(); ++i)
        if (const std::optional<QDate> date = journal_row::Date(journal.At(i))) {
            month = *date;
            break;
        }
    const QDate first(month.year(), month.month(), 1);
    const QDate last(month.year(), month.month(), month.daysInMonth());
    const auto text = [](const QDate& date) {
        return QStringLiteral("%1/%2/%3").arg(date.year()).arg(date.month()).arg(date.day());
    };
    return {text(first), text(last)};
}

}  // namespace tovmira
