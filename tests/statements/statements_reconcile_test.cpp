// Every statement total against the trial balance's line, on generated books of
// 100,000 rows of each business type: the figures are the trial balance's, so a
// total that differs from its line is a fault of the statements.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/numeric_value.h"
#include "statements/period_figures.h"
#include "statements_fixture.h"
#include "storage/accounting_file.h"
#include "views/compute_totals.h"

using namespace tovmira;
using namespace tovmira::statements;

namespace {

// A generated year (whole yen, corporate names) read as books of the type given:
// the version line says the type, and the reader takes that type's chart.
Books GeneratedYear(BusinessType type) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gen%1_2024").arg(type));
    if (!QFileInfo::exists(path)) {
        const QString tool = QDir(test::FixturePath(QString()))
                                 .filePath(QStringLiteral("../../tools/gen_accounting_file.py"));
        EXPECT_EQ(QProcess::execute(QStringLiteral("python3"),
                                    {tool, QStringLiteral("100000"), path, QStringLiteral("--year"),
                                     QStringLiteral("2024")}),
                  0);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        const QByteArray version = QStringLiteral("Ver80%1").arg(type).toLatin1();
        EXPECT_EQ(file.read(6), QByteArray("Ver800"));
        file.seek(0);
        EXPECT_EQ(file.write(version), 6);
    }
    Books books;
    ReadOptions options;
    options.chartFolder = test::BinDir();
    const ReadResult read = ReadAccountingFile(path, books, options);
    EXPECT_TRUE(read.ok) << read.Describe().toStdString();
    EXPECT_EQ(books.businessType, type);
    EXPECT_GT(books.journal.Count(), 99999);
    return books;
}

// The trial balance as its screen shows it after the last row.
struct Trial {
    AccountChart chart;
    explicit Trial(const Books& books) : chart(books.chart) {
        ComputeTotals(chart, books.journal, LastRowDateText(books.journal));
    }
    qint64 Line(int line) const { return Yen(Fixed4::FromText(chart.groups[line].balance)); }
    qint64 Slot(int slot) const { return Yen(Fixed4::FromText(chart.accounts[slot].balance)); }
};

Statements Of(StatementForm form, const Books& books) {
    return ComputeStatements(form, books, {}, {}, QStringLiteral("生成"));
}

}  // namespace

TEST(StatementsReconcile, IndividualFormsEqualTheTrialBalance) {
    const Books books = GeneratedYear(kIndividual);
    const Trial trial(books);
    ASSERT_NE(trial.Line(9), 0);
    const Statements blue = Of(StatementForm::Blue, books);
    const StatementPage& one = *blue.Page("1");
    EXPECT_EQ(one.Amount("43"), trial.Line(9));  // 青色申告特別控除前の所得金額 = 所得金額
    EXPECT_EQ(one.Amount("6"), trial.Line(3));  // 差引原価 = 売上原価計
    EXPECT_EQ(one.Amount("1"), trial.Line(2) + trial.Slot(80));
    // The expenses and family wages are the trial balance's 経費計 and 雑損失.
    EXPECT_EQ(one.Amount("32") + one.Amount("42"), trial.Line(4) + trial.Slot(81));
    const StatementPage& months = *blue.Page("2");
    EXPECT_EQ(months.Amount("計", 0), one.Amount("1"));
    EXPECT_EQ(months.Amount("計", 1), one.Amount("3"));
    // Page 4 at the end: 貸倒引当金 stands on the liability side.
    const StatementPage* assets = blue.Section("4", "貸借対照表（資産の部）");
    const StatementPage* liabilities = blue.Section("4", "貸借対照表（負債・資本の部）");
    ASSERT_TRUE(assets && liabilities);
    EXPECT_EQ(assets->Amount("合計", 1), trial.Line(0) - trial.Slot(13));
    EXPECT_EQ(liabilities->Amount("合計", 1), trial.Line(1) - trial.Slot(13));
    EXPECT_EQ(assets->Amount("合計", 0), liabilities->Amount("合計", 0));

    const Statements white = Of(StatementForm::White, books);
    EXPECT_EQ(white.Page("1")->Amount("19"), trial.Line(9) + trial.Slot(73));
    EXPECT_EQ(white.Page("1")->Amount("9"), trial.Line(3));
}

