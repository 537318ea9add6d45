// Every form an amount comes in is read as the whole number it is or refused with
// the line's number and the reason, never read as its first digits.
#include "import/amount_forms.h"

#include <gtest/gtest.h>

#include "import/import_fixture.h"
#include "import/statement_samples.h"
#include "views/row_builder.h"

using namespace tovmira;
using namespace tovmira::import_test;

TEST(AmountForms, JournalCsvAmountIsAWholeNumberOrTheLineIsRefused) {
    for (const AmountForm& form : kJournalAmounts) {
        SCOPED_TRACE(form.name);
        const QString field = QString::fromUtf8(form.field);
        Books books = BooksWith();
        ImportJob job(
            Cp932Lines({QStringLiteral("2026/04/05,%1,00現金,売上,40売上高１,%1,").arg(field)}),
            ImportBooksFor(books));
        job.Run();
        ASSERT_EQ(job.Lines().size(), 1);
        const ImportLine& line = job.Lines()[0];
        if (form.amount) {
            EXPECT_EQ(line.status, LineStatus::Ready) << line.reason.toStdString();
            EXPECT_EQ(line.row, test::Row(u"2026/04/05"_qs, QString::fromUtf8(form.amount), 0, 40,
                                          u"売上"_qs));
        } else {
            EXPECT_EQ(line.status, LineStatus::Refused);
            EXPECT_EQ(DescribeLine(line),
                      QStringLiteral("1行目: ") + QString::fromUtf8(form.reason));
        }
    }
}

TEST(AmountForms, StatementAmountIsAWholeNumberOrTheLineIsRefused) {
    for (const AmountForm& form : kStatementAmounts) {
        SCOPED_TRACE(form.name);
        const QString good = QStringLiteral("2026/04/02,ﾃﾞﾝｷﾀﾞｲ,-100,999");
        Books books = BooksWith();
        ImportJob job(
            Utf8Lines(
                {QStringLiteral("日付,摘要,金額,残高"), good,
                 QStringLiteral("2026/04/01,ﾃﾞﾝｷﾀﾞｲ,%1,999").arg(QString::fromUtf8(form.field)),
                 good}),
            ImportBooksFor(books), SignedBankLayout(), SampleRules());
        job.Run();
        const ImportLine* line = LineNumbered(job, 3);
        ASSERT_NE(line, nullptr);
        if (form.amount) {
            EXPECT_EQ(line->status, LineStatus::Ready) << line->reason.toStdString();
            EXPECT_EQ(line->row,
                      test::Row(u"2026/04/01"_qs, QString::fromUtf8(form.amount), form.out ? 62 : 1,
                                form.out ? 1 : 62, u"ﾃﾞﾝｷﾀﾞｲ"_qs, u"課仕10"_qs));
        } else {
            EXPECT_EQ(line->status, LineStatus::Refused);
            EXPECT_EQ(DescribeLine(*line),
                      QStringLiteral("3行目: ") + QString::fromUtf8(form.reason));
        }
        // The lines around it are read whatever it was.
        EXPECT_EQ(job.Count().ready, form.amount ? 3 : 2);
    }
}
