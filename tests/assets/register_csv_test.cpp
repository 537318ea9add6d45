#include "assets/register_csv.h"

#include <gtest/gtest.h>

#include "platform/cp932.h"

using namespace tovmira;
using namespace tovmira::assets;

namespace {

const QString kHeader = QStringLiteral(
    "名称,数量,取得日,供用開始日,取得価額,償却方法,耐用年数,事業専用割合,期首帳簿価額,除却日\n");

QString Problems(const CsvRegisterRead& read) {
    QStringList texts;
    for (const CsvProblem& problem : read.problems) texts << ProblemText(problem);
    return texts.join(u'\n');
}

}  // namespace

TEST(RegisterCsv, LinesOfASpreadsheetBecomeAssetsInUtf8AndCp932) {
    const QString text =
        kHeader + QStringLiteral(
                      "\"乗用車, 白\",1,2023/4/1,2023/4/10,\"2,400,000\",定額法,6,60%,"
                      "1600600,\n"
                      "ノートパソコン,２,令和7年5月1日,,280000,即時償却,,,,\n"
                      "\"棚\"\"大\"\"\",1,2020-01-15,,150000,一括償却,,100,50000,2025/7/20\n");
    for (const QByteArray& bytes :
         {text.toUtf8(), QByteArray("\xEF\xBB\xBF") + text.toUtf8(), EncodeCp932(text)}) {
        const CsvRegisterRead read = ReadRegisterCsv(bytes);
        EXPECT_TRUE(read.problems.empty()) << Problems(read).toStdString();
        ASSERT_EQ(read.assets.size(), 3u);
        const Asset& car = read.assets[0];
        EXPECT_EQ(car.name, u"乗用車, 白");
        EXPECT_EQ(car.acquired, QDate(2023, 4, 1));
        EXPECT_EQ(car.inUse, QDate(2023, 4, 10));
        EXPECT_EQ(car.cost, 2400000);
        EXPECT_EQ(car.method, Method::StraightLine);
        EXPECT_EQ(car.life, 6);
        EXPECT_EQ(car.businessPercent, 60);
        EXPECT_EQ(car.opening, 1600600);
        EXPECT_FALSE(car.disposal.has_value());
        const Asset& laptop = read.assets[1];
        EXPECT_EQ(laptop.quantity, 2);
        EXPECT_EQ(laptop.acquired, QDate(2025, 5, 1));
        EXPECT_EQ(laptop.inUse, laptop.acquired);  // empty: the day of acquisition
        EXPECT_EQ(laptop.businessPercent, 100);
        EXPECT_FALSE(laptop.opening.has_value());  // acquired in the year
        const Asset& shelf = read.assets[2];
        EXPECT_EQ(shelf.name, u"棚\"大\"");
        ASSERT_TRUE(shelf.disposal.has_value());
        EXPECT_EQ(shelf.disposal->date, QDate(2025, 7, 20));
        EXPECT_EQ(shelf.disposal->proceeds, 0);
        EXPECT_EQ(shelf.id, 3);
    }
}

TEST(RegisterCsv, ABadLineIsRefusedWithItsNumberAndReasonTheOthersAreTaken) {
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {",1,2025/1/1,,100000,定額法,4,,,", "名称がありません"},
        {"机,0,2025/1/1,,100000,定額法,4,,,", "数量が1以上の整数ではありません"},
        {"机,1,5/1,,100000,定額法,4,,,", "取得日が日付ではありません"},
        {"机,1,2025/2/30,,100000,定額法,4,,,", "取得日が日付ではありません"},
        {"机,1,2025/1/1,2024/12/1,100000,定額法,4,,,", "供用開始日が取得日より前です"},
        {"机,1,2025/1/1,,十万,定額法,4,,,", "取得価額が金額ではありません"},
        {"机,1,2025/1/1,,0,定額法,4,,,", "取得価額は1円から"},
        {"机,1,2025/1/1,,100000,級数法,4,,,", "償却方法は"},
        {"机,1,2025/1/1,,100000,定額法,,,,", "定額法の耐用年数は2年から50年までです"},
        {"机,1,2025/1/1,,100000,定率法,51,,,", "定率法の耐用年数は2年から50年までです"},
        {"机,1,2025/1/1,,200000,一括償却,,,,", "一括償却資産は取得価額20万円未満の資産です"},
        {"机,1,2025/1/1,,100000,少額,,,,", "少額の減価償却資産は取得価額10万円未満の資産です"},
        {"机,1,2025/1/1,,100000,定額法,4,0,,", "事業専用割合は1から100までの整数（%）です"},
        {"机,1,2025/1/1,,100000,定額法,4,101,,", "事業専用割合は1から100までの整数（%）です"},
        {"机,1,2025/1/1,,100000,定額法,4,,100001,", "期首帳簿価額が取得価額を超えています"},
        {"机,1,2025/1/1,,100000,定額法,4,,,2024/1/1", "除却日が供用開始日より前です"},
        {"机,1,2025/1/1,,100000,定額法,4,,,,余り", "見出しより列が多くあります"},
        {"\"机,1,2025/1/1,,100000,定額法,4,,,", "引用符の対応が取れていません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QString text = kHeader + QStringLiteral("椅子,1,2025/1/1,,50000,少額,,,,\n") +
                             QString::fromUtf8(c.line) +
                             QStringLiteral("\n本棚,1,2025/1/1,,60000,少額,,,,\n");
        const CsvRegisterRead read = ReadRegisterCsv(text.toUtf8());
        ASSERT_EQ(read.problems.size(), 1u) << Problems(read).toStdString();
        EXPECT_EQ(read.problems[0].line, 3);
        EXPECT_TRUE(read.problems[0].reason.startsWith(QString::fromUtf8(c.reason)))
            << read.problems[0].reason.toStdString();
        // An open quote takes the rest of the text with it; otherwise both good lines stay.
        EXPECT_EQ(read.assets.size(), c.line[0] == '"' ? 1u : 2u);
    }
}

