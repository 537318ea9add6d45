/*
 * Test doubles and a gtest fixture for output tests. RecordingOpener notes every path it is asked
 * to open. ScriptedOutputForms counts each form it shows and passes the form to an optional
 * callback that plays the user's part. OutputTest builds an AppState on scripted dialogs and a
 * fixed-date system, with its settings folder in a temporary folder and a recording printer
 * offering two printers. A print form is wired to that printer and dialogs.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include "model/app_state.h"
#include "model/asset_register_form.h"
#include "model/asset_schedule_form.h"
#include "model/output_forms.h"
#include "output/print_form.h"
#include "output/tax_summary_form.h"
#include "platform/document_opener.h"
#include "platform/recording_printer.h"
#include "statements/statements_form.h"
#include "support/books_setup.h"
#include "support/fixed_date_system.h"
#include "support/scripted_dialogs.h"
#include "support/test_support.h"
#include "taxreturn/tax_return_form.h"
#include "views/row_builder.h"

namespace tovmira::output_test {

// Keeps the files it is asked to open; opens says whether a program started.
class RecordingOpener : public DocumentOpener {
public:
    // The path is recorded even when opens is false, so a test can check what was tried after a
    // failed open.
    bool OpenDocument(const QString& path) override {
        opened << path;
        return opens;
    }
    QStringList opened;
    bool opens = true;
};

// The windows of printing, answered by the test.
class ScriptedOutputForms : public OutputForms {
public:
    // Each Run method first bumps its counter and then calls its callback only if one is set, so
    // an empty callback shows the form and leaves it untouched.
    void RunPrintForm(PrintForm& form) override {
        ++printFormsShown;
        if (onPrint) onPrint(form);
    }
    void RunTaxSummaryForm(TaxSummaryForm& form) override {
        ++taxFormsShown;
        if (onTax) onTax(form);
    }
    void RunTaxReturnForm(taxreturn::TaxReturnForm& form) override {
        ++returnFormsShown;
        if (onReturn) onReturn(form);
    }
    // The default presses Start, so a test that sets no callback still runs the print. The other
    // callbacks start empty.
    std::function<void(PrintForm&)> onPrint = [](PrintForm& form) { form.PressStart(); };
    std::function<void(TaxSummaryForm&)> onTax;
    std::function<void(taxreturn::TaxReturnForm&)> onReturn;
    void RunMonthlyForm(MonthlyForm& form) override {
        ++monthlyFormsShown;
        if (onMonthly) onMonthly(form);
    }
    std::function<void(MonthlyForm&)> onMonthly;
    // This one only forwards to its callback and keeps no counter.
    void RunAssetRegisterForm(AssetRegisterForm& form) override {
        if (onAssetRegister) onAssetRegister(form);
    }
    void RunAssetScheduleForm(AssetScheduleForm& form) override {
        ++scheduleFormsShown;
        if (onAssetSchedule) onAssetSchedule(form);
    }
    std::function<void(AssetRegisterForm&)> onAssetRegister;
    std::function<void(AssetScheduleForm&)> onAssetSchedule;
    int scheduleFormsShown = 0;
    void RunStatementsForm(statements::StatementsForm& form) override {
        ++statementsFormsShown;
        if (onStatements) onStatements(form);
    }
    std::function<void(statements::StatementsForm&)> onStatements;
    int statementsFormsShown = 0;
    int monthlyFormsShown = 0;
    int printFormsShown = 0;
    int taxFormsShown = 0;
    int returnFormsShown = 0;
};

// Builds a one-button Ok message whose expected answer is Ok, with the text, icon and title given.
inline Message Box(const QString& text, MessageIcon icon, const QString& title) {
    return {text, icon, MessageButtons::Ok, MessageAnswer::Ok, title};
}

// The application model on the built-in corporate chart with its settings folder
// in a temporary folder, a recording printer with two printers ("B" the default)
// and the print dialog of one run.
class OutputTest : public ::testing::Test {
protected:
    // The settings folder lies in the per-test temporary folder, so settings written by a test
    // stay out of real folders. The document starts as saved, so a test can see whether an action
    // marked it changed.
    void SetUp() override {
        Locations locations;
        locations.programFolder = test::BinDir();
        locations.settingsFolder = dir.path();
        state.document().setLocations(locations);
        test::SetModifiedState(state, kSaved);
        state.document().setFileName(QStringLiteral("会社A2024"));
        printer.printers = {QStringLiteral("A"), QStringLiteral("B")};
        printer.current = QStringLiteral("B");
    }

    // Rows are appended in the order given after the journal is cleared. An empty list leaves an
    // empty journal.
    void SetRows(const QStringList& rows) {
        test::EditBooks(state, [&](Books& books) {
            books.journal.Clear();
            for (const QString& row : rows) books.journal.Append(row);
        });
    }
    // One row a day from 2024/04/01, 100 yen each, cash against sales.
    static QStringList DailyRows(int count, int debit = 0, int credit = 40) {
        QStringList rows;
        // For example, a count of 3 gives 2024/04/01, 04/02 and 04/03, and a count of 31 ends on
        // 2024/05/01 because addDays crosses month ends.
        const QDate first(2024, 4, 1);
        for (int i = 0; i < count; ++i)
            rows << test::Row(first.addDays(i).toString(QStringLiteral("yyyy/MM/dd")),
                              QStringLiteral("100"), debit, credit);
        return rows;
    }

    // Declaration order matters: state is built from dialogs and system, and form from printer and
    // dialogs, so those members must come first.
    QTemporaryDir dir;
    test::ScriptedDialogs dialogs;
    test::FixedDateSystem system;
    AppState state{dialogs, system, test::BinDir()};
    RecordingPrinter printer;
    ScriptedOutputForms forms;
    // The form's date source always returns 2024/06/15, whatever the fixed system date is.
    PrintForm form{printer, dialogs, [] { return QDate(2024, 6, 15); }};
};

}  // namespace tovmira::output_test
