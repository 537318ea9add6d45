#include "shell/reports/tax_return_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "platform/recording_printer.h"
#include "support/scripted_dialogs.h"
#include "taxreturn/tax_return_form.h"
#include "taxreturn/worked_example.h"

using namespace tovmira;
using namespace tovmira::taxreturn;

namespace {

template <typename T>
T* Find(QWidget& dialog, const char* name) {
    T* widget = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(widget) << name;
    return widget;
}

// The amount the table shows for a label.
QString Shown(QTableWidget& table, const QString& label) {
    for (int row = 0; row < table.rowCount(); ++row)
        if (table.item(row, 0)->text().trimmed() == label) return table.item(row, 1)->text();
    return {};
}

}  // namespace

TEST(TaxReturnDialog, ShowsTheSheetAndComputesAgainWhenTheMethodChanges) {
    const Journal journal = test::JournalOf(test::WorkedExampleRows());
    test::ScriptedDialogs dialogs;
    RecordingPrinter printer;
    TaxReturnForm form({journal, QStringLiteral("会社A2026"), QString(), printer, dialogs, nullptr,
                        [] { return QDate(2026, 12, 31); }},
                       {QDate(2026, 1, 1), QDate(2026, 12, 31)}, TaxReturnSettings());
    TaxReturnDialog dialog(form);
    dialog.show();
    auto* lines = Find<QTableWidget>(dialog, "TaxReturnLines");
    auto* method = Find<QComboBox>(dialog, "TaxReturnMethod");
    auto* businessClass = Find<QComboBox>(dialog, "TaxReturnClass");
    ASSERT_TRUE(lines && method && businessClass);
    EXPECT_EQ(dialog.windowTitle(), TaxReturnForm::kCaption);
    EXPECT_EQ(Find<QLineEdit>(dialog, "TaxReturnFrom")->text(), u"2026/01/01");
    EXPECT_EQ(Shown(*lines, QStringLiteral("控除対象仕入税額")), u"198900");
    EXPECT_FALSE(businessClass->isEnabled());
    EXPECT_TRUE(Find<QLabel>(dialog, "TaxReturnNotes")->text().contains(u"割戻し計算"));

    businessClass->setCurrentIndex(5);
    method->setCurrentIndex(method->findText(QStringLiteral("簡易課税")));
    emit method->activated(method->currentIndex());
    EXPECT_EQ(form.method, TaxReturnMethod::Simplified);
    EXPECT_EQ(Shown(*lines, QStringLiteral("控除対象仕入税額")), u"224250");
    EXPECT_TRUE(businessClass->isEnabled());

    Find<QLineEdit>(dialog, "InterimNational")->setText(QStringLiteral("300000"));
    Find<QPushButton>(dialog, "TaxReturnCompute")->click();
    EXPECT_EQ(Shown(*lines, QStringLiteral("中間納付還付税額")), u"75800");

    Find<QPushButton>(dialog, "TaxReturnPrint")->click();
    EXPECT_EQ(printer.documentsEnded, 1);
}

// The refinements show the sales accounts and the returns of the period; a class
// and a purchase date changed there reach the form when the sheet is computed.
TEST(TaxReturnDialog, RefinementsHandTheClassesAndPurchaseDatesToTheForm) {
    QStringList rows = test::WorkedExampleRows();
    const QString returnRow = test::Row(QStringLiteral("2026/11/25"), QStringLiteral("11000"), 0,
                                        51, QStringLiteral("返品"), QStringLiteral("経返10"));
    rows << returnRow;
    const Journal journal = test::JournalOf(rows);
    test::ScriptedDialogs dialogs;
    RecordingPrinter printer;
    TaxReturnSettings settings;
    settings.method = TaxReturnMethod::Simplified;
    settings.businessClass = 5;
    TaxReturnForm form({journal, QStringLiteral("会社A2026"), QString(), printer, dialogs, nullptr,
                        [] { return QDate(2026, 12, 31); }},
                       {QDate(2026, 1, 1), QDate(2026, 12, 31)}, settings);
    TaxReturnDialog dialog(form);
    dialog.show();
    auto* classes = Find<QTableWidget>(dialog, "TaxReturnAccountClasses");
    auto* dates = Find<QTableWidget>(dialog, "TaxReturnPurchaseDates");
    ASSERT_TRUE(classes && dates);
    ASSERT_EQ(classes->rowCount(), 1);
    EXPECT_TRUE(classes->item(0, 0)->text().startsWith(u"40"));
    auto* choice = qobject_cast<QComboBox*>(classes->cellWidget(0, 1));
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->currentData().toInt(), 5);
    ASSERT_EQ(dates->rowCount(), 1);
    EXPECT_EQ(dates->item(0, 3)->text(), u"70%");

    choice->setCurrentIndex(choice->findData(4));
    dates->item(0, 4)->setText(QStringLiteral("2026/5/20"));
    Find<QLineEdit>(dialog, "TaxReturnRegistration")->setText(QStringLiteral("2023/10/1"));
    Find<QPushButton>(dialog, "TaxReturnCompute")->click();
    EXPECT_EQ(form.accountClasses, (std::map<int, int>{{40, 4}}));
    EXPECT_EQ(form.returnPurchaseTexts[taxreturn::ReturnRowKey(returnRow)], u"2026/05/20");
    EXPECT_EQ(form.registrationText, u"2023/10/01");
    EXPECT_EQ(dates->item(0, 3)->text(), u"80%");
}

// Dialogs that note, at each message, whether the class list could be used then.
class ClassListAtMessage : public test::ScriptedDialogs {
public:
    QComboBox* classList = nullptr;
    QList<bool> enabledAtMessage;
    MessageAnswer ShowMessage(const Message& message) override {
        enabledAtMessage.append(classList && classList->isEnabled());
        return ScriptedDialogs::ShowMessage(message);
    }
};

// Choosing the simplified method enables its class list before a warning of the
// computation comes up, and choosing another one disables it before as well.
TEST(TaxReturnDialog, ClassListFollowsTheMethodBeforeAnyWarning) {
    const Journal journal = test::JournalOf(test::WorkedExampleRows());
    ClassListAtMessage dialogs;
    RecordingPrinter printer;
    TaxReturnForm form({journal, QStringLiteral("会社A2026"), QString(), printer, dialogs, nullptr,
                        [] { return QDate(2026, 12, 31); }},
                       {QDate(2026, 1, 1), QDate(2026, 12, 31)}, TaxReturnSettings());
    TaxReturnDialog dialog(form);
    dialog.show();
    auto* method = Find<QComboBox>(dialog, "TaxReturnMethod");
    dialogs.classList = Find<QComboBox>(dialog, "TaxReturnClass");
    ASSERT_TRUE(method && dialogs.classList);
    Find<QLineEdit>(dialog, "TaxReturnFrom")->setText(QStringLiteral("2026/13/40"));
    const Message badPeriod{QStringLiteral("期間の日付が正しくありません。入力し直して下さい"),
                            MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok,
                            QStringLiteral("消費税申告の計算")};
    dialogs.Expect(badPeriod).Expect(badPeriod);

    method->setCurrentIndex(method->findText(QStringLiteral("簡易課税")));
    emit method->activated(method->currentIndex());
    method->setCurrentIndex(method->findText(QStringLiteral("原則課税")));
    emit method->activated(method->currentIndex());

    EXPECT_EQ(dialogs.enabledAtMessage, (QList<bool>{true, false}));
}
