#include "output/print_form.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/cp932.h"
#include "platform/recording_printer.h"
#include "support/scripted_dialogs.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ChoiceBytes(const QString& name) {
    return EncodeCp932(name) + "\r\n\r\n\r\n\r\n\r\n";
}

class PrintFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        printer.printers = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Office,2F")};
        printer.current = QStringLiteral("B");
    }
    QTemporaryDir dir;
    QString choicePath = dir.filePath(QStringLiteral("zsprttovmira"));
    test::ScriptedDialogs dialogs;
    RecordingPrinter printer;
    PrintForm form{printer, dialogs, [] { return QDate(2024, 6, 15); }};
};

}  // namespace

TEST_F(PrintFormTest, PreparationSelectsTheRememberedPrinterWhenInstalledAndRewritesTheChoice) {
    struct Case {
        const char* name;
        QByteArray fileBefore;  // empty: no file
        QString selected;
    };
    const Case cases[] = {
        {"first print ever", {}, QStringLiteral("B")},
        {"installed, not the default", ChoiceBytes(QStringLiteral("A")), QStringLiteral("A")},
        {"no longer installed", ChoiceBytes(QStringLiteral("Gone")), QStringLiteral("B")},
        {"only up to the comma is read", ChoiceBytes(QStringLiteral("Office,2F")),
         QStringLiteral("B")},
        {"names differ in case", ChoiceBytes(QStringLiteral("a")), QStringLiteral("B")},
        {"a single line without a line end", QByteArray("A"), QStringLiteral("A")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(choicePath);
        if (!c.fileBefore.isEmpty()) WriteBytes(choicePath, c.fileBefore);
        PrintForm fresh(printer, dialogs, {});
        fresh.Prepare(choicePath);
        EXPECT_EQ(fresh.printerNames(), printer.printers);
        EXPECT_EQ(fresh.SelectedPrinterName(), c.selected);
        EXPECT_EQ(test::ReadBytes(choicePath), ChoiceBytes(c.selected));
        // Preparation alone never changes the current printer.
        EXPECT_EQ(printer.current, QStringLiteral("B"));
    }
}

TEST_F(PrintFormTest, PreparedOncePerRun) {
    form.Prepare(choicePath);
    printer.printers.append(QStringLiteral("C"));
    WriteBytes(choicePath, ChoiceBytes(QStringLiteral("C")));
    form.Prepare(choicePath);
    EXPECT_EQ(form.printerNames().size(), 3);
    EXPECT_EQ(form.SelectedPrinterName(), QStringLiteral("B"));
}

TEST_F(PrintFormTest, NoPrinterInstalledIsToldAndLeavesTheListEmpty) {
    printer.printers.clear();
    dialogs.Expect(
        {QStringLiteral(
             "プリンタが接続されていないか、プリンタドライバがインストールされていません"),
         MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, QStringLiteral("印刷")});
    form.Prepare(choicePath);
    EXPECT_TRUE(form.printerNames().isEmpty());
    EXPECT_EQ(form.selectedPrinter(), -1);
    EXPECT_FALSE(QFile::exists(choicePath));
    form.PressProperties();
    form.PressStart();
    EXPECT_TRUE(printer.propertiesShown.isEmpty());
    EXPECT_EQ(printer.current, QStringLiteral("B"));
}

TEST_F(PrintFormTest, ChoosingAPrinterIsRememberedAtOnceAndBecomesCurrentAlsoOnCancel) {
    form.Prepare(choicePath);
    form.SelectPrinter(0);
    EXPECT_EQ(test::ReadBytes(choicePath), ChoiceBytes(QStringLiteral("A")));
    form.PressProperties();
    EXPECT_EQ(printer.propertiesShown, QStringList{QStringLiteral("A")});
    EXPECT_EQ(printer.current, QStringLiteral("B"));
    form.Close();
    EXPECT_FALSE(form.started());
    EXPECT_EQ(printer.current, QStringLiteral("A"));
    form.BeforeShow();
    form.PressStart();
    EXPECT_TRUE(form.started());
}

TEST_F(PrintFormTest, ArrowKeysStepTheDateByDayOrWithAModifierByMonth) {
    struct Case {
        QString before;
        PrintForm::Arrow arrow;
        bool modifier;
        QString after;
    };
    using A = PrintForm::Arrow;
    const Case cases[] = {
        {QStringLiteral("2024/01/31"), A::Down, true, QStringLiteral("2024/02/29")},
        {QStringLiteral("2024/03/31"), A::Up, true, QStringLiteral("2024/02/29")},
        {QStringLiteral("2024/03/01"), A::Up, false, QStringLiteral("2024/02/29")},
        {QStringLiteral("2024/12/31"), A::Down, false, QStringLiteral("2025/01/01")},
        {QStringLiteral("2024/4/5"), A::Down, false, QStringLiteral("2024/04/06")},
        {QStringLiteral("令和6年4月5日"), A::Up, false, QStringLiteral("2024/04/04")},
        {QStringLiteral("no date"), A::Down, true, QStringLiteral("no date")},
        {QString(), A::Up, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.toStdString());
        for (int field : {0, 1}) {
            form.periodStart = form.periodEnd = QStringLiteral("untouched");
            (field == 0 ? form.periodStart : form.periodEnd) = c.before;
            form.PeriodKey(field, c.arrow, c.modifier);
            EXPECT_EQ(field == 0 ? form.periodStart : form.periodEnd, c.after);
            EXPECT_EQ(field == 0 ? form.periodEnd : form.periodStart, QStringLiteral("untouched"));
        }
    }
}

TEST_F(PrintFormTest, WholePeriodTakesTheFirstAndLastRowDatesAndFocusesStart) {
    Journal journal;
    journal.Append(QStringLiteral("2024/04/01 rest of the row"));
    journal.Append(QStringLiteral("2025/03/31 rest of the row"));
    form.setJournal(&journal);
    int focusMoves = 0;
    form.focusStartButton = [&] { ++focusMoves; };
    form.PressWholePeriod();
    EXPECT_EQ(form.periodStart, QStringLiteral("2024/04/01"));
    EXPECT_EQ(form.periodEnd, QStringLiteral("2025/03/31"));
    EXPECT_EQ(focusMoves, 1);

    const Journal empty;
    form.setJournal(&empty);
    form.PressWholePeriod();
    EXPECT_TRUE(form.periodStart.isEmpty() && form.periodEnd.isEmpty());
}

TEST_F(PrintFormTest, ChoiceThatCannotBeRememberedIsToldOnceAndThePrinterStillChosen) {
    // A file in the way of the folder the choice file would be in.
    WriteBytes(dir.filePath(QStringLiteral("settings")), "not a folder");
    const QString blocked = dir.filePath(QStringLiteral("settings/zsprttovmira"));
    dialogs.ExpectStartingWith(
        {QStringLiteral("プリンタの選択をファイル %1 に保存できませんでした\r\n")
             .arg(QDir::toNativeSeparators(blocked)),
         MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok, PrintForm::kCaption});
    form.Prepare(blocked);
    EXPECT_TRUE(dialogs.Done());
    form.SelectPrinter(0);
    EXPECT_EQ(form.SelectedPrinterName(), QStringLiteral("A"));
    form.PressStart();
    EXPECT_EQ(printer.current, QStringLiteral("A"));
}
