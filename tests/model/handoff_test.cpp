/*
 * Tests how HandoffReceiver takes an entry from a hand-off file in the settings folder and fills
 * the journal entry panel with it, and how that file is written and read. Each fixture test builds
 * an AppState with scripted dialogs and a fixed clock, points the settings folder at a temporary
 * directory and types earlier text into the panel. It then writes the file in CP932 and sends a
 * signal string or a key press. The receiver's restore and focus signals are recorded through
 * lambdas, so tests can check whether the window was raised and which field got focus. The last
 * test calls WriteHandoffFile and ReadHandoffFile directly, without the fixture.
 */
#include "model/handoff.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "books/chart_definition.h"
#include "books/journal_row.h"
#include "platform/cp932.h"
#include "platform/process_launcher.h"
#include "support/books_setup.h"
#include "support/fixed_date_system.h"
#include "support/scripted_dialogs.h"
#include "support/test_support.h"
#include "yearend/chart_conversion.h"

using namespace tovmira;

namespace {

// Launcher whose StartDetached always reports failure, so the YearEnd built on it starts no
// external program during these tests.
class NoPrograms : public ProcessLauncher {
public:
    bool StartDetached(const QString&, const QStringList&, const QString&) override {
        return false;
    }
};

// The chart conversion's question, answered No: the sign that the key ran it.
Message ConversionAsked() {
    // Tests queue this with dialogs.Expect before sending 191_3 or Ctrl+Shift+?, so dialogs.Done()
    // fails if the conversion never asked.
    return {ConversionQuestion(kCorporate), MessageIcon::None, MessageButtons::YesNo,
            MessageAnswer::No, kMainWindowCaption};
}

// An entry panel as the user last left it, to see what a hand-off leaves alone.
struct PanelSnapshot {
    QString date, debit, credit, description, amount;
    int taxIndex;
    // Copies only the five panel texts and the tax index; account lists and other panel state are
    // not compared.
    explicit PanelSnapshot(const EntryPanel& e)
        : date(e.date),
          debit(e.debitText),
          credit(e.creditText),
          description(e.description),
          amount(e.amount),
          taxIndex(e.taxIndex) {}
    // The defaulted equality compares all six members, so one EXPECT_EQ checks that a signal left
    // the whole panel as typed.
    friend bool operator==(const PanelSnapshot&, const PanelSnapshot&) = default;
};

class Handoff : public ::testing::Test {
protected:
    // Setting the document to kSaved lets later tests confirm that a load does not mark the books
    // modified. The typed description and amount give each test earlier text that a load must
    // replace, or that an ignored signal must leave alone.
    void SetUp() override {
        Locations locations;
        locations.programFolder = test::BinDir();
        locations.settingsFolder = settings.path();
        state.document().setLocations(locations);
        test::SetModifiedState(state, kSaved);
        QObject::connect(&receiver, &HandoffReceiver::restoreWindowRequested,
                         [this] { ++restoreRequests; });
        QObject::connect(&receiver, &HandoffReceiver::focusRequested,
                         [this](Field field) { lastFocus = field; });
        state.entryPanel().Type(Field::Description, QStringLiteral("前の摘要"));
        state.entryPanel().Type(Field::Amount, QStringLiteral("777"));
    }

