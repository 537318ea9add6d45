#include "statements/statements_form.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "statements/statements_fixture.h"
#include "support/scripted_dialogs.h"

using namespace tovmira;
using namespace tovmira::statements;

namespace {

const QString kTitle = QStringLiteral("決算書");

// The window's model over the hand-worked shop year (or other books), its
// settings kept in a temporary folder.
class StatementsFormTest : public ::testing::Test {
protected:
    std::unique_ptr<StatementsForm> Open(Books opened, StatementsSettings settings = {}) {
        books = std::move(opened);
        StatementsForm::Context context{[this](StatementForm form, const StatementsSettings& s) {
                                            return ComputeStatements(form, books, {}, s,
                                                                     QStringLiteral("山田商店"));
                                        },
                                        books.businessType,
                                        books.chart,
                                        QStringLiteral("山田商店2024"),
                                        path,
                                        dialogs,
                                        {}};
        return std::make_unique<StatementsForm>(std::move(context), std::move(settings));
    }

    QTemporaryDir dir;
    QString path = QDir(dir.path()).filePath(QStringLiteral("山田商店2024/statements.txt"));
    test::ScriptedDialogs dialogs;
    Books books;
};

}  // namespace

TEST_F(StatementsFormTest, FormsFollowTheBusinessTypeAndEachEditComputesTheStatements) {
    struct Case {
        BusinessType type;
        std::vector<StatementForm> forms;
    };
    for (const Case& c : {Case{kIndividual, {StatementForm::Blue, StatementForm::White}},
                          Case{kCorporate, {StatementForm::Corporate}},
                          Case{kNonProfit, {StatementForm::NonProfit}}}) {
        auto form = Open(test::BooksOfType(c.type));
        EXPECT_EQ(form->Forms(), c.forms);
        EXPECT_EQ(form->form(), c.forms.front());
        EXPECT_EQ(form->statements().form, c.forms.front());
        // A form the business does not file is not shown.
        form->SetForm(c.type == kIndividual ? StatementForm::Corporate : StatementForm::Blue);
        EXPECT_EQ(form->form(), c.forms.front());
    }

    auto form = Open(test::ShopYear(), test::ShopSettings());
    EXPECT_EQ(form->statements().Page("1")->Amount("43"), 175000);
    // 65万 is capped at the income before it; 10万 is taken whole.
    EXPECT_EQ(form->statements().Page("1")->Amount("44"), 175000);
    EXPECT_TRUE(form->SetDeduction(10));
    EXPECT_EQ(form->statements().Page("1")->Amount("44"), 100000);
    EXPECT_EQ(form->statements().Page("1")->Amount("45"), 75000);
    EXPECT_FALSE(form->SetDeduction(30));
    EXPECT_EQ(form->settings().blueDeduction, 10);
    EXPECT_TRUE(form->modified());

    form->SetForm(StatementForm::White);
    EXPECT_EQ(form->statements().form, StatementForm::White);
    EXPECT_EQ(form->Breakdowns(),
              (std::vector<Breakdown>{Breakdown::Wages, Breakdown::FamilyWages, Breakdown::Rent}));
    form->SetCompany(QStringLiteral("  山田商店 本店 "));
    EXPECT_EQ(form->statements().company, QStringLiteral("山田商店 本店"));
    form->SetCompany(QString());
    EXPECT_EQ(form->statements().company, QStringLiteral("山田商店"));
}

