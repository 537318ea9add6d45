// Selecting journal rows, the list buttons (copy, delete, search, move) and the
// ledger line click.
#include "books/chart_definition.h"
#include "model/model_fixture.h"
#include "support/books_setup.h"

using namespace tovmira;
using namespace tovmira::model_test;

namespace {

const QString kNotSelected = QStringLiteral("選択されてません");
const QString kMoveTitle = QStringLiteral("行移動");
const QString kSearchPrompt = QStringLiteral("検索キーワードを入力して下さい");
const QString kSearchTitle = QStringLiteral("検索");

QString SearchQuestion(const QString& row) {
    return row.left(64) + QStringLiteral("\r\n\r\n　　　　　　　　　　　　　　次を検索しますか？");
}

// A row with one field replaced at its 1-based columns.
QString WithColumns(QString row, qsizetype first, const QString& text) {
    return row.replace(first - 1, text.size(), text);
}

using ModelJournalList = ModelTest;

TEST_F(ModelJournalList, SelectingARowLoadsEachFieldByItself) {
    const QString full = Row("2024/01/05", "1500", 61, u"家賃"_qs, 1, u"課仕10"_qs);
    struct Case {
        const char* name;
        QString row;
        QString date;
        int debit;  // -1: the field keeps what it had
        int credit;
        QString description;
        QString amount;
        int taxIndex;  // -1: kept
    };
    const Case cases[] = {
        {"full row", full, "2024/01/05", 61, 1, "家賃", "1500", 1},
        {"outside tax written out", Row("2024/01/05", "1", 0, u"Ａ"_qs, 40, u"外"_qs), "2024/01/05",
         0, 40, "Ａ", "1", 0},
        {"reduced rate", Row("2024/01/05", "1", 0, u"Ａ"_qs, 40, u"課仕 8"_qs), "2024/01/05", 0, 40,
         "Ａ", "1", 2},
        {"unknown category kept", Row("2024/01/05", "1", 0, u"Ａ"_qs, 40, u"XYZ"_qs), "2024/01/05",
         0, 40, "Ａ", "1", -1},
        {"amount as a plain number", Row("2024/01/05", "012.50", 0, u"Ａ"_qs, 40), "2024/01/05", 0,
         40, "Ａ", "12.5", 0},
        {"leading blanks stay", Row("2024/1/5", "-300", 0, u"　家賃"_qs, 40), "2024/1/5", 0, 40,
         "　家賃", "-300", 0},
        {"unlisted debit number", WithColumns(full, 23, u"99"_qs), "2024/01/05", -1, 1, "家賃",
         "1500", 1},
        {"unlisted credit number", WithColumns(full, 52, u"-1"_qs), "2024/01/05", 61, -1, "家賃",
         "1500", 1},
        {"short row", u"2024/01/05 1500"_qs, "2024/01/05", 0, 0, "", "1500", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(u"2000/01/01"_qs, 2, 3, u"前"_qs, u"7"_qs);
        state.entryPanel().SelectTaxCategory(4);
        SetJournal({c.row});

        state.journalList().SelectRow(0);

        const EntryPanel& entry = state.entry();
        EXPECT_EQ(Selected(), 0);
        EXPECT_EQ(entry.date, c.date);
        EXPECT_EQ(entry.debitText, Item(c.debit < 0 ? 2 : c.debit));
        EXPECT_EQ(entry.creditText, Item(c.credit < 0 ? 3 : c.credit));
        EXPECT_EQ(entry.description, c.description);
        EXPECT_EQ(entry.amount, c.amount);
        EXPECT_EQ(entry.taxIndex, c.taxIndex < 0 ? 4 : c.taxIndex);
    }
    EXPECT_EQ(state.document().modifiedState(), kSaved);
}

TEST_F(ModelJournalList, IgnoredSelectionLoadsNothingOnce) {
    const QString row = Row("2024/01/05", "1500", 61, u"家賃"_qs, 1);
    SetJournal({row, row});
    Fill(u"2000/01/01"_qs, 2, 3, u"前"_qs, u"7"_qs);
    state.journalList().setIgnoreNextSelection(true);

    state.journalList().SelectRow(1);
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(state.entry().description, u"前"_qs);
    EXPECT_FALSE(state.journalList().ignoreNextSelection());

    state.journalList().SelectRow(0);
    EXPECT_EQ(state.entry().description, u"家賃"_qs);
}

TEST_F(ModelJournalList, NonProfitAccount85IsSelectedFromARowAndALedgerLine) {
    test::EditBooks(state, [&](Books& books) {
        ASSERT_TRUE(LoadChartDefinition(books.chart, kNonProfit, test::BinDir()).ok);
        books.businessType = kNonProfit;
    });
    state.entryPanel().RebuildAccountItems();
    const QString item85 = Item(85);
    ASSERT_EQ(state.entryPanel().accountLists().items.indexOf(item85), 82);
    SetJournal(
        {Row("2024/01/05", "100", 0, u"Ａ"_qs, 40), Row("2024/01/06", "500", 85, u"Ｂ"_qs, 0)});

    state.journalList().SelectRow(1);
    EXPECT_EQ(state.entry().debitText, item85);
    EXPECT_EQ(state.entry().debitItem, 82);

    // The ledger of slot 85 lists only the second row; its line selects that row.
    state.journalList().SelectRow(-1);
    state.screens().SelectLedgerItem(82);
    state.screens().SelectScreen(Screen::Ledger);
    ASSERT_EQ(state.screens().ledgerLines().size(), 2);
    state.screens().ClickLedgerLine(1);
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(state.screens().screen(), Screen::Ledger);
}

TEST_F(ModelJournalList, LedgerLineClickSelectsItsJournalRow) {
    QStringList rows;
    for (int i = 0; i < 20; ++i)
        rows << Row("2024/01/" + QString::number(i + 1).rightJustified(2, u'0'),
                    QString::number(100 + i), i == 3 || i == 16 ? 0 : 1, u"行"_qs, 40);
    SetJournal(rows);
    state.screens().SelectScreen(Screen::Ledger);  // slot 00: opening line, rows 4 and 17
    ASSERT_EQ(state.screens().ledgerLines().size(), 3);

    state.screens().ClickLedgerLine(0);  // the opening line
    EXPECT_EQ(Selected(), -1);

    state.screens().ClickLedgerLine(2);
    EXPECT_EQ(Selected(), 16);
    EXPECT_EQ(state.entry().amount, u"116"_qs);
    EXPECT_EQ(state.screens().screen(), Screen::Ledger);
}

TEST_F(ModelJournalList, ButtonsWithoutASelectedRowRefuse) {
    const QString row = Row("2024/01/05", "1500", 61, u"家賃"_qs, 1);
    SetJournal({row}, 0);
    dialogs.Expect(
        YesNoBox(u"この行を削除しますか？"_qs, u"行を削除します"_qs, MessageIcon::Question),
        MessageAnswer::Yes);
    state.journalList().PressListButton(ListButton::Delete);
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(state.document().modifiedState(), kUnsaved);

    const std::pair<ListButton, QString> buttons[] = {
        {ListButton::Copy, u"行をクリップボードへコピーします"_qs},
        {ListButton::Delete, u"行を削除します"_qs},
        {ListButton::Search, u"検索します"_qs},
        {ListButton::MoveUp, u"行移動　上へ"_qs},
        {ListButton::MoveDown, u"行移動　下へ"_qs},
    };
    for (const auto& [button, tip] : buttons) {
        dialogs.Expect(WarningBox(kNotSelected, tip));
        state.journalList().PressListButton(button);
    }
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(system.clipboardWrites, 0);
}

TEST_F(ModelJournalList, CopyPutsTheWholeRowOnTheClipboardBeepsAndSaysSo) {
    QStringList notices;
    QObject::connect(&state, &AppState::noticeRequested,
                     [&](const QString& text) { notices << text; });
    const QString row = Row("2024/01/05", "1500", 61, u"家賃"_qs, 1, u"課仕10"_qs);
    SetJournal({row}, 0);
    state.journalList().PressListButton(ListButton::Copy);
    EXPECT_EQ(system.clipboard, row);
    EXPECT_EQ(system.clipboard.size(), 78);
    EXPECT_EQ(system.beeps, 1);
    EXPECT_EQ(notices, QStringList{u"コピーしました"_qs});
    EXPECT_EQ(state.document().modifiedState(), kSaved);

    // Without a selected row nothing was copied, and nothing is said to be.
    SetJournal({row}, -1);
    dialogs.Expect(WarningBox(kNotSelected, u"行をクリップボードへコピーします"_qs));
    state.journalList().PressListButton(ListButton::Copy);
    EXPECT_EQ(notices.size(), 1);
}

TEST_F(ModelJournalList, DeleteAsksFirst) {
    const QStringList rows = {Row("2024/01/05", "1", 0, u"Ａ"_qs, 40),
                              Row("2024/01/06", "2", 0, u"Ｂ"_qs, 40)};
    const Message question =
        YesNoBox(u"この行を削除しますか？"_qs, u"行を削除します"_qs, MessageIcon::Question);
    SetJournal(rows, 1);
    dialogs.Expect(question, MessageAnswer::No);
    state.journalList().PressListButton(ListButton::Delete);
    EXPECT_EQ(Rows(), QList<QString>(rows));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(state.document().modifiedState(), kSaved);

    dialogs.Expect(question, MessageAnswer::Yes);
    state.journalList().PressListButton(ListButton::Delete);
    EXPECT_EQ(Rows(), QList<QString>{rows[0]});
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(state.document().modifiedState(), kUnsaved);
}

struct Move {
    const char* name;
    qsizetype selected;
    ListButton button;
    QString message;  // empty: none
    QList<int> order;
    qsizetype selectedAfter;
};

TEST_F(ModelJournalList, MovesStayWithinADay) {
    const QStringList rows = {
        Row("2024/01/05", "1", 0, u"Ａ"_qs, 40), Row("2024/01/10", "2", 0, u"Ｂ"_qs, 40),
        Row("2024/01/10", "3", 0, u"Ｃ"_qs, 40), Row("2024/01/10", "4", 0, u"Ｄ"_qs, 40),
        Row("2024/01/20", "5", 0, u"Ｅ"_qs, 40)};
    const QList<int> unchanged = {0, 1, 2, 3, 4};
    const Move cases[] = {
        {"up within the day", 2, ListButton::MoveUp, "", {0, 2, 1, 3, 4}, 1},
        {"down within the day", 2, ListButton::MoveDown, "", {0, 1, 3, 2, 4}, 3},
        {"up across a day", 1, ListButton::MoveUp, "行の移動は、同日内だけです", unchanged, 1},
        {"down across a day", 3, ListButton::MoveDown, "行の移動は、同日内までです", unchanged, 3},
        {"first row up", 0, ListButton::MoveUp, "", unchanged, 0},
        {"last row down", 4, ListButton::MoveDown, "", unchanged, 4},
    };
    for (const Move& c : cases) {
        SCOPED_TRACE(c.name);
        SetJournal(rows, c.selected);
        test::SetModifiedState(state, kSaved);
        Fill(u"2000/01/01"_qs, 2, 3, u"前"_qs, u"7"_qs);
        if (!c.message.isEmpty()) dialogs.Expect(PlainBox(c.message, kMoveTitle));

        state.journalList().PressListButton(c.button);

        EXPECT_TRUE(dialogs.Done());
        QList<QString> expected;
        for (int index : c.order) expected << rows[index];
        EXPECT_EQ(Rows(), expected);
        EXPECT_EQ(Selected(), c.selectedAfter);
        const bool moved = c.order != unchanged;
        EXPECT_EQ(state.document().modifiedState(), moved ? kUnsaved : kSaved);
        // A move selects the row again, which loads it.
        EXPECT_EQ(state.entry().amount, moved ? QString::number(c.selected + 1) : u"7"_qs);
    }
}

TEST_F(ModelJournalList, RepeatedMoveUpClimbsToTheFirstRowOfItsDay) {
    const QStringList rows = {
        Row("2024/01/05", "1", 0, u"Ａ"_qs, 40), Row("2024/01/10", "2", 0, u"Ｂ"_qs, 40),
        Row("2024/01/10", "3", 0, u"Ｃ"_qs, 40), Row("2024/01/10", "4", 0, u"Ｄ"_qs, 40)};
    SetJournal(rows, 3);
    state.journalList().PressListButton(ListButton::MoveUp);
    state.journalList().PressListButton(ListButton::MoveUp);
    dialogs.Expect(PlainBox(u"行の移動は、同日内だけです"_qs, kMoveTitle));
    state.journalList().PressListButton(ListButton::MoveUp);
    EXPECT_EQ(Rows(), (QList<QString>{rows[0], rows[3], rows[1], rows[2]}));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(state.lastFocusRequest(), Field::Date);
}

class ModelSearch : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        rows = {Row("2024/01/05", "1", 0, u"現金売上"_qs, 40),
                Row("2024/01/06", "2", 0, u"ゲンキン払い"_qs, 40),
                Row("2024/01/07", "3", 0, u"ａｂｃ商店"_qs, 40),
                Row("2024/01/08", "4", 0, u"ＡＢＣ商店"_qs, 40),
                Row("2024/01/09", "5", 0, u"家賃"_qs, 40)};
        SetJournal(rows);
    }
    QStringList rows;
};

