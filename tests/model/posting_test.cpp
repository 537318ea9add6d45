// Posting and correcting entries from the entry panel, the date field and leaving the
// account fields.
#include "model/model_fixture.h"
#include "support/books_setup.h"

using namespace tovmira;
using namespace tovmira::model_test;

namespace {

// These texts and captions are compared word for word with the shown messages. kPost is also the
// caption expected for the zero-amount warning raised during a correction.
const QString kPost = QStringLiteral("記帳");
const QString kCorrection = QStringLiteral("修正記帳");
const QString kSameAccounts = QStringLiteral("借方科目と貸方科目が同じです！");
const QString kZeroAmount = QStringLiteral("金額が ０ です！");
const QString kLongAmount = QStringLiteral("金額が長すぎます（10桁まで）");
const QString kBadDate = QStringLiteral("無効な日付です！");

// For example, old row X and new row Y give "X", a line break, " を", a line break, "Y", a line
// break and " に修正しますか？".
QString CorrectionQuestion(const QString& oldRow, const QString& newRow) {
    return oldRow + QStringLiteral("\r\n を\r\n") + newRow +
           QStringLiteral("\r\n に修正しますか？");
}

class ModelPosting : public ModelTest {
protected:
    // One row already posted, so that a refusal visibly leaves the journal alone.
    void SetUp() override {
        ModelTest::SetUp();
        // The row is dated 2024/01/10 for 100, from account 0 to 40, described 既存.
        existing = Row(QStringLiteral("2024/01/10"), QStringLiteral("100"), 0, u"既存"_qs, 40);
        SetJournal({existing});
    }
    QString existing;
};

// One refused posting: what is filled in, the message and caption expected, the field that must
// get the focus and the date the field shows afterwards.
struct Refusal {
    const char* name;
    QString date;
    int debit;
    int credit;
    QString typedCredit;  // typed instead of the credit item when not empty
    QString amount;
    QString message;
    QString title;
    Field focus;
    QString dateAfter;
};

TEST_F(ModelPosting, RefusesInOrderWithTheFirstFailingCheck) {
    const QString valid = QStringLiteral("2024/04/01");
    // The cases fix the order of the checks. Equal accounts win over a zero amount, and a zero
    // amount wins over a bad date, which is why that case keeps "2024/2/30". Only a bad date
    // resets the field to kToday and moves focus to Date. Amounts such as ",500" and "0,500" are
    // refused as zero, and eleven digits, full-width or not, are refused as too long.
    const Refusal cases[] = {
        {"same accounts before the amount", valid, 0, 0, "", "0", kSameAccounts, kPost,
         Field::Debit, valid},
        {"typed credit that names the debit account", valid, 0, 40, "0", "100", kSameAccounts,
         kPost, Field::Debit, valid},
        {"zero", valid, 0, 40, "", "0", kZeroAmount, kPost, Field::Amount, valid},
        {"not a number", valid, 0, 40, "", "abc", kZeroAmount, kPost, Field::Amount, valid},
        {"leading comma", valid, 0, 40, "", ",500", kZeroAmount, kPost, Field::Amount, valid},
        {"zero before a comma", valid, 0, 40, "", "0,500", kZeroAmount, kPost, Field::Amount,
         valid},
        {"empty", valid, 0, 40, "", "", kZeroAmount, kPost, Field::Amount, valid},
        {"line breaks only", valid, 0, 40, "", "\r\n\r", kZeroAmount, kPost, Field::Amount, valid},
        {"zero before a bad date", "2024/2/30", 0, 40, "", "0", kZeroAmount, kPost, Field::Amount,
         "2024/2/30"},
        {"eleven digits", valid, 0, 40, "", "12345678901", kLongAmount, kPost, Field::Amount,
         valid},
        {"eleven full-width digits", valid, 0, 40, "", "１２３４５６７８９０１", kLongAmount, kPost,
         Field::Amount, valid},
        {"no such day", "2024/2/30", 0, 40, "", "100", kBadDate, "日付", Field::Date, kToday},
        {"empty date", "", 0, 40, "", "100", kBadDate, "日付", Field::Date, kToday},
        {"words", "yesterday", 0, 40, "", "100", kBadDate, "日付", Field::Date, kToday},
    };
    // State is not reset between cases. Every case is refused, so the journal and saved state stay
    // as SetUp left them, and Fill rewrites all the fields.
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.date, c.debit, c.credit, u"摘要"_qs, c.amount);
        // The typed "0" replaces the credit text with a number naming the debit account 0, so the
        // accounts clash through typing, not through the list selection.
        if (!c.typedCredit.isEmpty()) state.entryPanel().Type(Field::Credit, c.typedCredit);
        dialogs.Expect(WarningBox(c.message, c.title));