// The wage breakdown's rows as typed: what the rows do not cover of the books'
// wages stays on "その他", and a cell that cannot be taken leaves the row alone.
TEST_F(StatementsFormTest, BreakdownRowsAreEditedCellByCell) {
    auto form = Open(test::ShopYear(), test::ShopSettings());
    const auto wages = [&] {
        return form->statements().Section(QStringLiteral("2"), QStringLiteral("給料賃金の内訳"));
    };
    ASSERT_NE(wages(), nullptr);
    EXPECT_EQ(wages()->Amount(QStringLiteral("その他")), 20000);  // 80,000 less 60,000

    form->AddRow(Breakdown::Wages);
    ASSERT_EQ(form->Rows(Breakdown::Wages).size(), 2u);
    EXPECT_EQ(form->SetRowText(Breakdown::Wages, 1, 0, QStringLiteral(" 佐藤次郎 ")), QString());
    EXPECT_EQ(form->SetRowText(Breakdown::Wages, 1, 1, QStringLiteral("2")), QString());
    EXPECT_EQ(form->SetRowText(Breakdown::Wages, 1, 2, QStringLiteral("２０，０００")), QString());
    EXPECT_EQ(form->Rows(Breakdown::Wages)[1],
              (BreakdownRow{QStringLiteral("佐藤次郎"), QStringLiteral("2"), 20000}));
    EXPECT_EQ(wages()->Find(QStringLiteral("その他")), nullptr);
    EXPECT_EQ(wages()->Amount(QStringLiteral("計")), 80000);
    EXPECT_EQ(wages()->Find(QStringLiteral("2"))->detail, QStringLiteral("2"));

    for (const char16_t* bad : {u"二万", u"-100", u"12345678901234", u"1.5"})
        EXPECT_FALSE(form->SetRowText(Breakdown::Wages, 1, 2, QString::fromUtf16(bad)).isEmpty())
            << QString::fromUtf16(bad).toStdString();
    EXPECT_EQ(form->Rows(Breakdown::Wages)[1].amount, 20000);
    EXPECT_FALSE(form->SetRowText(Breakdown::Wages, 5, 0, QStringLiteral("x")).isEmpty());
    EXPECT_FALSE(form->SetRowText(Breakdown::Wages, 0, 3, QStringLiteral("x")).isEmpty());

    form->RemoveRow(Breakdown::Wages, 0);
    form->RemoveRow(Breakdown::Wages, 7);  // no such row: nothing happens
    EXPECT_EQ(form->Rows(Breakdown::Wages).size(), 1u);
    EXPECT_EQ(wages()->Amount(QStringLiteral("その他")), 60000);

    // The rent breakdown of page 3 takes its rows the same way.
    form->AddRow(Breakdown::Interest);
    EXPECT_EQ(form->SetRowText(Breakdown::Interest, 0, 2, QStringLiteral("3,600")), QString());
    EXPECT_EQ(form->statements()
                  .Section(QStringLiteral("3"), QStringLiteral("利子割引料の内訳"))
                  ->Amount(QStringLiteral("計")),
              3600);
}

TEST_F(StatementsFormTest, BudgetsOfTheNonProfitAreEnteredPerLine) {
    Books club = test::BooksOfType(kNonProfit);
    test::AddRow(club, QStringLiteral("2024/04/10"), QStringLiteral("120000"), 0, 40);
    test::AddRow(club, QStringLiteral("2024/05/10"), QStringLiteral("30000"), 60, 0);
    auto form = Open(std::move(club));
    const std::vector<int> lines = form->BudgetSlots();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), 40);
    EXPECT_EQ(lines.back(), 85);
    EXPECT_FALSE(form->SlotName(40).isEmpty());

    const auto settlement = [&] { return form->statements().Page(QStringLiteral("収支決算書")); };
    const QString income = form->SlotName(40);
    EXPECT_EQ(settlement()->Amount(income, 0), 0);
    EXPECT_EQ(form->SetBudgetText(40, false, QStringLiteral("100,000")), QString());
    EXPECT_EQ(settlement()->Amount(income, 0), 100000);
    EXPECT_EQ(settlement()->Amount(income, 1), 120000);
    EXPECT_EQ(settlement()->Amount(income, 2), -20000);
    EXPECT_EQ(form->SetBudgetText(60, true, QStringLiteral("△5,000")), QString());
    EXPECT_EQ(form->Budget(60, true), -5000);
    EXPECT_FALSE(form->SetBudgetText(40, false, QStringLiteral("十万")).isEmpty());
    EXPECT_EQ(form->Budget(40, false), 100000);
    EXPECT_FALSE(form->SetBudgetText(12, false, QStringLiteral("1")).isEmpty());
    EXPECT_EQ(form->SetBudgetText(40, false, QStringLiteral("  ")), QString());
    EXPECT_EQ(form->Budget(40, false), std::nullopt);
    EXPECT_EQ(settlement()->Amount(income, 0), 0);
}

TEST_F(StatementsFormTest, YenAreReadAndShownAsTheFormsWriteThem) {
    struct Case {
        const char16_t* text;
        bool negativeAllowed;
        std::optional<std::int64_t> value;
    };
    for (const Case& c :
         {Case{u"1,234,567", false, 1234567}, Case{u"１２３４", false, 1234},
          Case{u" 0 ", false, 0}, Case{u"△1,000", true, -1000}, Case{u"-42", true, -42},
          Case{u"-42", false, std::nullopt}, Case{u"9999999999999", false, 9999999999999},
          Case{u"10000000000000", false, std::nullopt}, Case{u"", false, std::nullopt},
          Case{u"12a", false, std::nullopt}, Case{u"1.0", false, std::nullopt}})
        EXPECT_EQ(StatementsForm::ParseYen(QString::fromUtf16(c.text), c.negativeAllowed), c.value)
            << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(StatementsForm::YenText(0), "0");
    EXPECT_EQ(StatementsForm::YenText(999), "999");
    EXPECT_EQ(StatementsForm::YenText(1000), "1,000");
    EXPECT_EQ(StatementsForm::YenText(-1234567), QStringLiteral("△1,234,567"));
}