TEST_F(ModelSearch, FirstHitAndItsVariants) {
    struct Case {
        const char* name;
        qsizetype selected;
        QString keyword;
        qsizetype hit;  // -1: none
    };
    const Case cases[] = {
        {"the selected row itself", 1, "ゲンキン", 1},
        {"half-width katakana", 0, "ｹﾞﾝｷﾝ", 1},
        {"hiragana finds katakana", 0, "げんきん", 1},
        {"half-width latin finds full width, wrapping", 4, "abc", 2},
        {"abc does not find ABC", 3, "abc", 2},
        {"upper case", 0, "ABC", 3},
        {"mixed case finds nothing", 0, "Abc", -1},
        {"full-width keyword narrowed finds a date", 4, "２０２４／０１／０７", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetJournal(rows, c.selected);
        Fill(u"2000/01/01"_qs, 2, 3, u"前"_qs, u"7"_qs);
        dialogs.ExpectInput(kSearchPrompt, kSearchTitle, state.journalList().searchKeyword(),
                            c.keyword);
        if (c.hit >= 0)
            dialogs.Expect(YesNoBox(SearchQuestion(rows[c.hit]), kSearchTitle), MessageAnswer::No);

        state.journalList().PressListButton(ListButton::Search);

        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(Selected(), c.hit >= 0 ? c.hit : c.selected);
        EXPECT_EQ(state.entry().amount, c.hit >= 0 ? QString::number(c.hit + 1) : u"7"_qs);
        EXPECT_EQ(state.journalList().searchKeyword(), c.keyword);
    }
    EXPECT_EQ(state.document().modifiedState(), kSaved);
}

TEST_F(ModelSearch, WrapsOnceRoundTheJournal) {
    // 商店 stands in rows 2 and 3; starting at row 3 the hits are 3 and 2, then the
    // search stops before row 3 comes round again.
    SetJournal(rows, 3);
    dialogs.ExpectInput(kSearchPrompt, kSearchTitle, QString(), u"商店"_qs);
    dialogs.Expect(YesNoBox(SearchQuestion(rows[3]), kSearchTitle), MessageAnswer::Yes);
    dialogs.Expect(YesNoBox(SearchQuestion(rows[2]), kSearchTitle), MessageAnswer::Yes);
    state.journalList().PressListButton(ListButton::Search);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Selected(), 2);
    EXPECT_NE(state.lastFocusRequest(), Field::Date);

    // Only the selected row matches: one hit, then nothing more.
    dialogs.ExpectInput(kSearchPrompt, kSearchTitle, u"商店"_qs, u"家賃"_qs);
    SetJournal(rows, 4);
    dialogs.Expect(YesNoBox(SearchQuestion(rows[4]), kSearchTitle), MessageAnswer::Yes);
    state.journalList().PressListButton(ListButton::Search);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Selected(), 4);
}

TEST_F(ModelSearch, AnswerNoFocusesTheDateAndCancelForgetsTheKeyword) {
    SetJournal(rows, 0);
    dialogs.ExpectInput(kSearchPrompt, kSearchTitle, QString(), u"家賃"_qs);
    dialogs.Expect(YesNoBox(SearchQuestion(rows[4]), kSearchTitle), MessageAnswer::No);
    state.journalList().PressListButton(ListButton::Search);
    EXPECT_EQ(state.lastFocusRequest(), Field::Date);
    EXPECT_EQ(Selected(), 4);

    // The keyword is offered again; Cancel (empty text) searches nothing and is
    // what the next search offers.
    dialogs.ExpectInput(kSearchPrompt, kSearchTitle, u"家賃"_qs, QString());
    dialogs.ExpectInput(kSearchPrompt, kSearchTitle, QString(), QString());
    state.journalList().PressListButton(ListButton::Search);
    state.journalList().PressListButton(ListButton::Search);
    EXPECT_EQ(Selected(), 4);
}

}  // namespace
