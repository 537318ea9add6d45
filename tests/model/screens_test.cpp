// Screen switching, the period end field and its keys.
#include <optional>

#include "model/model_fixture.h"
#include "platform/numeric_value.h"
#include "support/books_setup.h"

using namespace tovmira;
using namespace tovmira::model_test;

namespace {

class ModelScreens : public ModelTest {
protected:
    // Cash (slot 00) takes 50 on 2024/02/29, 100 on 2024/03/30 and 200 on 2024/03/31.
    void SetUp() override {
        ModelTest::SetUp();
        SetJournal({Row("2024/02/29", "50", 0, u"Ａ"_qs, 40),
                    Row("2024/03/30", "100", 0, u"Ｂ"_qs, 40),
                    Row("2024/03/31", "200", 0, u"Ｃ"_qs, 40)});
    }
    const QString& CashDebit() const { return state.books().chart.accounts[0].debit; }
    void MarkCashDebit() {
        test::EditBooks(state,
                        [](Books& books) { books.chart.accounts[0].debit = u"untouched"_qs; });
    }
};

TEST_F(ModelScreens, JournalScreenTakesTheFocusOnlyAfterLoading) {
    test::SetModifiedState(state, kLoading);
    state.screens().SelectScreen(Screen::Journal);
    EXPECT_EQ(state.screens().screen(), Screen::Journal);
    EXPECT_EQ(state.lastFocusRequest(), Field::None);

    for (int modified : {kSaved, kUnsaved}) {
        state.screens().SelectScreen(Screen::Ledger);
        test::SetModifiedState(state, modified);
        state.screens().SelectScreen(Screen::Journal);
        EXPECT_EQ(state.lastFocusRequest(), Field::Date);
        EXPECT_EQ(state.document().modifiedState(), modified);
    }
}

TEST_F(ModelScreens, LedgerScreenRebuildsTheLedgerOfTheChosenAccount) {
    state.screens().SelectScreen(Screen::Ledger);
    EXPECT_EQ(state.screens().screen(), Screen::Ledger);
    EXPECT_EQ(state.lastFocusRequest(), Field::LedgerAccount);
    ASSERT_EQ(state.screens().ledgerLines().size(), 4);

    // A posting on the journal screen shows in the ledger once the screen is
    // selected again, and not before.
    state.screens().SelectScreen(Screen::Journal);
    Fill(u"2024/03/01"_qs, 0, 40, u"追加"_qs, u"70"_qs);
    state.entryPanel().Post(PostingMode::Normal);
    EXPECT_EQ(state.screens().ledgerLines().size(), 4);
    state.screens().SelectScreen(Screen::Ledger);
    ASSERT_EQ(state.screens().ledgerLines().size(), 5);
    EXPECT_TRUE(state.screens().ledgerLines()[2].startsWith(u"2024/03/01"_qs));
    EXPECT_EQ(state.screens().ledgerLines()[4].mid(74, 10), u"         4"_qs);

    state.screens().SelectLedgerItem(40);
    EXPECT_EQ(state.screens().ledgerLines().size(), 5);
    EXPECT_EQ(state.screens().ledgerLines()[1].mid(11, 12), Item(0));  // the counter-account
    state.screens().SelectLedgerItem(1);
    EXPECT_EQ(state.screens().ledgerLines().size(), 1);
}

TEST_F(ModelScreens, TrialBalanceScreenResetsThePeriodEndToTheLastRow) {
    state.screens().SelectScreen(Screen::TrialBalance);
    EXPECT_EQ(state.screens().periodEnd(), u"2024/03/31"_qs);
    EXPECT_EQ(CashDebit(), u"350"_qs);
    EXPECT_EQ(state.lastFocusRequest(), Field::PeriodEnd);

    state.screens().SetPeriodEnd(u"2024/03/30"_qs);
    state.screens().PeriodKey(std::nullopt, false);
    EXPECT_EQ(CashDebit(), u"150"_qs);
    state.screens().SelectScreen(Screen::Journal);
    EXPECT_EQ(state.screens().periodEnd(), u"2024/03/30"_qs);  // kept across other screens
    state.screens().SelectScreen(Screen::TrialBalance);
    EXPECT_EQ(state.screens().periodEnd(), u"2024/03/31"_qs);
    EXPECT_EQ(CashDebit(), u"350"_qs);

    // An empty journal: no period end, the opening balances alone.
    SetJournal({});
    test::EditBooks(state, [&](Books& books) { books.chart.accounts[0].opening = u"5000"_qs; });
    state.screens().SelectScreen(Screen::TrialBalance);
    EXPECT_EQ(state.screens().periodEnd(), QString());
    EXPECT_EQ(NumericValue(state.books().chart.accounts[0].balance), 5000);
    EXPECT_EQ(state.document().modifiedState(), kSaved);
}

TEST_F(ModelScreens, PeriodKeysStepTheDateAndRecompute) {
    struct Key {
        QString from;
        std::optional<ArrowKey> arrow;
        bool modifier;
        QString to;
        QString cashDebit;  // "untouched" when no recomputation may happen
    };
    const Key cases[] = {
        {"2024/03/31", ArrowKey::Up, false, "2024/03/30", "150"},
        {"2024/03/31", ArrowKey::Up, true, "2024/02/29", "50"},
        {"2024/02/28", ArrowKey::Down, false, "2024/02/29", "50"},
        {"2024/12/31", ArrowKey::Down, false, "2025/01/01", "350"},
        {"2024/03/30", std::nullopt, false, "2024/03/30", "150"},
        {"2024/3/30", std::nullopt, true, "2024/3/30", "150"},
        {"2024/03/3", std::nullopt, false, "2024/03/3", "50"},
        {"2024/03/", std::nullopt, false, "2024/03/", "untouched"},
        {"not a date", ArrowKey::Up, false, "not a date", "untouched"},
        {"", ArrowKey::Down, true, "", "untouched"},
        {"9999/12/31", ArrowKey::Down, false, "9999/12/31", "350"},
    };
    for (const Key& c : cases) {
        SCOPED_TRACE(c.from.toStdString());
        state.screens().SetPeriodEnd(c.from);
        MarkCashDebit();
        state.screens().PeriodKey(c.arrow, c.modifier);
        EXPECT_EQ(state.screens().periodEnd(), c.to);
        EXPECT_EQ(CashDebit(), c.cashDebit);
    }
}

}  // namespace