        state.entryPanel().Post(PostingMode::Normal);

        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(Rows(), QList<QString>{existing});
        EXPECT_EQ(state.document().modifiedState(), kSaved);
        EXPECT_EQ(state.lastFocusRequest(), c.focus);
        EXPECT_EQ(state.entry().date, c.dateAfter);
    }
}

// The expected row parts and the expected field texts are kept apart because posting writes a
// normalised row while the fields may keep the typed text.
struct Accepted {
    const char* name;
    QString date;
    QString description;
    QString amount;
    bool taxOn;
    int taxIndex;
    // the row's date, description and amount, and the fields afterwards
    QString rowDate;
    QString rowDescription;
    QString rowAmount;
    QString rowCode;
    QString descriptionAfter;
    QString amountAfter;
};

TEST_F(ModelPosting, BuildsTheRowFromNormalisedFields) {
    const QString day = QStringLiteral("2024/04/01");
    // The row and the fields differ in places. Description commas become 、 and the row also turns
    // letters full-width. The row cuts a 17-character description to 15, while the field keeps all
    // 17. Amount commas and line breaks are dropped in both. A tax code is written only with the
    // switch on, for example index 3 gives 課売10 and index 5 gives 非売.
    const Accepted cases[] = {
        {"commas", "2024/3/5", "A,B，C", "1,500", false, 0, "2024/03/05", "Ａ、Ｂ、Ｃ", "1500", "",
         "A、B、C", "1500"},
        {"negative amount", day, "仕入", "-300", false, 0, day, "仕入", "-300", "", "仕入", "-300"},
        {"decimal amount kept as typed", day, "家賃", "12.50", false, 0, day, "家賃", "12.50", "",
         "家賃", "12.50"},
        {"ten digits after the commas", day, "大口", "1,234,567,890", false, 0, day, "大口",
         "1234567890", "", "大口", "1234567890"},
        {"full-width amount and date", "２０２４／４／１", "売上", "１，５００", false, 0, day,
         "売上", "1500", "", "売上", "1500"},
        {"era date", "令和6年4月5日", "売上", "10", false, 0, "2024/04/05", "売上", "10", "",
         "売上", "10"},
        {"line breaks", "2024/04/01\r\n", "家賃\r\n四月\n", "15\r00", false, 0, day, "家賃四月",
         "1500", "", "家賃四月", "1500"},
        {"long description cut", day, "あいうえおかきくけこさしすせそたち", "1", false, 0, day,
         "あいうえおかきくけこさしすせそ", "1", "", "あいうえおかきくけこさしすせそたち", "1"},
        {"character without a file code", day, "\U00020BB7野家", "1", false, 0, day, "？？野家",
         "1", "", "？？野家", "1"},
        {"category with the switch on", day, "売上", "1", true, 3, day, "売上", "1", "課売10",
         "売上", "1"},
        {"two-character category", day, "売上", "1", true, 5, day, "売上", "1", "非売", "売上",
         "1"},
        {"category with the switch off", day, "売上", "1", false, 3, day, "売上", "1", "", "売上",
         "1"},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case posts, so the journal is emptied and the saved state is set again to keep
        // every case starting from one row and a saved document.
        SetJournal({});
        test::SetModifiedState(state, kSaved);
        Fill(c.date, 0, 40, c.description, c.amount);
        state.entryPanel().SetTaxSwitch(c.taxOn, false);
        state.entryPanel().SelectTaxCategory(c.taxIndex);

        state.entryPanel().Post(PostingMode::Normal);

        ASSERT_EQ(Rows().size(), 1);
        EXPECT_EQ(Rows()[0], Row(c.rowDate, c.rowAmount, 0, c.rowDescription, 40, c.rowCode));
        EXPECT_EQ(state.entry().date, c.rowDate);
        EXPECT_EQ(state.entry().description, c.descriptionAfter);
        EXPECT_EQ(state.entry().amount, c.amountAfter);
        EXPECT_EQ(state.entry().taxIndex, c.taxIndex);
        EXPECT_EQ(state.document().modifiedState(), kUnsaved);
        EXPECT_EQ(state.lastFocusRequest(), Field::Date);
    }
}

