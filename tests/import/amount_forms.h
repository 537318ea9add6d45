#pragma once
// The forms an amount comes in, each read as a whole number or refused with its
// reason: one table for the import job (what the preview shows) and the tool.
#include <QString>

namespace tovmira::import_test {

struct AmountForm {
    const char* name;
    // The amount fields as the file holds them: a journal CSV line's debit and
    // credit amount, or a statement line's amount column (quoted when it must be).
    const char* field;
    const char* amount;  // the row's amount when read; nullptr when refused
    bool out;            // statements: money paid out of the account
    const char* reason;  // when refused
};

// Journal CSV lines: 2026/04/05,FIELD,00現金,売上,40売上高１,FIELD,
inline const AmountForm kJournalAmounts[] = {
    {"digits", "1500", "1500", false, nullptr},
    {"full-width digits", "１５００", "1500", false, nullptr},
    {"a minus in front", "-1500", "-1500", false, nullptr},
    {"blanks around", " 1500 ", "1500", false, nullptr},
    {"exponent", "1e9", nullptr, false, "金額「1e9」は整数ではありません"},
    {"spreadsheet exponent", "1E+09", nullptr, false, "金額「1E+09」は整数ではありません"},
    {"fraction of a yen, as the export writes it", "12.5", "12.5", false, nullptr},
    {"more places than the books keep", "12.34567", nullptr, false,
     "金額「12.34567」は整数ではありません"},
    {"point without digits after it", "12.", nullptr, false, "金額「12.」は整数ではありません"},
    {"minus behind", "12000-", nullptr, false, "金額「12000-」は整数ではありません"},
    {"hexadecimal", "0x10", nullptr, false, "金額「0x10」は整数ではありません"},
    {"yen after the digits", "1500円", nullptr, false, "金額「1500円」は整数ではありません"},
    {"comma outside quotes", "1,500", nullptr, false, "項目が多すぎます（9項目、7項目まで）"},
};

// Statement lines in the signed layout: 2026/04/01,ﾃﾞﾝｷﾀﾞｲ,FIELD,999
inline const AmountForm kStatementAmounts[] = {
    {"paid in", "5500", "5500", false, nullptr},
    {"minus in front", "-5500", "5500", true, nullptr},
    {"grouped in quotes", "\"-5,500\"", "5500", true, nullptr},
    {"minus behind", "5500-", "5500", true, nullptr},
    {"grouped, minus behind", "\"5,500-\"", "5500", true, nullptr},
    {"white triangle", "△5500", "5500", true, nullptr},
    {"black triangle", "\"▲5,500\"", "5500", true, nullptr},
    {"parentheses", "(5500)", "5500", true, nullptr},
    {"yen mark and 円", "\"￥5,500円\"", "5500", false, nullptr},
    {"exponent", "1E+09", nullptr, false, "金額「1E+09」は整数ではありません"},
    {"decimal point", "55.5", nullptr, false, "金額「55.5」は整数ではありません"},
    {"bad grouping", "\"5,50\"", nullptr, false, "金額「5,50」は整数ではありません"},
    {"two signs", "--5500", nullptr, false, "金額「--5500」は整数ではありません"},
    {"comma outside quotes", "12,000", nullptr, false,
     "項目が多すぎます（5項目、ほかの行は4項目）"},
};

}  // namespace tovmira::import_test
