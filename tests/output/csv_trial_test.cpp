#include "output/csv_trial.h"

#include <gtest/gtest.h>

#include "views/compute_totals.h"
#include "views/row_builder.h"

using namespace tovmira;

namespace {

// The first field of every record.
QStringList Labels(const QStringList& records) {
    QStringList labels;
    for (const QString& record : records) labels.append(record.section(u',', 0, 0));
    return labels;
}

// Expected order: "Sa-b" for slots a..b, "Gn" for statement line n.
QStringList ExpectedLabels(const AccountChart& chart, const QStringList& order) {
    QStringList labels;
    for (const QString& step : order) {
        if (step.startsWith(u'G')) {
            labels.append(chart.groups[step.mid(1).toInt()].caption);
            continue;
        }
        const QStringList range = step.mid(1).split(u'-');
        for (int slot = range.first().toInt(); slot <= range.last().toInt(); ++slot) {
            const QString name = chart.accounts[slot].name;
            labels.append(QString::number(slot).rightJustified(2, u'0') +
                          (name.isEmpty() ? QStringLiteral(" -") : name));
        }
    }
    return labels;
}

}  // namespace

TEST(CsvTrial, SlotsAndLinesFollowTheOrderOfTheTwoStatements) {
    const AccountChart chart = AccountChart::BuiltIn();
    EXPECT_EQ(csv::TrialHeader(), QStringLiteral("勘定科目,前期繰越,借方金額,貸方金額,当期残高"));
    EXPECT_EQ(
        Labels(csv::TrialRecords(chart)),
        ExpectedLabels(chart, {"S0-19",  "G0", "S20-39", "G11",    "S85", "G1", "S40-49", "G2",
                               "S50-59", "G3", "G5",     "S60-79", "G4",  "G6", "S80-81", "G7",
                               "S82-83", "G8", "S84",    "G9",     "G10", "G12"}));
}

TEST(CsvTrial, RecordsShowTheTextsOfThePanel) {
    AccountChart chart = AccountChart::BuiltIn();
    chart.accounts[0].opening = "500";
    chart.accounts[6].name = QStringLiteral("　");
    chart.groups[0].caption = QStringLiteral(" ■資産合計　");
    Journal journal;
    journal.Append(test::Row("2024/04/05", "1000", 0, 40));
    ComputeTotals(chart, journal, u"");
    const QStringList records = csv::TrialRecords(chart);
    EXPECT_EQ(records[0], QStringLiteral("00現金,500,1000,,1500"));
    EXPECT_EQ(records[6], QStringLiteral("06 -,,,,0"));
    EXPECT_EQ(records[20], QStringLiteral("■資産合計,500,1000,0,1500"));
    EXPECT_EQ(records[21], QStringLiteral("20支払手形,,,,0"));
}

TEST(CsvTrial, HiddenSlotsAndLinesAndSlot86AreLeftOut) {
    AccountChart chart = AccountChart::BuiltIn();
    chart.accounts[6].visible = false;
    chart.accounts[86].visible = true;
    chart.groups[11].visible = false;
    const QStringList labels = Labels(csv::TrialRecords(chart));
    EXPECT_EQ(labels.size(), 86 + 13 - 2);
    for (const QString& label : labels) {
        EXPECT_FALSE(label.startsWith(u"06")) << label.toStdString();
        EXPECT_FALSE(label.startsWith(u"86")) << label.toStdString();
    }
    EXPECT_FALSE(labels.contains(chart.groups[11].caption));
    EXPECT_EQ(labels.indexOf(QStringLiteral("85前期繰越利益")), 40);
}
