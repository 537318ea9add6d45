// Quick-entry templates: register, apply, delete and the template panel.
#include <QBuffer>

#include "books/chart_definition.h"
#include "model/model_fixture.h"
#include "storage/accounting_file.h"
#include "storage/accounting_file_writer.h"
#include "support/books_setup.h"

using namespace tovmira;
using namespace tovmira::model_test;

namespace {

const QString kRegisterTitle = QStringLiteral("登録");
const QString kPrefilledName = QStringLiteral("登録名称");

QString RegisterPrompt(const QString& accounts, const QString& descriptionAndAmount) {
    return accounts + QStringLiteral("\r\n") + descriptionAndAmount +
           QStringLiteral(
               "\r\n\r\nを登録します。\r\n登録名称を入力して下さい\r\n"
               "   例）現金で仕入れ　現金売上　家賃引落し　など");
}

QString Wide15(const QString& text) {
    return QString(text).leftJustified(15, QChar(0x3000));
}

class ModelTemplates : public ModelTest {
protected:
    // Registers the entry fields as they stand under a name.
    void Register(const QString& name) {
        const EntryPanel& entry = state.entry();
        dialogs.ExpectInput(
            RegisterPrompt(entry.debitText + entry.creditText, entry.description + entry.amount),
            kRegisterTitle, kPrefilledName, name);
        state.entryPanel().RegisterTemplate();
    }
    void AddTemplate(const QString& name, const QString& text) {
        test::EditBooks(state, [&](Books& books) { books.templateNames << name; });
        test::EditBooks(state, [&](Books& books) { books.templateTexts << text; });
    }
};

TEST_F(ModelTemplates, RegisterStoresTheNormalisedFieldsUnderThePrefilledName) {
    Fill(u"2024/05/01"_qs, 0, 40, u"売上,A，B"_qs, u"１，５００"_qs);
    state.entryPanel().SetTaxSwitch(false, false);
    state.entryPanel().SelectTaxCategory(3);
    dialogs.ExpectInput(RegisterPrompt(Item(0) + Item(40), u"売上,A，B１，５００"_qs),
                        kRegisterTitle, kPrefilledName, kPrefilledName);

    state.journalList().PressListButton(ListButton::Templates, MouseButton::Right);

    EXPECT_EQ(state.books().templateNames, QStringList{kPrefilledName});
    EXPECT_EQ(state.books().templateTexts,
              QStringList{u"00,40,"_qs + Wide15(u"売上、Ａ、Ｂ"_qs) + u",1500,3"_qs});
    EXPECT_EQ(state.entry().description, u"売上、A、B"_qs);
    EXPECT_EQ(state.entry().amount, u"1500"_qs);
    EXPECT_EQ(state.entry().date, u"2024/05/01"_qs);
    EXPECT_TRUE(state.entryPanel().templatePanelVisible());
    EXPECT_EQ(state.entryPanel().selectedTemplate(), 0);
    EXPECT_EQ(state.document().modifiedState(), kUnsaved);
}

TEST_F(ModelTemplates, RegisterNames) {
    struct Case {
        QString answer;
        QString name;  // empty: nothing registered
    };
    const Case cases[] = {
        {"", ""},
        {"\r\n", ""},
        {"abc", "ａｂｃ"},
        {"a/b,c", "ａ／ｂ，ｃ"},
        {"家賃引落し", "家賃引落し"},
        {"ｹﾞﾝｷﾝ売上\r\n", "ゲンキン売上"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        test::EditBooks(state, [&](Books& books) { books.templateNames.clear(); });
        test::EditBooks(state, [&](Books& books) { books.templateTexts.clear(); });
        test::SetModifiedState(state, kSaved);
        Fill(u"2024/05/01"_qs, 0, 40, u"売上,A"_qs, u"1,500"_qs);

        Register(c.answer);

        if (c.name.isEmpty()) {
            EXPECT_TRUE(state.books().templateNames.isEmpty());
            EXPECT_EQ(state.entry().description, u"売上,A"_qs);  // not even normalised
            EXPECT_EQ(state.document().modifiedState(), kSaved);
        } else {
            EXPECT_EQ(state.books().templateNames, QStringList{c.name});
            EXPECT_EQ(state.books().templateTexts.size(), 1);
        }
    }
}

TEST_F(ModelTemplates, SameNamesAreKeptAndAnEmptyAmountAppliesAsZero) {
    Fill(u"2024/05/01"_qs, 0, 40, u"売上"_qs, u"500"_qs);
    Register(u"現金売上"_qs);
    Fill(u"2024/05/01"_qs, 0, 40, u"売上"_qs, QString());
    Register(u"現金売上"_qs);
    ASSERT_EQ(state.books().templateNames, (QStringList{u"現金売上"_qs, u"現金売上"_qs}));
    EXPECT_TRUE(state.books().templateTexts[1].endsWith(u",0,0"_qs));
    EXPECT_EQ(state.entryPanel().selectedTemplate(), 1);

    state.entryPanel().Type(Field::Amount, u"9"_qs);
    state.entryPanel().ApplyTemplate();
    EXPECT_EQ(state.entry().amount, u"0"_qs);
    EXPECT_EQ(state.lastFocusRequest(), Field::Amount);

    state.entryPanel().SelectTemplate(0);
    state.entryPanel().ApplyTemplate();
    EXPECT_EQ(state.entry().amount, u"500"_qs);
    EXPECT_EQ(state.lastFocusRequest(), Field::PostButton);
}

struct Application {
    const char* name;
    QString text;
    int debit;  // expected slots; the fields start at 02 and 03
    int credit;
    QString description;  // starts as 前
    QString amount;       // starts as 7
    int taxIndex;         // starts as 4
    Field focus;
};

TEST_F(ModelTemplates, ApplyFillsTheFieldsItHas) {
    const Application cases[] = {
        {"whole", u"61,01,"_qs + Wide15(u"家賃"_qs) + u",80000,1"_qs, 61, 1, "家賃", "80000", 1,
         Field::PostButton},
        {"blanks trimmed, zero amount", u"00,40,　売上 　　,0,3"_qs, 0, 40, "売上", "0", 3,
         Field::Amount},
        {"category whatever the switch", "00,40,Ａ,5,12", 0, 40, "Ａ", "5", 12, Field::PostButton},
        {"empty text", "", 0, 3, "前", "7", 4, Field::PostButton},
        {"one field", "12", 12, 3, "前", "7", 4, Field::PostButton},
        {"two fields", "01,02", 1, 2, "前", "7", 4, Field::PostButton},
        {"unlisted account", "99,40,Ａ,5,3", 2, 40, "Ａ", "5", 3, Field::PostButton},
        {"amount not a number, category out of range", "00,40,Ａ,abc,99", 0, 40, "Ａ", "abc", 4,
         Field::Amount},
        {"more than five fields", "00,40,Ａ,5,3,9,9", 0, 40, "Ａ", "5", 3, Field::PostButton},
    };
    for (const Application& c : cases) {
        SCOPED_TRACE(c.name);
        test::EditBooks(state, [&](Books& books) { books.templateNames = {u"名"_qs}; });
        test::EditBooks(state, [&](Books& books) { books.templateTexts = {c.text}; });
        Fill(u"2024/05/01"_qs, 2, 3, u"前"_qs, u"7"_qs);
        state.entryPanel().SelectTaxCategory(4);
        state.entryPanel().ToggleTemplatePanel();
        state.entryPanel().SelectTemplate(0);

        state.entryPanel().ApplyTemplate();

        const EntryPanel& entry = state.entry();
        EXPECT_EQ(entry.debitText, Item(c.debit));
        EXPECT_EQ(entry.creditText, Item(c.credit));
        EXPECT_EQ(entry.description, c.description);
        EXPECT_EQ(entry.amount, c.amount);
        EXPECT_EQ(entry.taxIndex, c.taxIndex);
        EXPECT_EQ(entry.date, u"2024/05/01"_qs);
        EXPECT_FALSE(state.entryPanel().templatePanelVisible());
        EXPECT_EQ(state.lastFocusRequest(), c.focus);
    }
    EXPECT_EQ(state.document().modifiedState(), kSaved);
}

TEST_F(ModelTemplates, ApplyWithoutASelectedNameDoesNothing) {
    AddTemplate(u"名"_qs, u"61,01,家賃,80000,1"_qs);
    Fill(u"2024/05/01"_qs, 2, 3, u"前"_qs, u"7"_qs);
    state.entryPanel().ApplyTemplate();
    EXPECT_EQ(state.entry().description, u"前"_qs);
    EXPECT_EQ(state.lastFocusRequest(), Field::None);
}

TEST_F(ModelTemplates, MalformedTemplatesReadFromAFileApplyWithoutHarm) {
    Books written;
    written.templateNames = {u"壊れ"_qs, u"短い"_qs, u"斜線"_qs, u"空"_qs};
    written.templateTexts = {u"xx"_qs, u"61,01"_qs, u"61/2,01,家賃,100,1"_qs};  // 空 has none
    QByteArray bytes = AccountingFileBytes(written);
    QBuffer file(&bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    test::EditBooks(state, [&](Books& books) {
        ASSERT_TRUE(ReadAccountingFile(file, books, {false, test::BinDir()}).ok);
    });
    ASSERT_EQ(state.books().templateNames.size(), 4);
    ASSERT_EQ(state.books().templateTexts.size(), 4);

    const int debits[] = {0, 61, 61, 0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Fill(u"2024/05/01"_qs, 2, 3, u"前"_qs, u"7"_qs);
        state.entryPanel().SelectTemplate(i);
        state.entryPanel().ApplyTemplate();
        EXPECT_EQ(state.entry().debitText, Item(debits[i]));
        EXPECT_EQ(state.entry().date, u"2024/05/01"_qs);
    }
}

TEST_F(ModelTemplates, RegisteredTemplatesSurviveTheFileRoundTrip) {
    // Text pasted with line breaks, and a typed account with a comma, must neither
    // split the template's file line nor shift its fields.
    Fill(u"2024/05/01"_qs, 0, 40, u"家賃\r\n四月\n"_qs, u"80\n000"_qs);
    state.entryPanel().Type(Field::Debit, u"6,"_qs);
    Register(u"家賃\n"_qs);
    ASSERT_EQ(state.books().templateNames, QStringList{u"家賃"_qs});

    Books reread;
    QByteArray bytes = AccountingFileBytes(state.books());
    QBuffer file(&bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ReadAccountingFile(file, reread, {false, test::BinDir()}).ok);
    EXPECT_EQ(reread.templateNames, state.books().templateNames);
    EXPECT_EQ(reread.templateTexts, state.books().templateTexts);

    state.entryPanel().SelectTemplate(0);
    state.entryPanel().ApplyTemplate();
    EXPECT_EQ(state.entry().debitText, Item(6));
    EXPECT_EQ(state.entry().creditText, Item(40));
    EXPECT_EQ(state.entry().description, u"家賃四月"_qs);
    EXPECT_EQ(state.entry().amount, u"80000"_qs);
}

TEST_F(ModelTemplates, NonProfitAccount85Applies) {
    test::EditBooks(state, [&](Books& books) {
        ASSERT_TRUE(LoadChartDefinition(books.chart, kNonProfit, test::BinDir()).ok);
        books.businessType = kNonProfit;
    });
    state.entryPanel().RebuildAccountItems();
    AddTemplate(u"名"_qs, u"85,00,"_qs + Wide15(u"会費"_qs) + u",100,0"_qs);
    state.entryPanel().SelectTemplate(0);
    state.entryPanel().ApplyTemplate();
    EXPECT_EQ(state.entry().debitText, Item(85));
    EXPECT_EQ(state.entry().debitItem, 82);
}

TEST_F(ModelTemplates, DeleteAsksAndMarksTheBooksChangedWhateverTheAnswer) {
    AddTemplate(u"現金売上"_qs, u"00,40,Ａ,1,0"_qs);
    AddTemplate(u"現金売上"_qs, u"00,40,Ｂ,2,0"_qs);

    dialogs.Expect(WarningBox(u"削除したい項目を選択してから[登録削除]をクリックして下さい"_qs,
                              kMainWindowCaption));
    state.entryPanel().DeleteTemplate();
    EXPECT_EQ(state.document().modifiedState(), kSaved);

    state.entryPanel().SelectTemplate(1);
    const Message question = YesNoBox(u"現金売上 を削除しますか？"_qs, kRegisterTitle);
    dialogs.Expect(question, MessageAnswer::No);
    state.entryPanel().DeleteTemplate();
    EXPECT_EQ(state.books().templateNames.size(), 2);
    EXPECT_EQ(state.document().modifiedState(), kUnsaved);

    test::SetModifiedState(state, kSaved);
    dialogs.Expect(question, MessageAnswer::Yes);
    state.entryPanel().DeleteTemplate();
    EXPECT_EQ(state.books().templateNames, QStringList{u"現金売上"_qs});
    EXPECT_EQ(state.books().templateTexts, QStringList{u"00,40,Ａ,1,0"_qs});
    EXPECT_EQ(state.entryPanel().selectedTemplate(), -1);
    EXPECT_EQ(state.document().modifiedState(), kUnsaved);
}

TEST_F(ModelTemplates, PanelShowsAndHides) {
    EXPECT_FALSE(state.entryPanel().templatePanelVisible());
    state.journalList().PressListButton(ListButton::Templates, MouseButton::Left);
    EXPECT_TRUE(state.entryPanel().templatePanelVisible());
    EXPECT_EQ(state.lastFocusRequest(), Field::TemplateList);
    state.journalList().PressListButton(ListButton::Templates, MouseButton::Other);
    EXPECT_FALSE(state.entryPanel().templatePanelVisible());
    EXPECT_EQ(state.lastFocusRequest(), Field::Date);

    state.entryPanel().ToggleTemplatePanel();
    state.entryPanel().CloseTemplatePanel();
    EXPECT_FALSE(state.entryPanel().templatePanelVisible());
    EXPECT_EQ(state.lastFocusRequest(), Field::Date);
    EXPECT_EQ(state.document().modifiedState(), kSaved);
}

}  // namespace
