#include "yearend/chart_conversion.h"

#include "books/journal_row.h"
#include "platform/numeric_value.h"

namespace tovmira {

namespace {

// The slot numbers are read by their numeric value, so a damaged row with a
// number beyond the chart refuses the conversion too.
bool PostsAbove81(const QString& row) {
    return NumericValue(journal_row::DebitSlotText(row)) > 81 ||
           NumericValue(journal_row::CreditSlotText(row)) > 81;
}

}  // namespace

BusinessType ConvertedType(BusinessType type) {
    if (type == kCorporate) return kIndividual;
    if (type == kIndividual) return kCorporate;
    return type;
}

ConversionRefusal CheckConversion(const Books& books) {
    if (books.businessType == kNonProfit) return ConversionRefusal::NonProfit;
    if (books.businessType != kCorporate) return ConversionRefusal::None;
    if (NumericValue(books.chart.accounts[85].opening) != 0)
        return ConversionRefusal::OpeningInSlot85;
    for (const QString& row : books.journal.Rows())
        if (PostsAbove81(row)) return ConversionRefusal::PostingsAbove81;
    return ConversionRefusal::None;
}

ChartLoadResult ConvertChart(Books& books, const QString& chartFolder) {
    const BusinessType target = ConvertedType(books.businessType);
    const ChartLoadResult result = LoadChartDefinition(books.chart, target, chartFolder);
    if (result.ok) books.businessType = target;
    return result;
}

QString ConversionQuestion(BusinessType from) {
    return from == kCorporate ? QStringLiteral("現在：法人用　です\r\n個人用に変換しますか?")
                              : QStringLiteral("現在：個人用　です\r\n法人用に変換しますか?");
}

QString ConversionRefusalText(ConversionRefusal refusal) {
    switch (refusal) {
        case ConversionRefusal::NonProfit:
            return QStringLiteral("その他（非営利）用のファイルは他の事業種類へ変換できません");
        case ConversionRefusal::OpeningInSlot85:
            return QStringLiteral(
                "勘定科目No85前期繰越損益の前期繰越額が設定されているため変換できません\r\n"
                "前期繰越を0に設定し直してから変換を実行して下さい");
        case ConversionRefusal::PostingsAbove81:
            return QStringLiteral(
                "勘定科目No82～85への記帳があるため変換できません\r\n"
                "仕訳日記帳で他の勘定科目へ振り替えし直してから変換を実行して下さい");
        case ConversionRefusal::None:
            break;
    }
    return {};
}

QString ConversionDoneText() {
    return QStringLiteral(
        "変換は完了しましたが、一部の勘定科目の設定が変更、移動しています\r\n"
        "仕訳日記帳で手動で修正記帳を行って下さい\r\n"
        "例）資本金⇔元入金　特別損失⇔専従者給与　など");
}

}  // namespace tovmira