TEST(RegisterCsv, AHeaderWithoutAColumnOrWithAStrangeOneRefusesTheFile) {
    const QString line = QStringLiteral("机,1,2025/1/1,,100000,定額法,4,,,\n");
    CsvRegisterRead read = ReadRegisterCsv(
        QStringLiteral(
            "名称,数量,取得日,供用開始日,取得価額,償却方法,耐用年数,事業専用割合,期首帳簿価額\n")
            .toUtf8() +
        line.toUtf8());
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(ProblemText(read.problems[0]), u"1行目: 見出しに「除却日」がありません");
    EXPECT_TRUE(read.assets.empty());

    read = ReadRegisterCsv((QStringLiteral("色,") + kHeader).toUtf8());
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].reason, u"見出し「色」は台帳の列ではありません");

    read = ReadRegisterCsv(QByteArray());
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].line, 1);

    // The optional columns, in any order, and a name across two lines in quotes.
    read = ReadRegisterCsv(
        (QStringLiteral("勘定科目,種類,") + kHeader.trimmed() + QStringLiteral(",売却価額\n") +
         QStringLiteral("18,ソフトウエア,\"会計\nソフト\",1,2025/1/1,,180000,定額法,5,,,2025/6/30,"
                        "20000\n机,1,1,2025/1/1,,100000,定額法,4,,,\n"))
            .toUtf8());
    EXPECT_EQ(read.problems.size(), 1u);
    ASSERT_EQ(read.assets.size(), 1u);
    EXPECT_EQ(read.assets[0].slot, 18);
    EXPECT_EQ(read.assets[0].kind, u"ソフトウエア");
    EXPECT_EQ(read.assets[0].disposal, (Disposal{QDate(2025, 6, 30), 20000}));
    // The second record starts on line 4: the quoted name took two lines.
    EXPECT_EQ(read.problems[0].line, 4);
}

// A stray byte in a UTF-8 file is refused on its own line, the other lines are
// taken; a file of more lines than a register holds is refused naming the limit,
// not cut short in silence.
TEST(RegisterCsv, AnEncodingErrorNamesItsLineAndTooManyLinesNameTheLimit) {
    const QByteArray header = kHeader.toUtf8();
    const QByteArray good = QStringLiteral("机,1,2024/1/1,,300000,定額法,8,100,,\n").toUtf8();
    const CsvRegisterRead stray = ReadRegisterCsv(
        header + good + "\xE6\x9C\xBA\xFF,1,2024/1/1,,300000,定額法,8,100,,\n" + good);
    ASSERT_EQ(stray.problems.size(), 1u);
    EXPECT_EQ(stray.problems[0].line, 3);
    EXPECT_TRUE(stray.problems[0].reason.contains(u"UTF-8"))
        << ProblemText(stray.problems[0]).toStdString();
    EXPECT_EQ(stray.assets.size(), 2u);

    QByteArray many = header;
    many.reserve(header.size() + 1'000'001 * 2);
    for (int i = 0; i < 1'000'000; ++i) many += ",\n";
    const CsvRegisterRead tooMany = ReadRegisterCsv(many);
    EXPECT_TRUE(tooMany.assets.empty());
    ASSERT_EQ(tooMany.problems.size(), 1u);
    EXPECT_TRUE(tooMany.problems[0].reason.contains(u"1000000 行まで"))
        << tooMany.problems[0].reason.toStdString();
}
