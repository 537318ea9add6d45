// The work of leaving the date and account fields, seen through the real widgets:
// it is done before the click, key or hand-off that took the focus away is handled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "books/journal_row.h"
#include "model/handoff.h"
#include "platform/handoff_channel.h"
#include "shell/desktop_application.h"
#include "shell/entry_panel.h"
#include "shell/gui_test_support.h"
#include "shell/line_list_view.h"
#include "shell/program_fixture.h"
#include "support/books_setup.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

const QString kInvalidDate = QStringLiteral("無効な日付です！");

// The program over folders of its own, with the tax switch on and two rows: a
// purchase of an expense stored with the reduced rate (which leaving its debit
// account would turn into the standard one) and a sale stored with no code (to
// which leaving its credit account would add one).
class LeavingFields : public test::ProgramFolders {
protected:
    void SetUp() override {
        ProgramFolders::SetUp();
        ASSERT_TRUE(StartFirstDay());

        AppState& state = program->state();
        state.entryPanel().SetTaxSwitch(true, false);
        const QStringList& items = state.entryPanel().accountLists().items;
        const auto item = [&](const char* slot) {
            return items.value(state.entryPanel().ItemOfSlotText(QString::fromLatin1(slot)));
        };
        purchase =
            journal_row::Build({QDate(2024, 4, 1), QStringLiteral("1080"), item("61"),
                                QStringLiteral("茶菓子"), item("00"), QStringLiteral("課仕 8")});
        sale = journal_row::Build({QDate(2024, 4, 2), QStringLiteral("5500"), item("00"),
                                   QStringLiteral("商品売上"), item("40"), QString()});
        test::EditBooks(state, [&](Books& books) { books.journal.Append(purchase); });
        test::EditBooks(state, [&](Books& books) { books.journal.Append(sale); });
        emit state.changed();

        window().resize(1200, 820);
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    void FocusField(QWidget* field) {
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(test::WaitFor([&] { return field->hasFocus(); }));
    }

    void ClickRow(int row) {
        LineListView* list = window().journalList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
        // Anything queued behind the click runs too.
        QTest::qWait(50);
    }

    void WriteHandoff(const QString& debit, const QString& credit) {
        const QString path = QDir(program->locations().settingsFolder).filePath(kHandoffFileName);
        ASSERT_TRUE(WriteHandoffFile(path, {QStringLiteral("2024/5/3"), debit, credit,
                                            QStringLiteral("品代"), QStringLiteral("2200")})
                        .ok);
    }

    QString TaxShown() { return entry().taxCategory()->currentText(); }

    QString purchase, sale;
};

}  // namespace

TEST_F(LeavingFields, RowClickedFromTheDebitFieldShowsAndCorrectsItsStoredCode) {
    FocusField(entry().debitField());
    ClickRow(0);
    EXPECT_EQ(TaxShown(), QStringLiteral("課仕 8"));
    EXPECT_TRUE(entry().debitField()->currentText().startsWith(u"61"));

    // A correction of the amount keeps the code the row had.
    FocusField(entry().amountField());
    entry().amountField()->selectAll();
    QTest::keyClicks(entry().amountField(), QStringLiteral("1620"));
    test::ModalScript script;
    script.Click(QStringLiteral("はい(&Y)"));
    QTest::mouseClick(entry().postButton(), Qt::RightButton);
    entry().postMenu()->actions().at(1)->trigger();
    entry().postMenu()->close();
    EXPECT_TRUE(script.done());
    ASSERT_EQ(state().books().journal.Count(), 2);
    const QString corrected = state().books().journal.At(0);
    EXPECT_TRUE(corrected.contains(QStringLiteral("1620"))) << corrected.toStdString();
    EXPECT_TRUE(corrected.endsWith(QStringLiteral("課仕 8"))) << corrected.toStdString();
}

