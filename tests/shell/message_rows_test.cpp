// Journal rows in the message and input boxes line up: the fixed-pitch face, one
// row to a line, never broken.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

#include "books/account_chart.h"
#include "books/journal_row.h"
#include "posting/quick_entry_template.h"
#include "shell/gui_test_support.h"
#include "shell/qt_dialogs.h"
#include "shell/reports/fixed_pitch_font.h"

using namespace tovmira;

namespace {

QString Row(int day, const QString& amount, const QString& description) {
    return journal_row::Build({QDate(2024, 4, day), amount, AccountItemText(0, u"現金"),
                               description, AccountItemText(40, u"売上高"), QString()});
}

QStringList Lines(const QString& text) {
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
}

// Every line of the label's text shows whole, on a line of its own, in the
// fixed-pitch face, inside the dialog.
void ExpectLinesWhole(QWidget* dialog, QLabel* label, const QString& text) {
    ASSERT_TRUE(label);
    EXPECT_EQ(label->font().family(), FixedPitchJapaneseFamily());
    EXPECT_FALSE(label->wordWrap());
    const QStringList lines = Lines(text);
    const QFontMetrics metrics = label->fontMetrics();
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width())
            << line.toStdString();
    EXPECT_GE(label->contentsRect().height(), lines.size() * metrics.lineSpacing());
    EXPECT_TRUE(dialog->rect().contains(label->geometry()));
}

TEST(MessageRows, RowsInAMessageBoxLineUpWholeAndTheTextStaysAsGiven) {
    const QString old = Row(1, QStringLiteral("12000"), QStringLiteral("商品売上"));
    const QString corrected =
        Row(2, QStringLiteral("1234567890"), QStringLiteral("商品売上４月分"));
    ASSERT_EQ(old.size(), journal_row::kLength);
    const QString messages[] = {
        old + QStringLiteral("\r\n を\r\n") + corrected + QStringLiteral("\r\n に修正しますか？"),
        old.left(64) + QStringLiteral("\r\n\r\n　　　　　　　　　　　　　　次を検索しますか？"),
    };
    for (const QString& text : messages) {
        test::ModalScript script;
        script.Then([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text(), Lines(text).join(u'\n'));
            ExpectLinesWhole(box, box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")), text);
            box->button(QMessageBox::No)->click();
        });
        QtDialogs dialogs;
        EXPECT_EQ(dialogs.ShowMessage({text, MessageIcon::None, MessageButtons::YesNo,
                                       MessageAnswer::Yes, QStringLiteral("修正")}),
                  MessageAnswer::No);
        EXPECT_TRUE(script.done());
    }
}

TEST(MessageRows, AMessageWithoutRowsKeepsTheWindowsFace) {
    test::ModalScript script;
    script.Then([](QWidget* dialog) {
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_TRUE(label);
        EXPECT_NE(label->font().family(), FixedPitchJapaneseFamily());
        qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Ok)->click();
    });
    QtDialogs dialogs;
    dialogs.ShowMessage(
        Notice(QStringLiteral("山田商店2024 を保存しました"), QStringLiteral("保存")));
    EXPECT_TRUE(script.done());
}

TEST(MessageRows, TheTemplatePromptLinesUpItsAccounts) {
    const QString prompt =
        TemplateRegisterPrompt(AccountItemText(0, u"現金"), AccountItemText(40, u"売上高"),
                               QStringLiteral("商品売上"), QStringLiteral("12000"));
    test::ModalScript script;
    script.Then([&](QWidget* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        ASSERT_TRUE(input);
        ExpectLinesWhole(input, input->findChild<QLabel*>(), prompt);
        input->reject();
    });
    QtDialogs dialogs;
    EXPECT_TRUE(
        dialogs.AskText(prompt, QStringLiteral("登録"), QStringLiteral("登録名称")).isEmpty());
    EXPECT_TRUE(script.done());
}

}  // namespace