TEST_F(ModelPosting, TypedAccountTextsArePostedAsListItemsKeepingTheCategory) {
    SetJournal({});
    Fill(u"2024/04/01"_qs, 0, 40, u"家賃"_qs, u"80000"_qs);
    // Typed texts override the list selections made by Fill. "61" becomes account 61, and "99
    // unknown" is expected to post as account 0 and to show as the item text of 0. The category
    // chosen with the switch on is still written as 課売10.
    state.entryPanel().Type(Field::Debit, u"61"_qs);
    state.entryPanel().Type(Field::Credit, u"99 unknown"_qs);
    state.entryPanel().SetTaxSwitch(true, false);
    state.entryPanel().SelectTaxCategory(3);

    state.entryPanel().Post(PostingMode::Normal);

    ASSERT_EQ(Rows().size(), 1);
    EXPECT_EQ(Rows()[0], Row("2024/04/01", "80000", 61, u"家賃"_qs, 0, u"課売10"_qs));
    EXPECT_EQ(state.entry().debitText, Item(61));
    EXPECT_EQ(state.entry().creditText, Item(0));
}

struct Insertion {
    const char* name;
    QStringList dates;
    qsizetype selected;
    QString date;
    qsizetype expectedIndex;
};

// The expected indexes fit a search from the last row upward for the first row not later than the
// new date, with the new row placed after it. For {01/10, 01/05, 01/20} and 01/07, the search
// passes 01/20, stops at 01/05 and inserts at index 2, not at 0.
TEST_F(ModelPosting, InsertsByDateAndKeepsTheSelectedRow) {
    const QString d5 = "2024/01/05", d10 = "2024/01/10", d20 = "2024/01/20";
    const Insertion cases[] = {
        {"empty journal", {}, -1, d5, 0},
        {"same day as the last row", {d5, d10}, 0, d10, 2},
        {"after the rows of its day", {d5, d5, d10}, 2, d5, 2},
        {"before every row", {d5, d10}, 1, "2024/01/01", 0},
        {"before the first later day", {d5, d10, d10, d20}, 3, d10, 3},
        {"out of order: stops at an earlier row above a later one",
         {d10, d5, d20},
         -1,
         "2024/01/07",
         2},
    };
    for (const Insertion& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList rows;
        for (qsizetype i = 0; i < c.dates.size(); ++i)
            rows << Row(c.dates[i], QString::number(i + 1), 0, u"行"_qs + QString::number(i), 40);
        SetJournal(rows, c.selected);
        // The row is saved before posting so that the check after it follows the content, not the
        // index.
        const QString selectedRow = c.selected >= 0 ? rows[c.selected] : QString();
        Fill(c.date, 1, 40, u"新規"_qs, u"999"_qs);

        state.entryPanel().Post(PostingMode::Normal);

        ASSERT_EQ(Rows().size(), rows.size() + 1);
        EXPECT_EQ(Rows()[c.expectedIndex], Row(c.date, "999", 1, u"新規"_qs, 40));
        if (c.selected >= 0) {
            ASSERT_GE(Selected(), 0);
            EXPECT_EQ(Rows()[Selected()], selectedRow);
        } else {
            EXPECT_EQ(Selected(), -1);
        }
        // The fields keep what was posted, ready for the next entry.
        EXPECT_EQ(state.entry().description, u"新規"_qs);
        EXPECT_EQ(state.entry().amount, u"999"_qs);
    }
}

// Four rows, two of them on 01/10, with row 1 selected, which loads it into the fields for
// correction.
class ModelCorrection : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        rows = {
            Row("2024/01/05", "100", 0, u"Ａ"_qs, 40), Row("2024/01/10", "200", 0, u"Ｂ"_qs, 40),
            Row("2024/01/10", "300", 0, u"Ｃ"_qs, 40), Row("2024/01/20", "400", 0, u"Ｄ"_qs, 40)};
        SetJournal(rows);
        state.journalList().SelectRow(1);
    }
    QStringList rows;
};