TEST_F(LeavingFields, RowClickedFromTheCreditFieldGetsNoCodeItWasStoredWithout) {
    FocusField(entry().creditField());
    ClickRow(1);
    EXPECT_EQ(TaxShown(), QStringLiteral("外　"));
    EXPECT_EQ(entry().descriptionField()->text(), QStringLiteral("商品売上"));
}

TEST_F(LeavingFields, HandOffKeyFromTheDebitFieldLoadsTheSaleWithItsOwnCode) {
    WriteHandoff(QStringLiteral("0"), QStringLiteral("40"));
    FocusField(entry().debitField());
    QTest::keyClick(entry().debitField(), Qt::Key_F12, Qt::ShiftModifier);
    ASSERT_TRUE(test::WaitFor([&] { return entry().postButton()->hasFocus(); }, 5000));
    QTest::qWait(50);
    EXPECT_TRUE(entry().debitField()->currentText().startsWith(u"00"));
    EXPECT_TRUE(entry().creditField()->currentText().startsWith(u"40"));
    EXPECT_EQ(TaxShown(), QStringLiteral("課売10"));
}

TEST_F(LeavingFields, InvalidDateLeftByARowClickIsToldAndTheRowShownAsStored) {
    FocusField(entry().dateField());
    entry().dateField()->selectAll();
    QTest::keyClicks(entry().dateField(), QStringLiteral("2024/13/45"));
    test::ModalScript script;
    script.Click(QStringLiteral("OK"));
    ClickRow(0);
    ASSERT_TRUE(script.done());
    ASSERT_EQ(script.seen().size(), 1);
    EXPECT_EQ(script.seen().first().text, kInvalidDate);
    EXPECT_EQ(script.seen().first().title, QStringLiteral("日付"));
    // The click goes on once the message is answered: the row as stored.
    EXPECT_EQ(state().books().journal.Selected(), 0);
    EXPECT_EQ(entry().dateField()->text(), QStringLiteral("2024/04/01"));
    EXPECT_EQ(TaxShown(), QStringLiteral("課仕 8"));
    // The focus goes back to the date field (the window's focus, also where no
    // window manager gives the activation back after the message).
    EXPECT_TRUE(test::WaitFor([&] { return window().focusWidget() == entry().dateField(); }));
}

TEST_F(LeavingFields, EntryHandedOverWhileTheDateMessageIsUpArrivesAfterTheClick) {
    WriteHandoff(QStringLiteral("0"), QStringLiteral("40"));
    FocusField(entry().dateField());
    entry().dateField()->selectAll();
    QTest::keyClicks(entry().dateField(), QStringLiteral("2024/13/45"));

    const QString channel = HandoffChannelName();
    HandoffDelivery delivered = HandoffDelivery::NotConfirmed;
    QThread* sender = nullptr;
    test::ModalScript script;
    script.Then([&](QWidget* box) {
        // The entry is sent while the message waits for its answer.
        sender = QThread::create(
            [&] { delivered = SendHandoffSignal(QStringLiteral("123_1"), channel, 20000); });
        sender->start();
        QTest::qWait(300);
        EXPECT_NE(entry().descriptionField()->text(), QStringLiteral("品代"))
            << "delivered while the message is up";
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    ClickRow(0);
    ASSERT_TRUE(script.done());
    ASSERT_TRUE(sender);
    ASSERT_TRUE(test::WaitFor([&] { return sender->isFinished(); }, 20000));
    sender->wait();
    delete sender;
    EXPECT_EQ(delivered, HandoffDelivery::Delivered);
    ASSERT_TRUE(test::WaitFor([&] { return entry().postButton()->hasFocus(); }, 5000));
    QTest::qWait(50);
    // The row was loaded first, then the entry handed over: the entry shows.
    EXPECT_EQ(state().books().journal.Selected(), 0);
    EXPECT_EQ(entry().dateField()->text(), QStringLiteral("2024/05/03"));
    EXPECT_EQ(entry().descriptionField()->text(), QStringLiteral("品代"));
    EXPECT_EQ(TaxShown(), QStringLiteral("課売10"));
}