TEST_F(StatementsFormTest, SavedSettingsReadBackAndClosingAsksAboutUnsavedEdits) {
    auto form = Open(test::ShopYear(), test::ShopSettings());
    // The name printed, taken from the window's box as it stands, is no edit.
    form->SetCompany(QStringLiteral("山田商店"));
    EXPECT_FALSE(form->modified());
    EXPECT_TRUE(form->ConfirmClose());  // nothing edited: no question
    EXPECT_TRUE(form->SetDeduction(55));
    form->AddRow(Breakdown::Rent);
    EXPECT_EQ(form->SetRowText(Breakdown::Rent, 1, 0, QStringLiteral("駐車場\t管理")), QString());
    // Cancel stays; No drops the edits; Yes keeps them.
    const Message question{QStringLiteral("決算書の入力内容が保存されていません。保存しますか？"),
                           MessageIcon::Question, MessageButtons::YesNoCancel, MessageAnswer::Yes,
                           kTitle};
    dialogs.Expect(question, MessageAnswer::Cancel)
        .Expect(question, MessageAnswer::No)
        .Expect(question, MessageAnswer::Yes);
    EXPECT_FALSE(form->ConfirmClose());
    EXPECT_TRUE(form->ConfirmClose());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(form->ConfirmClose());
    EXPECT_FALSE(form->modified());
    const StatementsSettingsRead read = ReadStatementsSettings(path);
    EXPECT_TRUE(read.problem().isEmpty()) << read.problem().toStdString();
    EXPECT_EQ(read.settings.blueDeduction, 55);
    ASSERT_EQ(read.settings.rent.size(), 2u);
    EXPECT_EQ(read.settings.rent[1].name, QStringLiteral("駐車場 管理"));
    EXPECT_EQ(read.settings.wages, test::ShopSettings().wages);
}

// A settings file that cannot be written is said in words, and the edits stay
// unsaved so that closing still asks.
TEST_F(StatementsFormTest, FailedSaveIsToldAndTheEditsStayUnsaved) {
    // The settings' folder is taken by a file.
    QFile blocker(QFileInfo(path).absolutePath());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto form = Open(test::ShopYear());
    EXPECT_TRUE(form->SetDeduction(10));
    dialogs.ExpectStartingWith({QDir::toNativeSeparators(path) +
                                    QStringLiteral(" に決算書の入力内容を保存できませんでした\r\n"),
                                MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok,
                                kTitle});
    EXPECT_FALSE(form->PressSave());
    EXPECT_TRUE(form->modified());

    // Books without a file name have nowhere to keep their settings.
    StatementsForm unnamed({[](StatementForm, const StatementsSettings&) { return Statements{}; },
                            kIndividual,
                            AccountChart::BuiltIn(),
                            {},
                            {},
                            dialogs,
                            {}},
                           {});
    EXPECT_TRUE(unnamed.PressSave());  // nothing edited
    EXPECT_TRUE(unnamed.SetDeduction(55));
    dialogs.ExpectStartingWith({QStringLiteral("ファイル名が付いていないため"),
                                MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok,
                                kTitle});
    EXPECT_FALSE(unnamed.PressSave());
}

// An expense slot moved to another line of the blue form takes its figure there;
// back on its own line it leaves it again. Only expense slots move, and only to an
// expense line.
TEST_F(StatementsFormTest, ExpenseSlotsMoveToTheLineChosen) {
    auto form = Open(test::ShopYear(), test::ShopSettings());
    const std::vector<int> movable = form->MovableSlots();
    ASSERT_NE(std::find(movable.begin(), movable.end(), 74), movable.end());
    EXPECT_EQ(std::find(movable.begin(), movable.end(), 40), movable.end());
    const auto targets = StatementsForm::MoveTargets();
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.front().line, 8);
    EXPECT_EQ(targets.front().caption, QStringLiteral("租税公課"));

    const auto line = [&](const char* number) {
        return form->statements().Page(QStringLiteral("1"))->Amount(QString::fromLatin1(number));
    };
    EXPECT_EQ(line("31"), 12000);  // 雑費 of slot 74
    EXPECT_TRUE(form->SetMove(74, 17));
    EXPECT_EQ(form->MovedTo(74), 17);
    EXPECT_EQ(line("17"), 12000);  // 消耗品費
    EXPECT_EQ(line("31"), 0);
    EXPECT_EQ(line("32"), 180000);  // the expenses' total stays
    EXPECT_TRUE(form->SetMove(74, std::nullopt));
    EXPECT_EQ(line("31"), 12000);
    EXPECT_FALSE(form->SetMove(40, 17));
    EXPECT_FALSE(form->SetMove(74, 1));
    EXPECT_FALSE(form->modified());
    EXPECT_TRUE(form->SetMove(74, 8));
    EXPECT_EQ(form->settings().moves, (std::map<int, int>{{74, 8}}));

    Books club = test::BooksOfType(kCorporate);
    EXPECT_TRUE(Open(std::move(club))->MovableSlots().empty());
}
