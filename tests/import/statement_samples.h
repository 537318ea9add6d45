#pragma once
// Three statements made up for the tests, each in a layout of its own, with the
// rules that go with them and the journal rows their suggestions come from.
#include <QByteArray>
#include <QStringList>

#include "import/import_settings.h"
#include "platform/cp932.h"
#include "views/row_builder.h"

namespace tovmira::import_test {

// A bank whose statement has one signed amount column (UTF-8 without a mark).
inline StatementLayout SignedBankLayout() {
    StatementLayout layout;
    layout.name = QStringLiteral("みどり銀行");
    layout.account = QStringLiteral("01普通預金");
    layout.headerLines = 1;
    layout.dateColumn = 1;
    layout.descriptionColumn = 2;
    layout.amountColumn = 3;
    return layout;
}
inline QByteArray SignedBankStatement() {
    return QStringLiteral(
               "日付,摘要,金額,残高\n"
               "2026/04/01,ﾃﾞﾝｷﾘｮｳｷﾝ 4ｶﾞﾂ,\"-5,500\",994500\n"
               "2026/04/02,ATM ﾋｷﾀﾞｼ,-20000,974500\n"
               "2026/04/03,ｶ)ﾄｳｷｮｳｼｮｳｼﾞ,110000,1084500\n"
               "2026/04/31,ﾘｿｸ,12,1084512\n")
        .toUtf8();
}

// A bank with separate columns for money paid out and in, dates as 20260405,
// CP932 as the bank's site gives it.
inline StatementLayout TwoColumnBankLayout() {
    StatementLayout layout;
    layout.name = QStringLiteral("あおば信金");
    layout.account = QStringLiteral("01普通預金");
    layout.encoding = TextEncoding::Cp932;
    layout.headerLines = 1;
    layout.dateColumn = 1;
    layout.outColumn = 2;
    layout.inColumn = 3;
    layout.descriptionColumn = 4;
    return layout;
}
inline QByteArray TwoColumnBankStatement() {
    return EncodeCp932(
        QStringLiteral("取引日,お引出し,お預入れ,お取扱内容,残高\r\n"
                       "20260405,\"1,100\",,ﾌﾘｺﾐﾃｽｳﾘｮｳ,998900\r\n"
                       "20260406,,\"33,000\",ｳﾘｶｹｷﾝ ﾆｭｳｷﾝ,1031900\r\n"
                       "20260407,80000,0,ﾔﾁﾝ 5ｶﾞﾂﾌﾞﾝ,951900\r\n"));
}

// A card statement: a block of four lines before the entries, the charges as
// positive amounts, a refund as a negative one, era dates; UTF-8 with its mark.
inline StatementLayout CardLayout() {
    StatementLayout layout;
    layout.name = QStringLiteral("さくらカード");
    layout.account = QStringLiteral("27未払金");
    layout.headerLines = 4;
    layout.dateColumn = 1;
    layout.descriptionColumn = 2;
    layout.amountColumn = 3;
    layout.positiveIsOut = true;
    return layout;
}
inline QByteArray CardStatement() {
    return "\xEF\xBB\xBF" + QStringLiteral(
                                "さくらカード ご利用明細\r\n"
                                "会員番号,****-1234\r\n"
                                "お支払日,2026/05/27\r\n"
                                "ご利用日,ご利用店名,ご利用金額\r\n"
                                "R8.4.10,ｱﾏｿﾞﾝ ﾏｰｹｯﾄﾌﾟﾚｲｽ,3980\r\n"
                                "R8.4.12,JR東日本 モバイルSuica,1500\r\n"
                                "R8.4.15,アマゾン 返品,-980\r\n")
                                .toUtf8();
}

inline QList<ImportRule> SampleRules() {
    return {{QStringLiteral("でんき"), QStringLiteral("62"), QStringLiteral("課仕10")},
            {QStringLiteral("ふりこみてすうりょう"), QStringLiteral("74その他・雑費"),
             QStringLiteral("課仕10")},
            {QStringLiteral("あまぞん"), QStringLiteral("消耗品費"), QStringLiteral("課仕10")}};
}

// Rows posted earlier, from which lines without a rule get their suggestions.
inline QStringList PastRows() {
    return {test::Row(u"2026/03/02"_qs, u"10000"_qs, 0, 1, u"ＡＴＭヒキダシ"_qs),
            test::Row(u"2026/03/06"_qs, u"22000"_qs, 1, 8, u"ウリカケキンニュウキン"_qs),
            test::Row(u"2026/03/20"_qs, u"1200"_qs, 64, 0, u"ＪＲ東日本"_qs, u"課仕10"_qs),
            test::Row(u"2026/03/31"_qs, u"80000"_qs, 61, 1, u"ヤチン４ガツブン"_qs, u"課仕10"_qs)};
}

}  // namespace tovmira::import_test
