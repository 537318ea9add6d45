#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include "output/tax_figures.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

// The manual's passage about the consumption-tax window: from its anchor to the
// next heading.
QString TaxSummarySection() {
    const QString manual = QString::fromUtf8(
        test::ReadBytes(QDir(test::BinDir()).filePath(QStringLiteral("tovmira.htm"))));
    const qsizetype start = manual.indexOf(QStringLiteral("id=\"taxsummary\""));
    if (start < 0) return {};
    return manual.mid(start, manual.indexOf(QStringLiteral("<h2"), start) - start);
}

}  // namespace

TEST(ManualTaxSection, ListsExactlyTheFiguresTheTaxWindowShows) {
    const QString section = TaxSummarySection();
    ASSERT_FALSE(section.isEmpty()) << "the manual has no passage on the tax window";

    QSet<QString> shown;
    for (const TaxFigure& figure : ComputeTaxFigures(Journal(), {})) shown.insert(figure.name);
    // The first cell of every row of the passage's table names a figure.
    QSet<QString> listed;
    static const QRegularExpression firstCell(QStringLiteral("<tr><td>([^<]*)</td>"));
    for (const QRegularExpressionMatch& match : firstCell.globalMatch(section))
        listed.insert(match.captured(1));
    EXPECT_EQ(listed, shown);
}
