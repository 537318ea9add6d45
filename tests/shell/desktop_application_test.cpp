#include "shell/desktop_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "output/print_form.h"
#include "output/tax_summary_form.h"
#include "shell/entry_panel.h"
#include "shell/gui_test_support.h"
#include "shell/image_button.h"
#include "shell/list_screen.h"
#include "shell/program_fixture.h"
#include "shell/reports/qt_printer.h"
#include "shell/reports/statements_window.h"
#include "shell/top_strip.h"
#include "shell/trial_balance_panel.h"
#include "shell/trial_balance_screen.h"
#include "support/books_setup.h"
#include "support/program_environment.h"
#include "support/program_run.h"
#include "support/test_support.h"
#include "yearend/account_edits.h"

using namespace tovmira;

namespace {

// The program over folders of its own, started as on a first day.
class DesktopApplicationTest : public test::ProgramFolders {
protected:
    void SetUp() override {
        ProgramFolders::SetUp();
        EXPECT_TRUE(StartFirstDay());
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    TrialBalancePanel& panel() { return *window().trialBalanceScreen()->panel(); }

    // Runs the tool as another program would, while this one keeps answering.
    int RunCli(const QStringList& arguments) {
        const QProcessEnvironment env =
            test::ProgramEnvironment(root.path(), root.filePath(QStringLiteral("config")), runtime);
        return test::RunCli(arguments, test::WithEnvironment(env)).exitCode;
    }

    void PostSale() {
        test::TypeEntry(state(), QStringLiteral("2024/04/01"), QStringLiteral("0"),
                        QStringLiteral("40"), QStringLiteral("商品売上"), QStringLiteral("11000"));
        state().entryPanel().Post(PostingMode::Normal);
        ASSERT_EQ(state().books().journal.Count(), 1);
    }
};

const QStringList kHandoff = {QStringLiteral("handoff"),   QStringLiteral("--date"),
                              QStringLiteral("2024/5/3"),  QStringLiteral("--debit"),
                              QStringLiteral("61"),        QStringLiteral("--credit"),
                              QStringLiteral("1"),         QStringLiteral("--description"),
                              QStringLiteral("品代,送料"), QStringLiteral("--amount"),
                              QStringLiteral("1,200")};

// Answers an input box with a text, as typed and confirmed with OK.
test::ModalScript::Step Answer(const QString& text) {
    return [text](QWidget* dialog) {
        auto* box = qobject_cast<QInputDialog*>(dialog);
        ASSERT_TRUE(box) << "not an input box";
        box->setTextValue(text);
        box->accept();
    };
}

}  // namespace

TEST_F(DesktopApplicationTest, HandedOverEntryShowsInTheFieldsOfTheRunningWindow) {
    ASSERT_TRUE(program->listener().isListening());
    state().screens().SelectScreen(Screen::TrialBalance);
    EXPECT_EQ(RunCli(kHandoff), 0);

    EntryPanelView& entry = *window().entryPanel();
    ASSERT_TRUE(test::WaitFor([&] { return entry.postButton()->hasFocus(); }, 5000));
    EXPECT_EQ(state().screens().screen(), Screen::Journal);
    EXPECT_TRUE(window().journalScreen()->isVisible());
    EXPECT_EQ(entry.dateField()->text(), QStringLiteral("2024/05/03"));
    EXPECT_TRUE(entry.debitField()->currentText().startsWith(u"61"))
        << entry.debitField()->currentText().toStdString();
    EXPECT_TRUE(entry.creditField()->currentText().startsWith(u"01"));
    EXPECT_EQ(entry.descriptionField()->text(), QStringLiteral("品代,送料"));
    EXPECT_EQ(entry.amountField()->text(), QStringLiteral("1,200"));
    // Nothing is posted until the user posts it.
    EXPECT_EQ(state().books().journal.Count(), 0);
}

TEST_F(DesktopApplicationTest, WindowRestoredForAHandOffKeepsTheHandedOverEntry) {
    // A posted row, selected, in a maximised window: the hand-off restores the
    // window, whose new layout must not load that row over the entry.
    PostSale();
    state().journalList().SelectRow(0);
    window().Refresh();
    const QSize normal = window().size();
    window().showMaximized();
    ASSERT_TRUE(test::WaitFor([&] { return window().isMaximized(); }));
    // An X server without a window manager keeps the size of a maximised window;
    // elsewhere it fills the screen, and the restored window gets its size back.
    QTest::qWait(100);
    const QSize maximised = window().size();
    const bool resized = maximised != normal;
    EXPECT_EQ(RunCli(kHandoff), 0);

    EntryPanelView& entry = *window().entryPanel();
    ASSERT_TRUE(test::WaitFor([&] { return entry.postButton()->hasFocus(); }, 5000));
    ASSERT_TRUE(test::WaitFor(
        [&] { return !window().isMaximized() && (!resized || window().size() != maximised); }));
    QApplication::processEvents();
    EXPECT_EQ(entry.descriptionField()->text(), QStringLiteral("品代,送料"));
    EXPECT_EQ(entry.amountField()->text(), QStringLiteral("1,200"));
    EXPECT_EQ(state().books().journal.Selected(), 0);

    // Resizing by hand keeps what is typed as well.
    state().entryPanel().Type(Field::Description, QStringLiteral("打ちかけ"));
    window().Refresh();
    window().resize(window().width() - 40, window().height() - 40);
    QApplication::processEvents();
    EXPECT_EQ(entry.descriptionField()->text(), QStringLiteral("打ちかけ"));
}

TEST_F(DesktopApplicationTest, SecondStartBringsTheMinimisedWindowBackAsItWas) {
    const QString entered = state().entry().description;
    window().showMinimized();
    ASSERT_TRUE(test::WaitFor([&] { return window().isMinimized(); }));
    HandoffDelivery delivered = HandoffDelivery::NotConfirmed;
    const QString channel = HandoffChannelName();
    QThread* sender =
        QThread::create([&] { delivered = SendHandoffSignal(kRaiseWindowSignal, channel, 20000); });
    sender->start();
    EXPECT_TRUE(test::WaitFor([&] { return sender->isFinished(); }, 20000));
    sender->wait();
    delete sender;
    EXPECT_EQ(delivered, HandoffDelivery::Delivered);
    EXPECT_TRUE(test::WaitFor([&] { return !window().isMinimized() && window().isVisible(); }));
    // Only the window moves: nothing is loaded into the panel.
    EXPECT_EQ(state().entry().description, entered);
    EXPECT_EQ(state().screens().screen(), Screen::Journal);
}

TEST_F(DesktopApplicationTest, CarryForwardButtonWritesTheNextYearOnlyForAnAcceptedName) {
    state().screens().SelectScreen(Screen::TrialBalance);
    window().Refresh();
    const auto nameDialog = [this](bool accept) {
        return [this, accept](QWidget* dialog) {
            // The pointer over the main window is busy, not over the dialog, where the
            // next-year name cannot be cancelled.
            EXPECT_EQ(window().cursor().shape(), Qt::WaitCursor);
            EXPECT_EQ(dialog->cursor().shape(), Qt::ArrowCursor);
            auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("CommandPrt(1)"));
            ASSERT_TRUE(cancel);
            EXPECT_FALSE(cancel->isEnabled());
            if (!accept) {
                dialog->close();
                return;
            }
            dialog->findChild<QComboBox*>(QStringLiteral("Combo1"))
                ->setCurrentText(QStringLiteral("2025"));
            dialog->findChild<QPushButton*>(QStringLiteral("CommandPrt(0)"))->click();
        };
    };
    {
        // Closing the name dialog's window ends the carry-forward with nothing written.
        test::ModalScript script;
        script.Click(QStringLiteral("OK")).Click(QStringLiteral("OK")).Then(nameDialog(false));
        panel().carryForwardButton()->click();
        EXPECT_TRUE(script.done());
        EXPECT_EQ(script.unexpected(), 0);
        EXPECT_FALSE(QFile::exists(DataFile(QStringLiteral("山田商店2025"))));
        EXPECT_EQ(state().document().fileName(), QStringLiteral("山田商店2024"));
        EXPECT_EQ(window().cursor().shape(), Qt::ArrowCursor);
    }
    {
        // Without a companion statement program, Yes to the last question opens the
        // statements of the year just closed, with the usual pointer.
        test::ModalScript script;
        script.Click(QStringLiteral("OK"))
            .Click(QStringLiteral("OK"))
            .Then(nameDialog(true))
            .Click(QStringLiteral("OK"))
            .Click(QStringLiteral("はい(&Y)"))
            .Then([this](QWidget* dialog) {
                auto* statements = qobject_cast<StatementsWindow*>(dialog);
                ASSERT_TRUE(statements) << "not the statements window";
                EXPECT_EQ(statements->companyBox()->text(), QStringLiteral("山田商店"));
                EXPECT_NE(statements->pageTable(0), nullptr);
                EXPECT_EQ(state().document().fileName(), QStringLiteral("山田商店2025"));
                EXPECT_EQ(window().cursor().shape(), Qt::ArrowCursor);
                QMetaObject::invokeMethod(
                    dialog->findChild<QPushButton*>(QStringLiteral("CommandClose")), "click",
                    Qt::QueuedConnection);
            });
        panel().carryForwardButton()->click();
        EXPECT_TRUE(script.done());
        EXPECT_EQ(script.unexpected(), 0);
        ASSERT_GE(script.seen().size(), 5u);
        EXPECT_TRUE(script.seen()[3].text.startsWith(u"次年度繰越処理が完了しました"));
        EXPECT_EQ(script.seen()[4].text,
                  QStringLiteral("決算報告書・次年度予算案を作成しますか？"));
    }
    EXPECT_TRUE(QFile::exists(DataFile(QStringLiteral("山田商店2025"))));
    EXPECT_EQ(state().document().fileName(), QStringLiteral("山田商店2025"));
    EXPECT_EQ(state().books().journal.Count(), 0);
    EXPECT_EQ(window().topStrip()->fileNameBox()->text(), QStringLiteral("山田商店2025"));
    EXPECT_EQ(window().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(DesktopApplicationTest, TrialBalanceClicksAndKeysEditTheChart) {
    state().screens().SelectScreen(Screen::TrialBalance);
    window().Refresh();
    using C = TrialBalancePanel::Column;
    {
        test::ModalScript script;
        script.Then(Answer(QStringLiteral("普通預金Ａ")))
            .Then(Answer(QStringLiteral("１，５００")));
        QTest::mouseClick(panel().slotField(2, C::Name), Qt::LeftButton);
        QTest::mouseClick(panel().slotField(2, C::Opening), Qt::LeftButton);
        ASSERT_EQ(script.seen().size(), 2);
        EXPECT_EQ(script.seen()[0].title, kRenameTitle);
        EXPECT_EQ(script.seen()[1].title, kOpeningBalanceTitle);
    }
    EXPECT_EQ(panel().slotField(2, C::Name)->text(), QStringLiteral("普通預金Ａ"));
    EXPECT_EQ(panel().slotField(2, C::Opening)->text(), QStringLiteral("1500"));
    EXPECT_EQ(panel().slotField(2, C::Balance)->text(), QStringLiteral("1500"));
    EXPECT_EQ(state().books().chart.accounts[2].opening, QStringLiteral("1500"));
    {
        // Ctrl+Shift+"/" asks about the conversion, No being the default answer.
        test::ModalScript script;
        script.Click(QStringLiteral("いいえ(&N)"));
        QTest::keyClick(&window(), Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(script.done());
        ASSERT_EQ(script.seen().size(), 1);
        EXPECT_EQ(script.seen()[0].title, kMainWindowCaption);
    }
    EXPECT_EQ(state().books().businessType, kCorporate);
}

TEST_F(DesktopApplicationTest, ToolbarOutputButtonsOpenTheirWindowsAndWriteTheCsv) {
    // One sale, so that the tax summary has figures to show.
    PostSale();

    {
        test::ModalScript script;
        script.Click(QStringLiteral("キャンセル"));
        window().topStrip()->imageButton(6)->click();
        ASSERT_EQ(script.seen().size(), 1);
        EXPECT_EQ(script.seen()[0].title, PrintForm::kCaption);
    }
    const QString csv = root.filePath(QStringLiteral("Desktop/山田商店2024-仕訳日記帳.csv"));
    {
        // The written file is handed to the desktop to open, here to the double.
        test::DesktopOpenings openings;
        test::ModalScript script;
        script.Click(QStringLiteral("はい(&Y)"));
        window().topStrip()->imageButton(8)->click();
        ASSERT_EQ(script.seen().size(), 1);
        EXPECT_TRUE(script.seen()[0].text.startsWith(u"デスクトップに "));
        EXPECT_EQ(openings.opened(), QStringList{csv});
    }
    EXPECT_TRUE(QFileInfo(csv).isFile());

    state().screens().SelectScreen(Screen::TrialBalance);
    window().Refresh();
    {
        test::ModalScript script;
        script.Then([](QWidget* dialog) { dialog->close(); });
        panel().taxButton()->click();
        ASSERT_EQ(script.seen().size(), 1);
        EXPECT_EQ(script.seen()[0].title, TaxSummaryForm::kCaption);
    }
}

TEST_F(DesktopApplicationTest, PdfIsProposedInTheDocumentsFolderThenInTheLastFolderAndOpened) {
    PostSale();
    const QString archive = root.filePath(QStringLiteral("archive"));
    ASSERT_TRUE(QDir().mkpath(archive));
    test::DesktopOpenings openings;

    // Prints the journal to the PDF destination; the save dialog shows where it
    // opened and what it proposed, and takes the given file.
    const auto printToPdf = [&](const QString& chosen, QString& folder, QString& proposed) {
        test::ModalScript script;
        script
            .Then([](QWidget* dialog) {
                auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("ComboPrt"));
                ASSERT_TRUE(printers) << "not the print dialog";
                printers->setCurrentIndex(printers->findText(QtPrinter::kPdfDestination));
                dialog->findChild<QPushButton*>(QStringLiteral("CommandPrt(0)"))->click();
            })
            .Then([&](QWidget* dialog) {
                auto* files = qobject_cast<QFileDialog*>(dialog);
                ASSERT_TRUE(files) << "not the file dialog";
                folder = files->directory().absolutePath();
                proposed = files->selectedFiles().value(0);
                files->selectFile(chosen);
                QMetaObject::invokeMethod(files, "accept");
            });
        window().topStrip()->imageButton(6)->click();
        EXPECT_TRUE(script.done());
    };

    QString folder, proposed;
    const QString first = QDir(archive).filePath(QStringLiteral("年次.pdf"));
    printToPdf(first, folder, proposed);
    EXPECT_EQ(folder, root.filePath(QStringLiteral("Documents")));
    EXPECT_EQ(proposed, root.filePath(QStringLiteral("Documents/山田商店2024-仕訳日記帳.pdf")));
    EXPECT_TRUE(QFileInfo(first).size() > 0);
    EXPECT_EQ(openings.opened(), QStringList{first});

    // The next one starts where the last one went.
    const QString second = QDir(archive).filePath(QStringLiteral("山田商店2024-仕訳日記帳.pdf"));
    printToPdf(second, folder, proposed);
    EXPECT_EQ(folder, archive);
    EXPECT_EQ(proposed, second);
    EXPECT_EQ(openings.opened(), (QStringList{first, second}));
}