struct Change {
    const char* name;
    QString date;
    QString description;
    QString rowDate;
    QList<int> order;  // old row indexes, -1 for the corrected row
    qsizetype selected;
};

TEST_F(ModelCorrection, ReplacesInPlaceOrMovesByDate) {
    // A date that names the same day, even written as 2024/1/10, keeps the row at index 1. A later
    // day goes behind the existing 01/20 row at index 3, and an earlier day goes to index 0.
    const Change cases[] = {
        {"description only", "2024/01/10", u"修正"_qs, "2024/01/10", {0, -1, 2, 3}, 1},
        {"same day written differently", "2024/1/10", u"Ｂ"_qs, "2024/01/10", {0, -1, 2, 3}, 1},
        {"later day goes behind its rows", "2024/01/20", u"Ｂ"_qs, "2024/01/20", {0, 2, 3, -1}, 3},
        {"earlier day", "2024/01/01", u"Ｂ"_qs, "2024/01/01", {-1, 0, 2, 3}, 0},
    };
    for (const Change& c : cases) {
        SCOPED_TRACE(c.name);
        // Journal, selection and saved state are set again per case, since each case changes the
        // journal.
        SetJournal(rows);
        state.journalList().SelectRow(1);
        test::SetModifiedState(state, kSaved);
        // Only date, description and amount are typed. The accounts 0 and 40 come from the
        // selected row loaded into the fields.
        state.entryPanel().Type(Field::Date, c.date);
        state.entryPanel().Type(Field::Description, c.description);
        state.entryPanel().Type(Field::Amount, u"250"_qs);
        const QString corrected = Row(c.rowDate, "250", 0, c.description, 40);
        // The Yes answer lets the correction go through. The question quotes the old row and the
        // row built from the fields.
        dialogs.Expect(YesNoBox(CorrectionQuestion(rows[1], corrected), kCorrection),
                       MessageAnswer::Yes);

        state.entryPanel().PostCorrectionFromMenu();

        QList<QString> expected;
        for (int index : c.order) expected << (index < 0 ? corrected : rows[index]);
        EXPECT_EQ(Rows(), expected);
        EXPECT_EQ(Selected(), c.selected);
        // The corrected row is selected again and so loaded into the fields.
        EXPECT_EQ(state.entry().date, c.rowDate);
        EXPECT_EQ(state.entry().amount, u"250"_qs);
        EXPECT_EQ(state.document().modifiedState(), kUnsaved);
        EXPECT_EQ(state.lastFocusRequest(), Field::Date);
    }
}

// The four refusals run one after another on the same fixture, and the messages are expected in
// that order. Only the zero amount moves the focus, and the typed 201 stays in the field at the
// end.
TEST_F(ModelCorrection, ChangesNothingWhenUnchangedDeclinedOrWithoutSelection) {
    // Unchanged: the reloaded fields give the very same row.
    dialogs.Expect(PlainBox(u"どこも修正されていません"_qs, kCorrection));
    state.entryPanel().PostCorrectionFromMenu();

    // Declined.
    state.entryPanel().Type(Field::Amount, u"201"_qs);
    const QString changed = Row("2024/01/10", "201", 0, u"Ｂ"_qs, 40);
    // Declining after the question must leave the journal and the saved state as they were.
    dialogs.Expect(YesNoBox(CorrectionQuestion(rows[1], changed), kCorrection), MessageAnswer::No);
    state.entryPanel().PostCorrectionFromMenu();

    // A check that fails asks nothing.
    state.entryPanel().Type(Field::Amount, u"0"_qs);
    dialogs.Expect(WarningBox(kZeroAmount, kPost));
    state.entryPanel().PostCorrectionFromMenu();

    // No selected row: refused before anything is looked at.
    state.journalList().SelectRow(-1);
    state.entryPanel().Type(Field::Amount, u"201"_qs);
    dialogs.Expect(WarningBox(u"修正する行を選択してからやり直して下さい"_qs, kMainWindowCaption));
    state.entryPanel().PostCorrectionFromMenu();

    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Rows(), QList<QString>(rows));
    EXPECT_EQ(state.document().modifiedState(), kSaved);
    EXPECT_EQ(state.lastFocusRequest(), Field::Amount);  // from the zero amount only
    EXPECT_EQ(state.entry().amount, u"201"_qs);
}

