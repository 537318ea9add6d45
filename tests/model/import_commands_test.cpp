// The one change an import makes to the open books.
#include <gtest/gtest.h>

#include <QDir>

#include "import/import_file.h"
#include "import/import_job.h"
#include "import/statement_samples.h"
#include "model/export_csv.h"
#include "model/output_fixture.h"
#include "storage/accounting_file.h"
#include "support/books_setup.h"

using namespace tovmira;
using namespace tovmira::output_test;

namespace {

class ImportCommands : public OutputTest {
protected:
    ImportBooks BooksNow() {
        return ImportBooksOf(state.books(), state.entryPanel().accountLists().items,
                             QDate(2026, 6, 15));
    }
    RecordingOpener opener;
};

}  // namespace

// The journal a year's export wrote comes back into empty books of the same chart
// row for row; the books are then unsaved and the window was told once.
TEST_F(ImportCommands, ExportedYearImportedIntoEmptyBooksIsTheSameJournal) {
    ReadOptions options;
    options.chartFolder = test::BinDir();
    test::EditBooks(state, [&](Books& books) {
        ASSERT_TRUE(
            ReadAccountingFile(test::FixturePath(QStringLiteral("year_2025.dat")), books, options)
                .ok);
    });
    state.entryPanel().RebuildAccountItems();
    const QList<QString> year = state.books().journal.Rows();

    QTemporaryDir desktop;
    FolderInputs folders;
    folders.desktopFolder = desktop.path();
    dialogs.Expect(
        {QStringLiteral("デスクトップに 【　仕　訳　日　記　帳　】 をCSV形式で出力します"),
         MessageIcon::None, MessageButtons::YesNo, MessageAnswer::Yes,
         QStringLiteral("エクスポート")},
        MessageAnswer::Yes);
    ExportCsv(state, opener, folders);
    QByteArray bytes;
    ASSERT_EQ(ReadImportFile(QDir(desktop.path()).filePath(u"会社A2024-仕訳日記帳.csv"_qs), bytes),
              QString());

    test::EditBooks(state, [&](Books& books) { books.journal.Clear(); });
    test::SetModifiedState(state, kSaved);
    ImportJob job(bytes, BooksNow());
    job.Run();
    ASSERT_EQ(job.Count().ready, year.size());
    int changes = 0;
    QObject::connect(&state, &AppState::changed, [&changes] { ++changes; });
    EXPECT_EQ(state.journalList().ImportRows(job.Rows(false)), year.size());
    EXPECT_EQ(state.books().journal.Rows(), year);
    EXPECT_EQ(state.document().modifiedState(), kUnsaved);
    EXPECT_EQ(changes, 1);
}

// Statement rows go between the rows already there by their dates; the selected
// row stays selected; the ledger shown follows.
TEST_F(ImportCommands, StatementRowsGoInByDateAndTheLedgerFollows) {
    using namespace tovmira::import_test;
    QStringList rows = PastRows();
    rows << test::Row(u"2026/04/06"_qs, u"700"_qs, 0, 40)
         << test::Row(u"2026/05/01"_qs, u"1"_qs, 0, 40);
    SetRows(rows);
    test::EditBooks(state, [&](Books& books) { books.journal.SetSelected(4); });
    state.screens().SelectLedgerItem(1);  // 01普通預金
    state.screens().SelectScreen(Screen::Ledger);
    const qsizetype ledgerBefore = state.screens().ledgerLines().size();

    ImportJob job(TwoColumnBankStatement(), BooksNow(), TwoColumnBankLayout(), SampleRules());
    job.Run();
    ASSERT_EQ(job.Count().ready, 3);
    state.journalList().ImportRows(job.Rows(false));

    const QList<QString>& journal = state.books().journal.Rows();
    ASSERT_EQ(journal.size(), 9);
    EXPECT_EQ(journal[4], job.Lines()[0].row);  // 04/05
    EXPECT_EQ(journal[5], rows[4]);             // the row of 04/06 posted before
    EXPECT_EQ(journal[6], job.Lines()[1].row);  // 04/06 from the statement
    EXPECT_EQ(journal[7], job.Lines()[2].row);  // 04/07
    EXPECT_EQ(state.books().journal.Selected(), 5);
    EXPECT_EQ(state.screens().ledgerLines().size(), ledgerBefore + 3);

    // The import is one undo step; the ledger shown follows it back and forth.
    const QList<QString> imported = journal;
    state.journalList().Undo();
    EXPECT_EQ(state.books().journal.Rows(), QList<QString>(rows));
    EXPECT_EQ(state.books().journal.Selected(), 4);
    EXPECT_EQ(state.screens().ledgerLines().size(), ledgerBefore);
    state.journalList().Redo();
    EXPECT_EQ(state.books().journal.Rows(), imported);
    EXPECT_EQ(state.screens().ledgerLines().size(), ledgerBefore + 3);
}

TEST_F(ImportCommands, NothingToImportChangesNothing) {
    SetRows(DailyRows(2));
    EXPECT_EQ(state.journalList().ImportRows({}), 0);
    EXPECT_EQ(state.document().modifiedState(), kSaved);
}
