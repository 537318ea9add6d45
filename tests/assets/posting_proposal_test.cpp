#include "assets/posting_proposal.h"

#include <gtest/gtest.h>

#include "assets/asset_builders.h"
#include "assets/register_carry.h"
#include "books/journal_row.h"

using namespace tovmira;
using namespace tovmira::assets;
using test::AssetOf;

namespace {

AssetRegister CarAndDesk() {
    AssetRegister assets;
    assets.year = 2025;
    Asset car = AssetOf(1, "乗用車", Method::StraightLine, 2400000, QDate(2025, 4, 1), 6);
    car.businessPercent = 60;
    assets.assets.push_back(car);
    assets.assets.push_back(
        AssetOf(2, "机", Method::StraightLine, 300000, QDate(2020, 1, 1), 8, 112500));
    return assets;
}

}  // namespace

TEST(PostingProposal, DepreciationGoesAgainstTheAssetSlotWithThePrivateShareToTheOwner) {
    const Schedule schedule = ComputeSchedule(CarAndDesk(), kIndividual, PeriodOfYear(2025, 1));
    const QDate end(2025, 12, 31);
    // Car: 2,400,000 x 0.167 x 9/12 = 300,600; 60 % is 180,360, the rest 120,240.
    // Desk: 300,000 x 0.125 = 37,500.
    const std::vector<ProposedEntry> expected = {
        {end, 78, 16, 180360, QStringLiteral("乗用車")},
        {end, 19, 16, 120240, QStringLiteral("家事分 乗用車")},
        {end, 78, 16, 37500, QStringLiteral("机")},
    };
    EXPECT_EQ(ProposeDepreciation(schedule), expected);

    // A corporation has no private share.
    const Schedule corporate = ComputeSchedule(CarAndDesk(), kCorporate, PeriodOfYear(2025, 1));
    for (const ProposedEntry& entry : ProposeDepreciation(corporate))
        EXPECT_EQ(entry.debitSlot, kDepreciationSlot);

    // As rows of the books: the account items of the chart, the amount twice.
    const QStringList rows = JournalRows(expected, AccountChart::BuiltIn());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(journal_row::Date(rows[0]), end);
    EXPECT_EQ(journal_row::DebitSlot(rows[0]), 78);
    EXPECT_EQ(journal_row::CreditSlot(rows[0]), 16);
    EXPECT_EQ(journal_row::AmountText(rows[0]).trimmed(), u"180360");
    EXPECT_EQ(journal_row::RepeatedAmountText(rows[0]).trimmed(), u"180360");
    EXPECT_TRUE(journal_row::Description(rows[1]).startsWith(u"家事分"));
}

TEST(PostingProposal, DisposalRemovesTheBookValueWithGainOrLossByBusinessType) {
    // 配送車: cost 600,000, 定額法 life 5, book 360,000 at the start of 2025, gone on
    // 2025-07-20 after 70,000 for seven months: 290,000 leaves the books.
    const auto registerWith = [](std::int64_t proceeds) {
        AssetRegister assets;
        assets.year = 2025;
        Asset van =
            AssetOf(5, "配送車", Method::StraightLine, 600000, QDate(2022, 1, 1), 5, 360000);
        van.disposal = Disposal{QDate(2025, 7, 20), proceeds};
        assets.assets.push_back(van);
        return assets;
    };
    const QDate day(2025, 7, 20);
    const QString sold = QStringLiteral("売却 配送車");
    const struct {
        const char* what;
        BusinessType type;
        std::int64_t proceeds;
        std::vector<ProposedEntry> entries;
    } cases[] = {
        {"corporation sells at a loss",
         kCorporate,
         200000,
         {{day, 1, 16, 200000, sold}, {day, 83, 16, 90000, sold}}},
        {"corporation sells at a gain",
         kCorporate,
         350000,
         {{day, 1, 16, 290000, sold}, {day, 1, 82, 60000, sold}}},
        {"individual sells at a loss: not business income",
         kIndividual,
         200000,
         {{day, 1, 16, 200000, sold}, {day, 19, 16, 90000, sold}}},
        {"individual sells at a gain",
         kIndividual,
         350000,
         {{day, 1, 16, 290000, sold}, {day, 1, 38, 60000, sold}}},
        {"individual scraps: a business loss",
         kIndividual,
         0,
         {{day, 81, 16, 290000, QStringLiteral("除却 配送車")}}},
        {"non-profit body sells at a loss",
         kNonProfit,
         200000,
         {{day, 1, 16, 200000, sold}, {day, 81, 16, 90000, sold}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Schedule schedule =
            ComputeSchedule(registerWith(c.proceeds), c.type, PeriodOfYear(2025, 1));
        EXPECT_EQ(ProposeDisposal(schedule, 5, 1), c.entries);
        EXPECT_TRUE(ProposeDisposal(schedule, 6, 1).empty());  // no such asset
    }
}

TEST(PostingProposal, PostingTwiceIsRefusedAndUndoingLetsTheSameRowsBePostedAgain) {
    AssetRegister assets = CarAndDesk();
    const Schedule schedule = ComputeSchedule(assets, kIndividual, PeriodOf(assets));
    const QStringList first = JournalRows(ProposeDepreciation(schedule), AccountChart::BuiltIn());
    EXPECT_FALSE(PostedAt(assets, PostingRecord::Kind::Depreciation, 2025));

    const QDateTime when(QDate(2026, 1, 10), QTime(9, 30));
    RecordPosting(assets, PostingRecord::Kind::Depreciation, 2025, 0, when);
    const std::optional<QDateTime> posted =
        PostedAt(assets, PostingRecord::Kind::Depreciation, 2025);
    ASSERT_TRUE(posted);
    EXPECT_EQ(AlreadyPostedText(PostingRecord::Kind::Depreciation, 2025, *posted),
              u"2025年分の減価償却費は2026/01/10 09:30に記帳済みです");
    EXPECT_FALSE(PostedAt(assets, PostingRecord::Kind::Depreciation, 2024));

    // Undone: the record goes, and the same schedule proposes the same rows again.
    ForgetPosting(assets, PostingRecord::Kind::Depreciation, 2025);
    EXPECT_FALSE(PostedAt(assets, PostingRecord::Kind::Depreciation, 2025));
    const Schedule again = ComputeSchedule(assets, kIndividual, PeriodOf(assets));
    EXPECT_EQ(JournalRows(ProposeDepreciation(again), AccountChart::BuiltIn()), first);

    // A disposal is remembered per asset.
    RecordPosting(assets, PostingRecord::Kind::Disposal, 2025, 2, when);
    EXPECT_TRUE(PostedAt(assets, PostingRecord::Kind::Disposal, 2025, 2));
    EXPECT_FALSE(PostedAt(assets, PostingRecord::Kind::Disposal, 2025, 1));
    EXPECT_FALSE(PostedAt(assets, PostingRecord::Kind::Depreciation, 2025));
}