TEST_F(ModelPosting, DateKeysStepDaysAndMonths) {
    struct Step {
        QString from;
        ArrowKey key;
        bool modifier;
        QString to;
    };
    // With the modifier a key steps a month and clamps to the month's end, for example 01/31 down
    // gives 02/29 and 03/31 up gives 02/29. Without it a key steps a day, across years too. Text
    // that is not a date, an invalid day, and steps past 9999/12/31 or before 1000/01/01 leave the
    // field as typed.
    const Step cases[] = {
        {"2024/01/31", ArrowKey::Down, true, "2024/02/29"},
        {"2024/01/31", ArrowKey::Down, false, "2024/02/01"},
        {"2024/03/01", ArrowKey::Up, false, "2024/02/29"},
        {"2024/03/31", ArrowKey::Up, true, "2024/02/29"},
        {"2024/12/31", ArrowKey::Down, false, "2025/01/01"},
        {"2024/3/5", ArrowKey::Up, false, "2024/03/04"},
        {"not a date", ArrowKey::Up, false, "not a date"},
        {"2024/02/30", ArrowKey::Down, true, "2024/02/30"},
        {"9999/12/31", ArrowKey::Down, false, "9999/12/31"},
        {"1000/01/01", ArrowKey::Up, true, "1000/01/01"},
    };
    for (const Step& c : cases) {
        SCOPED_TRACE(c.from.toStdString());
        state.entryPanel().Type(Field::Date, c.from);
        state.entryPanel().DateKey(c.key, c.modifier);
        EXPECT_EQ(state.entry().date, c.to);
    }
}

TEST_F(ModelPosting, DateCheckRewritesOrResetsToToday) {
    // A valid date is rewritten as yyyy/MM/dd. An era form and a month/day with no year are both
    // expected to give 2024/04/05 here.
    const std::pair<QString, QString> valid[] = {
        {"2024/3/5", "2024/03/05"}, {"R6/4/5", "2024/04/05"}, {"4/5", "2024/04/05"}};
    for (const auto& [typed, shown] : valid) {
        state.entryPanel().Type(Field::Date, typed);
        EXPECT_TRUE(state.entryPanel().CheckDate());
        EXPECT_EQ(state.entry().date, shown);
    }
    // 2023 has no February 29, so the check warns, puts kToday in the field and asks for focus on
    // Date.
    state.entryPanel().Type(Field::Date, u"2023/2/29"_qs);
    dialogs.Expect(WarningBox(kBadDate, u"日付"_qs));
    EXPECT_FALSE(state.entryPanel().CheckDate());
    EXPECT_EQ(state.entry().date, kToday);
    EXPECT_EQ(state.lastFocusRequest(), Field::Date);
}

struct Leave {
    bool switchOn;
    int startIndex;
    EntrySide side;
    QString typed;
    int slot;
    int index;
};

TEST_F(ModelPosting, LeavingAnAccountFieldBringsAnItemAndProposesACategory) {
    const EntrySide D = EntrySide::Debit, C = EntrySide::Credit;
    // The category proposed depends on the account and on the side. With the switch on, 40
    // proposes 3 as credit but 9 as debit. Texts "99" and "現金" bring item 0 and category 0. Each
    // case sets its own starting category, so no case depends on the one before it.
    const Leave cases[] = {
        {true, 0, D, "00", 0, 0},   {true, 0, C, "40", 40, 3},  {true, 0, D, "61", 61, 1},
        {true, 1, C, "00", 0, 1},   {true, 0, D, "40", 40, 9},  {true, 0, C, "51", 51, 7},
        {true, 0, D, "79", 79, 11}, {true, 0, D, "99", 0, 0},   {true, 5, D, "現金", 0, 0},
        {false, 3, D, "61", 61, 0}, {false, 3, C, "40", 40, 3}, {false, 0, C, "40", 40, 0},
        {true, 3, D, "8", 8, 0},    {true, 0, C, "79", 79, 3},
    };
    for (const Leave& c : cases) {
        SCOPED_TRACE((c.typed + (c.side == D ? " debit" : " credit")).toStdString());
        state.entryPanel().SetTaxSwitch(c.switchOn, false);
        state.entryPanel().SelectTaxCategory(c.startIndex);
        state.entryPanel().Type(c.side == D ? Field::Debit : Field::Credit, c.typed);

        state.entryPanel().LeaveAccountField(c.side);

        const EntryPanel& entry = state.entry();
        EXPECT_EQ(c.side == D ? entry.debitText : entry.creditText, Item(c.slot));
        EXPECT_EQ(c.side == D ? entry.debitItem : entry.creditItem, c.slot);
        EXPECT_EQ(entry.taxIndex, c.index);
    }
}

