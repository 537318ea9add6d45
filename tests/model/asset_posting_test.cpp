// Posting the asset register's depreciation and disposals into the open books.
#include "model/asset_posting.h"

#include <QTemporaryDir>

#include "assets/asset_builders.h"
#include "assets/posting_proposal.h"
#include "assets/register_file.h"
#include "books/chart_definition.h"
#include "books/journal_row.h"
#include "model/model_fixture.h"

using namespace tovmira;
using namespace tovmira::assets;
using namespace tovmira::model_test;

namespace {

const QDateTime kFirstPosting(QDate(2026, 1, 10), QTime(9, 30));
const QDateTime kSecondPosting(QDate(2026, 1, 12), QTime(14, 5));

// An individual's books of 2025 with one sale, and a register of a car used 60 %
// for the business from April and a desk carried in.
class AssetPostingTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        test::EditBooks(state, [](Books& books) {
            books.businessType = kIndividual;
            ASSERT_TRUE(LoadChartDefinition(books.chart, kIndividual, test::BinDir()).ok);
        });
        state.entryPanel().RebuildAccountItems();
        SetJournal({Row(u"2025/03/01"_qs, u"50000"_qs, 0, u"売上"_qs, 40)});
        test::SetModifiedState(state, kSaved);
        assets.year = 2025;
        Asset car = test::AssetOf(1, "乗用車", Method::StraightLine, 2400000, QDate(2025, 4, 1), 6);
        car.businessPercent = 60;
        assets.assets.push_back(car);
        assets.assets.push_back(
            test::AssetOf(2, "机", Method::StraightLine, 300000, QDate(2020, 1, 1), 8, 112500));
        path = QDir(folder.path()).filePath(u"assets.txt"_qs);
        state.document().setClock([this] { return now; });
    }

    // The rows the posting proposes, as the preview lists them.
    QStringList Proposed() const {
        return JournalRows(
            ProposeDepreciation(ComputeSchedule(assets, kIndividual, PeriodOfYear(2025, 1))),
            state.books().chart);
    }
    void ExpectPreview(MessageAnswer answer, const QString& title = kDepreciationPostingTitle) {
        dialogs.ExpectStartingWith(
            YesNoBox(u"次の仕訳を記帳します。よろしいですか？"_qs, title, MessageIcon::Question),
            answer);
    }
    QStringList PostedRows() const {
        QStringList rows;
        for (const QString& row : Rows())
            if (journal_row::Date(row) != QDate(2025, 3, 1)) rows << row;
        return rows;
    }
    AssetRegister Stored() const { return ReadRegister(path).assets; }

    QTemporaryDir folder;
    QString path;
    AssetRegister assets;
    QDateTime now = kFirstPosting;
};

}  // namespace

// One step in, the same rows after an undo and a second posting; a second posting
// whose rows stand is refused with the time of the first, also after a redo.
TEST_F(AssetPostingTest, PostingUndoingAndPostingAgainGivesTheSameRowsAndTwiceIsRefused) {
    const QStringList expected = Proposed();
    ASSERT_EQ(expected.size(), 3);  // the car's business and private shares, the desk

    ExpectPreview(MessageAnswer::Yes);
    EXPECT_EQ(PostYearDepreciation(state, assets, path, 2025), AssetPosting::Posted);
    EXPECT_EQ(PostedRows(), expected);
    EXPECT_EQ(state.document().modifiedState(), kUnsaved);
    EXPECT_EQ(PostedAt(Stored(), PostingRecord::Kind::Depreciation, 2025), kFirstPosting);
    EXPECT_EQ(DepreciationPostedAt(state.books(), assets, 2025), kFirstPosting);
    // Recorded in the history as posting, one record per row.
    const QList<ChangeRecord> records = state.document().history().Unsaved();
    ASSERT_EQ(records.size(), 3);
    for (const ChangeRecord& record : records) EXPECT_EQ(record.kind, ChangeKind::Posted);

    dialogs.Expect(WarningBox(u"2025年分の減価償却費は2026/01/10 09:30に記帳済みです"_qs,
                              kDepreciationPostingTitle));
    EXPECT_EQ(PostYearDepreciation(state, assets, path, 2025), AssetPosting::Refused);
    EXPECT_EQ(PostedRows(), expected);

    // One undo takes every row back; the posting can then be made again.
    state.journalList().Undo();
    EXPECT_TRUE(PostedRows().isEmpty());
    EXPECT_EQ(DepreciationPostedAt(state.books(), assets, 2025), std::nullopt);
    // A redo brings the rows and the refusal back.
    state.journalList().Redo();
    EXPECT_EQ(PostedRows(), expected);
    EXPECT_EQ(DepreciationPostedAt(state.books(), assets, 2025), kFirstPosting);
    state.journalList().Undo();

    now = kSecondPosting;
    ExpectPreview(MessageAnswer::Yes);
    EXPECT_EQ(PostYearDepreciation(state, assets, path, 2025), AssetPosting::Posted);
    EXPECT_EQ(PostedRows(), expected);
    EXPECT_EQ(PostedAt(Stored(), PostingRecord::Kind::Depreciation, 2025), kSecondPosting);
    EXPECT_EQ(Stored().postings.size(), 1u);

    dialogs.Expect(WarningBox(u"2025年分の減価償却費は2026/01/12 14:05に記帳済みです"_qs,
                              kDepreciationPostingTitle));
    EXPECT_EQ(PostYearDepreciation(state, assets, path, 2025), AssetPosting::Refused);
}

