// The search-by-range window over the real main window.
#include "shell/range_search_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "shell/desktop_fixture.h"
#include "shell/gui_test_support.h"
#include "shell/line_list_view.h"
#include "support/books_setup.h"

using namespace tovmira;

namespace {

class RangeSearchWindowTest : public test::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        StartProgram(false);
    }
    // The window as its key opens it.
    RangeSearchWindow* OpenSearch() {
        QTest::keyClick(&window(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        auto* search = window().findChild<RangeSearchWindow*>();
        return search && test::WaitFor([&] { return search->isVisible(); }) ? search : nullptr;
    }
    static void DoubleClick(QListView* list, int line) {
        const QRect rect = list->visualRect(list->model()->index(line, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

}  // namespace

TEST_F(RangeSearchWindowTest, ListsTheMatchesWithTotalsAndADoubleClickSelectsTheRow) {
    // The books: 04/01 1000 cash/sales 売上, 05/01 300 rent/cash 家賃, 04/10 200.5
    // cash/sales 追加売上.
    state().screens().SelectScreen(Screen::Ledger);
    RangeSearchWindow* search = OpenSearch();
    ASSERT_TRUE(search);
    search->textField()->setText(QStringLiteral("ｳﾘｱｹﾞ"));  // no match: katakana, not kanji
    QTest::keyClick(search->textField(), Qt::Key_Return);
    EXPECT_EQ(search->matches()->model()->rowCount(), 0);
    EXPECT_EQ(search->summary()->text(), QStringLiteral("該当 0 件　金額合計 0"));

    search->textField()->setText(QStringLiteral("売上"));
    search->fromField()->setText(QStringLiteral("2024/4/2"));
    QTest::keyClick(search->fromField(), Qt::Key_Return);
    ASSERT_EQ(search->matches()->model()->rowCount(), 1);
    EXPECT_TRUE(search->matches()->model()->index(0, 0).data().toString().contains(u"追加売上"));

    search->textField()->clear();
    search->fromField()->clear();
    search->accountField()->setCurrentIndex(search->accountField()->findData(0));
    search->minField()->setText(QStringLiteral("250"));
    QTest::keyClick(search->minField(), Qt::Key_Return);
    EXPECT_EQ(search->summary()->text(),
              QStringLiteral("該当 2 件　金額合計 1,300　（借方 1,000　貸方 300）"));
    ASSERT_EQ(search->matches()->model()->rowCount(), 2);

    DoubleClick(search->matches(), 1);
    EXPECT_EQ(state().screens().screen(), Screen::Journal);
    EXPECT_EQ(state().books().journal.Selected(), 1);
    EXPECT_EQ(state().entry().description, QStringLiteral("家賃"));
}

TEST_F(RangeSearchWindowTest, AFieldThatIsNotADateOrANumberIsToldAndNothingIsSearched) {
    RangeSearchWindow* search = OpenSearch();
    ASSERT_TRUE(search);
    search->toField()->setText(QStringLiteral("4/31"));
    test::ModalScript script;
    script.Click(QStringLiteral("OK"));
    QTest::keyClick(search->toField(), Qt::Key_Return);
    ASSERT_EQ(script.seen().size(), 1);
    EXPECT_EQ(script.seen()[0].text, QStringLiteral("終了日が日付ではありません：4/31"));
    EXPECT_EQ(search->matches()->model()->rowCount(), 0);
}

TEST_F(RangeSearchWindowTest, ARowMovedSinceTheSearchIsNotJumpedToButSearchedAgain) {
    RangeSearchWindow* search = OpenSearch();
    ASSERT_TRUE(search);
    search->textField()->setText(QStringLiteral("家賃"));
    QTest::keyClick(search->textField(), Qt::Key_Return);
    ASSERT_EQ(search->matches()->model()->rowCount(), 1);
    // A row posted in front of it moves it down.
    test::EditBooks(state(), [&](Books& books) { books.journal.Insert(0, books.journal.At(0)); });
    state().journalList().SelectRow(0);
    DoubleClick(search->matches(), 0);
    EXPECT_EQ(state().books().journal.Selected(), 0);
    EXPECT_TRUE(search->summary()->text().contains(u"検索し直しました"));
    DoubleClick(search->matches(), 0);
    EXPECT_EQ(state().books().journal.Selected(), 2);
}