struct NoGuess {
    EntrySide side;
    QString typed;
    AccountLeft left;
    int slot;  // the account taken; -1 when the typed text stays
    QList<int> offered;
    QString told;
};

// A name that fits several accounts or none keeps its field, with the matches
// offered or the user told, and changes neither the account nor the category;
// full-width digits and a name that fits one account are taken as before.
TEST_F(ModelPosting, LeavingAnAccountFieldTakesNoGuess) {
    const EntrySide D = EntrySide::Debit, C = EntrySide::Credit;
    const QString unknownTail = QStringLiteral("\r\n勘定科目を番号か名前で入力して下さい");
    const NoGuess cases[] = {
        {D, "６１", AccountLeft::Taken, 61, {}, {}},
        {C, "４０", AccountLeft::Taken, 40, {}, {}},
        {D, "地代家賃", AccountLeft::Taken, 61, {}, {}},
        {D, "預金", AccountLeft::Several, -1, {1, 2, 3, 5}, {}},
        {C,
         "よきん",
         AccountLeft::None,
         -1,
         {},
         "「よきん」に当たる勘定科目がありません" + unknownTail},
        {D,
         "おかしな名前",
         AccountLeft::None,
         -1,
         {},
         "「おかしな名前」に当たる勘定科目がありません" + unknownTail},
        {C, "  ", AccountLeft::None, -1, {}, "勘定科目を番号か名前で入力して下さい"},
        {D, "99", AccountLeft::Taken, 0, {}, {}},
    };
    // Every accountChoicesOffered signal is collected, so a case can check which field got which
    // list of matches.
    QList<std::pair<Field, QStringList>> offered;
    QObject::connect(&state, &AppState::accountChoicesOffered,
                     [&](Field field, const QStringList& items) {
                         offered.append({field, items});
                     });
    state.entryPanel().SetTaxSwitch(true, false);
    for (const NoGuess& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const Field field = c.side == D ? Field::Debit : Field::Credit;
        // Each case starts from account 8 on both sides and category 4, so a refused name can be
        // seen to change neither.
        state.entryPanel().SelectDebitItem(8);
        state.entryPanel().SelectCreditItem(8);
        state.entryPanel().SelectTaxCategory(4);
        // Beginning the edit makes the field the one that is still being edited. After a refusal
        // editedField is expected to keep it, so leaving again repeats the check.
        state.entryPanel().BeginFieldEdit(field);
        state.entryPanel().Type(c.side == D ? Field::Debit : Field::Credit, c.typed);
        // Cleared after typing, so only offers made by leaving the field are counted.
        offered.clear();
        // Only names that fit no account expect a message. A blank name gets the prompt line
        // without the quoted name. "預金" fits several accounts and offers items 1, 2, 3 and 5
        // without a message.
        if (!c.told.isEmpty()) dialogs.Expect(WarningBox(c.told, u"勘定科目"_qs));

        EXPECT_EQ(state.entryPanel().LeaveAccountField(c.side), c.left);

        EXPECT_TRUE(dialogs.Done());
        const EntryPanel& entry = state.entry();
        const QString& text = c.side == D ? entry.debitText : entry.creditText;
        const qsizetype item = c.side == D ? entry.debitItem : entry.creditItem;
        // A taken name only has its account checked here.
        if (c.slot >= 0) {
            EXPECT_EQ(text, Item(c.slot));
            EXPECT_EQ(item, c.slot);
            continue;
        }
        EXPECT_EQ(text, c.typed);
        EXPECT_EQ(item, 8) << "the account before the typing stays selected";
        EXPECT_EQ(entry.taxIndex, 4);
        EXPECT_EQ(state.lastFocusRequest(), field);
        EXPECT_EQ(state.entryPanel().editedField(), field)
            << "leaving it again still owes the work";
        QStringList items;
        for (const int slot : c.offered) items.append(Item(slot));
        if (items.isEmpty())
            EXPECT_TRUE(offered.isEmpty());
        else
            EXPECT_EQ(offered, (QList<std::pair<Field, QStringList>>{{field, items}}));
    }
}