TEST(StatementsReconcile, CorporateStatementsEqualTheTrialBalance) {
    const Books books = GeneratedYear(kCorporate);
    const Trial trial(books);
    const Statements s = Of(StatementForm::Corporate, books);
    const StatementPage& bs = *s.Page("貸借対照表");
    EXPECT_EQ(bs.Amount("資産合計"), trial.Line(0));
    EXPECT_EQ(bs.Amount("負債純資産合計"), trial.Line(1));
    EXPECT_EQ(bs.Amount("繰越利益剰余金"), trial.Line(12));
    const StatementPage& pl = *s.Page("損益計算書");
    // A profit line shows a loss as a positive amount under the loss caption.
    auto profit = [&](const char* gain, const char* loss) {
        return pl.Find(gain) ? pl.Amount(gain) : -pl.Amount(loss);
    };
    EXPECT_EQ(pl.Amount("売上高"), trial.Line(2));
    EXPECT_EQ(pl.Amount("売上原価"), trial.Line(3));
    EXPECT_EQ(pl.Amount("販売費及び一般管理費"), trial.Line(4));
    EXPECT_EQ(profit("売上総利益", "売上総損失"), trial.Line(5));
    EXPECT_EQ(profit("営業利益", "営業損失"), trial.Line(6));
    EXPECT_EQ(profit("経常利益", "経常損失"), trial.Line(7));
    EXPECT_EQ(profit("税引前当期純利益", "税引前当期純損失"), trial.Line(8));
    EXPECT_EQ(profit("当期純利益", "当期純損失"), trial.Line(9));
    EXPECT_EQ(s.Page("販売費及び一般管理費内訳書")->Amount("合計"), trial.Line(4));
    const StatementPage& changes = *s.Page("株主資本等変動計算書");
    EXPECT_EQ(changes.Amount("繰越利益剰余金", 2), trial.Line(12));
    EXPECT_EQ(changes.Amount("純資産合計", 2), bs.Amount("純資産合計"));
}

TEST(StatementsReconcile, NonProfitStatementsEqualTheTrialBalance) {
    const Books books = GeneratedYear(kNonProfit);
    const Trial trial(books);
    const Statements s = Of(StatementForm::NonProfit, books);
    const StatementPage& settlement = *s.Page("収支決算書");
    EXPECT_EQ(settlement.Amount("経常収入計", 1), trial.Line(2));
    EXPECT_EQ(settlement.Amount("事業費支出計", 1), trial.Line(3));
    EXPECT_EQ(settlement.Amount("管理費支出計", 1), trial.Line(4));
    EXPECT_EQ(settlement.Amount("経常収支差額", 1), trial.Line(6));
    EXPECT_EQ(settlement.Amount("当期収支差額", 1), trial.Line(9));
    EXPECT_EQ(settlement.Amount("前期繰越収支差額", 1), trial.Line(10));
    EXPECT_EQ(settlement.Amount("次期繰越収支差額", 1), trial.Line(12));
    const StatementPage& inventory = *s.Page("財産目録");
    EXPECT_EQ(inventory.Amount("資産合計"), trial.Line(0));
    qint64 liabilities = 0;
    for (int slot = 20; slot <= 34; ++slot) liabilities += trial.Slot(slot);
    EXPECT_EQ(inventory.Amount("負債合計"), liabilities);
    // The net assets: the net-asset slots 35-39 and 次期繰越収支差額 (line 12).
    qint64 netAssets = trial.Line(12);
    for (int slot = 35; slot <= 39; ++slot) netAssets += trial.Slot(slot);
    EXPECT_EQ(inventory.Amount("正味財産"), netAssets);
}