// Saying no to the preview, or a register that cannot be written, leaves the books
// and the register as they were: no posting is made that the register does not know.
TEST_F(AssetPostingTest, NoRowsGoInWhenThePreviewIsDeclinedOrTheRegisterCannotBeWritten) {
    const QStringList before = Rows();
    ExpectPreview(MessageAnswer::No);
    EXPECT_EQ(PostYearDepreciation(state, assets, path, 2025), AssetPosting::Cancelled);
    EXPECT_EQ(Rows(), before);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(assets.postings.empty());

    // A file where the register's folder should be.
    QFile blocker(QDir(folder.path()).filePath(u"blocker"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unwritable = QDir(blocker.fileName()).filePath(u"assets.txt"_qs);
    ExpectPreview(MessageAnswer::Yes);
    dialogs.ExpectStartingWith({u"固定資産台帳を保存できないため記帳しませんでした\r\n"_qs,
                                MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok,
                                kDepreciationPostingTitle});
    EXPECT_EQ(PostYearDepreciation(state, assets, unwritable, 2025), AssetPosting::Refused);
    EXPECT_EQ(Rows(), before);
    EXPECT_TRUE(assets.postings.empty());
    EXPECT_EQ(state.document().modifiedState(), kSaved);
}

// A year with nothing to depreciate, and a year before the register's, post nothing.
TEST_F(AssetPostingTest, NothingIsPostedForAYearWithoutDepreciationOrBeforeTheRegister) {
    assets.assets.clear();
    dialogs.Expect({u"2025年分に記帳する減価償却費はありません"_qs, MessageIcon::Information,
                    MessageButtons::Ok, MessageAnswer::Ok, kDepreciationPostingTitle});
    EXPECT_EQ(PostYearDepreciation(state, assets, path, 2025), AssetPosting::NothingToPost);
    dialogs.ExpectStartingWith({QString(), MessageIcon::Warning, MessageButtons::Ok,
                                MessageAnswer::Ok, kDepreciationPostingTitle});
    EXPECT_EQ(PostYearDepreciation(state, assets, path, 2024), AssetPosting::Refused);
    EXPECT_EQ(PostedRows(), QStringList());
}

// A disposal posts its removal the same way: shown, one step, refused a second
// time while its rows stand, possible again after an undo.
TEST_F(AssetPostingTest, DisposalIsPostedOnceAndAgainAfterAnUndo) {
    // The desk scrapped on 2025-07-20: 112,500 less seven months of 300,000 x 0.125
    // (37,500 x 7/12 = 21,875) leaves 90,625, wholly business: 雑損失 90,625.
    assets.assets[1].disposal = Disposal{QDate(2025, 7, 20), 0};
    ExpectPreview(MessageAnswer::Yes, kDisposalPostingTitle);
    EXPECT_EQ(PostAssetDisposal(state, assets, path, 2025, 2, 0), AssetPosting::Posted);
    const QStringList posted = PostedRows();
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(journal_row::Date(posted[0]), QDate(2025, 7, 20));
    EXPECT_EQ(journal_row::DebitSlot(posted[0]), 81);
    EXPECT_EQ(journal_row::CreditSlot(posted[0]), 16);
    EXPECT_EQ(journal_row::AmountText(posted[0]).trimmed(), u"90625");

    dialogs.Expect(WarningBox(u"2025年分のこの資産の除却は2026/01/10 09:30に記帳済みです"_qs,
                              kDisposalPostingTitle));
    EXPECT_EQ(PostAssetDisposal(state, assets, path, 2025, 2, 0), AssetPosting::Refused);
    // The year's depreciation is a posting of its own, not refused by the disposal.
    EXPECT_EQ(DepreciationPostedAt(state.books(), assets, 2025), std::nullopt);

    state.journalList().Undo();
    EXPECT_TRUE(PostedRows().isEmpty());
    ExpectPreview(MessageAnswer::Yes, kDisposalPostingTitle);
    EXPECT_EQ(PostAssetDisposal(state, assets, path, 2025, 2, 0), AssetPosting::Posted);
    EXPECT_EQ(PostedRows(), posted);
}

// The year a register is for: its own, else the journal's first dated row's fiscal
// year, else today's.
TEST(AssetRegisterYear, TakenFromTheRegisterTheJournalOrToday) {
    Books books;
    AssetRegister assets;
    assets.firstMonth = 4;
    const QDate today(2026, 2, 1);
    EXPECT_EQ(RegisterYearOf(assets, books, today), 2025);
    books.journal.Append(journal_row::Build(
        {QDate(2024, 3, 31), u"1"_qs, QString(12, u' '), u"x"_qs, QString(12, u' '), {}}));
    EXPECT_EQ(RegisterYearOf(assets, books, today), 2023);
    assets.year = 2030;
    EXPECT_EQ(RegisterYearOf(assets, books, today), 2030);
}

// Depreciation the user entered by hand on the last day is not a posting of the
// register: the preview says it is there, and declining it leaves the books alone.
TEST_F(AssetPostingTest, DepreciationEnteredByHandIsPointedOutInThePreview) {
    SetJournal({Row(u"2025/12/31"_qs, u"37500"_qs, 78, u"机"_qs, 16)});
    EXPECT_EQ(DepreciationPostedAt(state.books(), assets, 2025), std::nullopt);
    QString preview = u"次の仕訳を記帳します。よろしいですか？\r\n"_qs;
    for (const QString& row : Proposed()) preview += u"\r\n"_qs + row;
    preview +=
        u"\r\n\r\n注意: 期末の日付の減価償却費の仕訳がすでにあります（台帳からの記帳ではありません）"_qs;
    dialogs.Expect(YesNoBox(preview, kDepreciationPostingTitle, MessageIcon::Question),
                   MessageAnswer::No);
    EXPECT_EQ(PostYearDepreciation(state, assets, path, 2025), AssetPosting::Cancelled);
    EXPECT_EQ(Rows().size(), 1);
}