TEST_F(ModelPosting, EscapeBringsBackTheAccountShownBeforeTheTyping) {
    state.entryPanel().SelectCreditItem(40);
    state.entryPanel().Type(Field::Credit, u"預金"_qs);
    // Restoring brings back item 40, which was shown before 預金 was typed, although 預金 fits several
    // accounts.
    state.entryPanel().RestoreAccountField(EntrySide::Credit);
    EXPECT_EQ(state.entry().creditText, Item(40));
    EXPECT_EQ(state.entry().creditItem, 40);
}

// The click on the posting button that took the focus from a field with an unknown
// name is refused without a second message; entering the field again tells again.
TEST_F(ModelPosting, PostingRefusesAnAccountNameThatFitsSeveralOrNone) {
    // The steps run in order. FinishFieldEdit warns once and the Post after it refuses without a
    // second message. Beginning the edit again makes Post warn again. 預金 fits several accounts, so
    // Post refuses silently and focuses Debit. Only 普通預金, which fits one account, posts as item 1.
    const QString told = QStringLiteral(
        "「ぶどう」に当たる勘定科目がありません\r\n勘定科目を番号か名前で入力して下さい");
    Fill(u"2024/04/01"_qs, 0, 40, u"摘要"_qs, u"100"_qs);
    state.entryPanel().BeginFieldEdit(Field::Debit);
    state.entryPanel().Type(Field::Debit, u"ぶどう"_qs);
    dialogs.Expect(WarningBox(told, u"勘定科目"_qs));
    state.entryPanel().FinishFieldEdit();
    state.entryPanel().Post(PostingMode::Normal);
    EXPECT_EQ(Rows(), QList<QString>{existing});
    EXPECT_EQ(state.entry().debitText, u"ぶどう"_qs);

    state.entryPanel().BeginFieldEdit(Field::Debit);
    dialogs.Expect(WarningBox(told, u"勘定科目"_qs));
    state.entryPanel().Post(PostingMode::Normal);
    EXPECT_EQ(Rows(), QList<QString>{existing});

    state.entryPanel().Type(Field::Debit, u"預金"_qs);
    state.entryPanel().Post(PostingMode::Normal);
    EXPECT_EQ(Rows(), QList<QString>{existing});
    EXPECT_EQ(state.lastFocusRequest(), Field::Debit);

    state.entryPanel().Type(Field::Debit, u"普通預金"_qs);
    state.entryPanel().Post(PostingMode::Normal);
    ASSERT_EQ(Rows().size(), 2);
    EXPECT_EQ(state.entry().debitText, Item(1));
}

// The same unknown name in both fields is told for each of them.
TEST_F(ModelPosting, EachAccountFieldIsToldOfItsOwnUnknownName) {
    const QString told = QStringLiteral(
        "「ぶどう」に当たる勘定科目がありません\r\n勘定科目を番号か名前で入力して下さい");
    state.entryPanel().BeginFieldEdit(Field::Debit);
    state.entryPanel().Type(Field::Debit, u"ぶどう"_qs);
    state.entryPanel().Type(Field::Credit, u"ぶどう"_qs);
    // Two warnings are expected in order, one for each field, though both fields hold the same
    // text. The last focus request goes to the credit field, which was left last.
    dialogs.Expect(WarningBox(told, u"勘定科目"_qs)).Expect(WarningBox(told, u"勘定科目"_qs));
    EXPECT_EQ(state.entryPanel().LeaveAccountField(EntrySide::Debit), AccountLeft::None);
    EXPECT_EQ(state.entryPanel().LeaveAccountField(EntrySide::Credit), AccountLeft::None);
    EXPECT_EQ(state.lastFocusRequest(), Field::Credit);
}

}  // namespace