    // The receiver looks for the file here, in the temporary settings folder set in SetUp.
    QString HandoffPath() const { return QDir(settings.path()).filePath(kHandoffFileName); }
    void WriteRaw(const QByteArray& bytes) {
        QFile file(HandoffPath());
        // Truncate makes a shorter file fully replace a longer one from an earlier step; a failed
        // open ends only this helper, not the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    void WriteLines(const QString& text) { WriteRaw(EncodeCp932(text)); }
    // Finds the account item whose first two characters parse to the slot, e.g. "61…" for 61;
    // toInt gives 0 for a non-numeric prefix, and no match returns an empty string.
    QString Item(int slot) const {
        for (const QString& item : state.entryPanel().accountLists().items)
            if (item.left(2).toInt() == slot) return item;
        return {};
    }

    QTemporaryDir settings;
    test::ScriptedDialogs dialogs;
    test::FixedDateSystem system;
    // Members are built in declaration order, and yearEnd and receiver hold references to state
    // and launcher declared before them.
    AppState state{dialogs, system, test::BinDir()};
    NoPrograms launcher;
    YearEnd yearEnd{state, launcher};
    HandoffReceiver receiver{state, yearEnd};
    int restoreRequests = 0;
    Field lastFocus = Field::None;
};

}  // namespace

// With no file present, the signal only changes the screen: no restore, no focus, and the journal
// list still reacts to its next selection.
TEST_F(Handoff, SignalWithoutFileOnlySwitchesToTheJournal) {
    state.screens().SelectScreen(Screen::TrialBalance);
    const PanelSnapshot before(state.entry());
    receiver.ReceiveSignal(QStringLiteral("123_1"));
    EXPECT_EQ(state.screens().screen(), Screen::Journal);
    EXPECT_EQ(PanelSnapshot(state.entry()), before);
    EXPECT_FALSE(state.journalList().ignoreNextSelection());
    EXPECT_EQ(restoreRequests, 0);
    EXPECT_EQ(lastFocus, Field::None);

    // A folder under the file's name is no file either.
    ASSERT_TRUE(QDir(settings.path()).mkdir(kHandoffFileName));
    receiver.ReceiveSignal(QStringLiteral("123_1"));
    EXPECT_EQ(PanelSnapshot(state.entry()), before);
    EXPECT_FALSE(state.journalList().ignoreNextSelection());
}

// Only 123_1 loads the file, from any screen; 191_3 asks the conversion question only on the trial
// balance, and every other text is ignored.
TEST_F(Handoff, OnlyShiftF12AndTheConversionKeyOnTheTrialBalanceAct) {
    WriteLines(QStringLiteral("2024/05/03\r\n61\r\n1\r\n品代\r\n500\r\n"));
    struct Case {
        const char* text;
        Screen screen;
        bool loads;
        bool converts;
    };
    const Case cases[] = {
        {"SEND", Screen::TrialBalance, false, false},
        {"123_3", Screen::TrialBalance, false, false},
        {"123_0", Screen::TrialBalance, false, false},
        {"1231", Screen::TrialBalance, false, false},
        {"123_1.5", Screen::TrialBalance, false, false},
        {"", Screen::TrialBalance, false, false},
        {"191_3", Screen::Journal, false, false},
        {"191_3", Screen::Ledger, false, false},
        {"191_1", Screen::TrialBalance, false, false},
        {"191_3", Screen::TrialBalance, false, true},
        {"123_1", Screen::TrialBalance, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        state.screens().SelectScreen(c.screen);
        // Retyping the description keeps one case's load from hiding a later case that must leave
        // the panel alone.
        state.entryPanel().Type(Field::Description, QStringLiteral("前の摘要"));
        if (c.converts) dialogs.Expect(ConversionAsked(), MessageAnswer::No);
        receiver.ReceiveSignal(QString::fromLatin1(c.text));
        // A load switches to the journal; answering No to the conversion keeps the trial balance.
        EXPECT_EQ(state.screens().screen(), c.loads ? Screen::Journal : c.screen);
        EXPECT_EQ(state.entry().description, c.loads ? u"品代" : u"前の摘要");
        EXPECT_TRUE(dialogs.Done());
    }
}

// KeyPressed returns true only for keys it handles: Shift+F12 acts like 123_1 and Ctrl+Shift+?
// like 191_3, while extra modifiers or other keys are refused.
TEST_F(Handoff, QtKeysAreTranslatedLikeTheSignals) {
    WriteLines(QStringLiteral("2024/05/03\r\n61\r\n1\r\n品代\r\n500\r\n"));
    state.screens().SelectScreen(Screen::TrialBalance);
    EXPECT_FALSE(receiver.KeyPressed(Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier));
    EXPECT_FALSE(receiver.KeyPressed(Qt::Key_Slash,
                                     Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier));
    EXPECT_FALSE(receiver.KeyPressed(Qt::Key_A, Qt::ShiftModifier));
    dialogs.Expect(ConversionAsked(), MessageAnswer::No);
    EXPECT_TRUE(receiver.KeyPressed(Qt::Key_Question, Qt::ShiftModifier | Qt::ControlModifier));
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(state.screens().screen(), Screen::TrialBalance);
    EXPECT_TRUE(receiver.KeyPressed(Qt::Key_F12, Qt::ShiftModifier));
    EXPECT_EQ(state.screens().screen(), Screen::Journal);
    EXPECT_EQ(state.entry().description, u"品代");
}

// One earlier row makes the journal count start at 1, and tax categories are on so a tax index is
// proposed. The file has an unpadded date, a space before the credit number and #$%& sequences in
// place of commas.
TEST_F(Handoff, EntryArrivesInThePanelAndIsPostedOnlyByTheUser) {
    test::EditBooks(state, [&](Books& books) { books.taxCategoriesOn = true; });
    test::EditBooks(state, [&](Books& books) {
        books.journal.Append(journal_row::Build({QDate(2024, 4, 1),
                                                 QStringLiteral("300"),
                                                 Item(0),
                                                 QStringLiteral("前からの行"),
                                                 Item(40),
                                                 {}}));
    });
    state.screens().SelectScreen(Screen::Ledger);
    WriteLines(QStringLiteral("2024/5/3\r\n61\r\n 1\r\n品代#$%&送料#$%&税\r\n1#$%&200\r\n"));

    receiver.ReceiveSignal(QStringLiteral("123_1"));
    const EntryPanel& entry = state.entry();
    EXPECT_EQ(state.screens().screen(), Screen::Journal);
    // After loading, the entry waits in the panel with focus on the post button; the journal, the
    // saved state and the file itself are unchanged.
    EXPECT_EQ(entry.date, u"2024/05/03");  // the date check ran
    EXPECT_EQ(entry.debitText, Item(61));
    EXPECT_EQ(entry.creditText, Item(1));
    EXPECT_EQ(entry.description, u"品代,送料,税");
    EXPECT_EQ(entry.amount, u"1,200");
    EXPECT_EQ(entry.taxIndex, 1);  // proposed for the expense account, kept by the credit side
    EXPECT_TRUE(state.journalList().ignoreNextSelection());
    EXPECT_EQ(lastFocus, Field::PostButton);
    EXPECT_EQ(restoreRequests, 1);
    EXPECT_EQ(state.books().journal.Count(), 1);
    EXPECT_EQ(state.document().modifiedState(), kSaved);
    EXPECT_TRUE(QFile::exists(HandoffPath()));

    state.entryPanel().Post(PostingMode::Normal);
    ASSERT_EQ(state.books().journal.Count(), 2);
    const QString row = state.books().journal.At(1);
    // The posted row stores the amount without its comma, the description with 、 in place of the
    // commas, and ends with the tax tag of index 1.
    EXPECT_TRUE(row.startsWith(u"2024/05/03       1200 ")) << row.toStdString();
    EXPECT_TRUE(row.contains(u"品代、送料、税")) << row.toStdString();
    EXPECT_TRUE(row.endsWith(u"課仕10")) << row.toStdString();
}

// Each case loads the chart of its business type and first selects item 3, so a rejected number
// visibly keeps that item.
TEST_F(Handoff, AccountNumbersSelectTheItemsOfTheBusinessType) {
    struct Case {
        BusinessType type;
        const char* debit;
        int expectedSlot;  // -1: the field keeps the item it had
    };
    // 82 under kNonProfit and 86 under kCorporate are numbers those charts lack; "5.5" is no
    // account number, while an empty line selects slot 0.
    const Case cases[] = {
        {kNonProfit, "85", 85}, {kNonProfit, "82", -1},  {kCorporate, "85", 85},
        {kCorporate, "86", -1}, {kCorporate, "5.5", -1}, {kCorporate, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.debit) + " of type " + std::to_string(c.type));
        test::EditBooks(state, [&](Books& books) {
            books.businessType = c.type;
            ASSERT_TRUE(LoadChartDefinition(books.chart, c.type, test::BinDir()).ok);
        });
        state.entryPanel().RebuildAccountItems();
        state.entryPanel().SelectDebitItem(3);
        const QString before = state.entry().debitText;
        WriteLines(QStringLiteral("2024/05/03\r\n%1\r\n40\r\n品代\r\n500\r\n")
                       .arg(QString::fromLatin1(c.debit)));
        receiver.ReceiveSignal(QStringLiteral("123_1"));
        EXPECT_EQ(state.entry().debitText, c.expectedSlot < 0 ? before : Item(c.expectedSlot));
        EXPECT_EQ(state.entry().creditText, Item(40));
    }
}

// A two-line file still counts as a hand-off: the window is restored and the journal list skips
// its next selection.
TEST_F(Handoff, ShortOrDamagedFilesLoadWhatIsThere) {
    state.entryPanel().SelectDebitItem(3);
    const PanelSnapshot before(state.entry());
    // Two lines: an invalid date (its message, then today) and an unknown account.
    WriteLines(QStringLiteral("not a date\r\n99"));
    dialogs.Expect({QStringLiteral("無効な日付です！"), MessageIcon::Warning, MessageButtons::Ok,
                    MessageAnswer::Ok, QStringLiteral("日付")});
    receiver.ReceiveSignal(QStringLiteral("123_1"));
    // After the invalid-date warning the date becomes today's, from the fixed test clock; the
    // unknown account 99 and the missing lines leave the other fields as typed.
    EXPECT_EQ(state.entry().date, u"2024/06/15");
    EXPECT_EQ(state.entry().debitText, before.debit);
    EXPECT_EQ(state.entry().creditText, before.credit);
    EXPECT_EQ(state.entry().description, before.description);
    EXPECT_EQ(state.entry().amount, before.amount);
    EXPECT_TRUE(state.journalList().ignoreNextSelection());
    EXPECT_EQ(restoreRequests, 1);

    // Bytes without characters and an empty file load nothing and break nothing.
    WriteRaw(QByteArray("2024/05/03\r\n\xFF\x81\r\n40\r\n\x82\r\n5"));
    receiver.ReceiveSignal(QStringLiteral("123_1"));
    EXPECT_EQ(state.entry().debitText, Item(0));  // a text without a number counts as 0
    EXPECT_EQ(state.entry().description, QString(QChar::ReplacementCharacter));
    WriteRaw({});
    receiver.ReceiveSignal(QStringLiteral("123_1"));
    // The amount is still the 5 from the previous load, showing that the empty file changed
    // nothing.
    EXPECT_EQ(state.entry().amount, u"5");
}

// Writing encodes each file line in CP932, ends each with CRLF and replaces commas in the date,
// description and amount with #$%&. Reading turns them back into commas.
TEST(HandoffFile, WritesTheCommaStandInAndReadsItBack) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(kHandoffFileName);
    HandoffEntry entry{QStringLiteral("2024,5,3"), QStringLiteral("61"), QStringLiteral("1"),
                       QStringLiteral("品代,送料"), QStringLiteral("1,200")};
    ASSERT_TRUE(WriteHandoffFile(path, entry).ok);
    EXPECT_EQ(test::ReadBytes(path),
              EncodeCp932(u"2024#$%&5#$%&3\r\n61\r\n1\r\n品代#$%&送料\r\n1#$%&200\r\n"));
    const std::optional<HandoffEntry> read = ReadHandoffFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->date, entry.date);
    EXPECT_EQ(read->description, entry.description);
    EXPECT_EQ(read->amount, entry.amount);

    // Entries that cannot be written leave the file as it was.
    for (auto bad : {&HandoffEntry::description, &HandoffEntry::amount}) {
        HandoffEntry broken = entry;
        for (const QString& text : {QStringLiteral("a\nb"), QStringLiteral("🙂")}) {
            broken.*bad = text;
            EXPECT_FALSE(WriteHandoffFile(path, broken).ok);
        }
        broken.*bad = std::nullopt;
        EXPECT_FALSE(WriteHandoffFile(path, broken).ok);
    }
    EXPECT_EQ(ReadHandoffFile(path)->amount, entry.amount);
}
