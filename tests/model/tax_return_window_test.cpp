#include <gtest/gtest.h>

#include <QDir>

#include "model/output_commands.h"
#include "model/output_fixture.h"
#include "model/tax_return.h"
#include "model/tax_summary.h"
#include "platform/cp932.h"
#include "taxreturn/tax_return_settings.h"
#include "taxreturn/worked_example.h"

using namespace tovmira;
using namespace tovmira::output_test;
using taxreturn::TaxReturnForm;
using taxreturn::TaxReturnMethod;

namespace {

class TaxReturnWindow : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        Locations locations = state.document().locations();
        locations.dataFolder = dir.filePath(QStringLiteral("vu_Data"));
        state.document().setLocations(locations);
        folders.desktopFolder = dir.filePath(QStringLiteral("Desktop"));
        SetRows(test::WorkedExampleRows());
    }
    QString SettingsPath() const {
        return taxreturn::TaxReturnSettingsPath(state.document().locations(),
                                                state.document().fileName());
    }

    RecordingOpener opener;
    FolderInputs folders;
};

}  // namespace

// Books that carry the new codes show and print the four figures after the twelve,
// and the window offers the worksheet.
TEST_F(TaxReturnWindow, TaxWindowShowsTheTransitionalFiguresAndOpensTheWorksheet) {
    state.screens().SetPeriodEnd(QStringLiteral("2026/12/31"));
    OutputCommands commands(state, printer, opener, forms, folders);
    forms.onTax = [](TaxSummaryForm& form) {
        EXPECT_EQ(form.ShownCount(), 16);
        EXPECT_EQ(form.FigureText(12), u"220000");
        EXPECT_TRUE(form.PressPrint());
        ASSERT_TRUE(form.OffersReturn());
        form.PressReturn();
    };
    forms.onReturn = [](TaxReturnForm& form) {
        // No period kept yet: the corporation's fiscal year proposed from the rows,
        // from the first day of the month of the earliest one, is shown and said.
        EXPECT_EQ(form.fromText, u"2026/01/01");
        EXPECT_EQ(form.toText, u"2026/12/31");
        EXPECT_EQ(form.sheet().Value(u"控除対象仕入税額"), u"198900");
        EXPECT_TRUE(form.sheet().warnings.contains(TaxReturnForm::kProposedPeriodNote));
    };
    commands.ShowTaxSummary();
    EXPECT_EQ(forms.returnFormsShown, 1);
    const QStringList lines = printer.PageLines().value(0);
    ASSERT_EQ(lines.size(), 10 + 16 + 1);
    EXPECT_EQ(lines[22], QStringLiteral("\t経過措置分の課税仕入　　10%\t    220000"));
    EXPECT_EQ(lines[25], QStringLiteral("\t経過措置分の仕入返還等　 8%\t         0"));
}

// A method chosen in the window is kept for the books and comes back the next time;
// the interim payments too. The sheet prints and exports as shown.
TEST_F(TaxReturnWindow, ChosenMethodIsKeptPrintedAndExported) {
    forms.onReturn = [this](TaxReturnForm& form) {
        EXPECT_EQ(form.method, TaxReturnMethod::General);
        form.fromText = QStringLiteral("2026/1/1");
        form.toText = QStringLiteral("令和8年12月31日");
        form.method = TaxReturnMethod::Simplified;
        dialogs.Expect(Notice(QStringLiteral("簡易課税の事業区分（第1種～第6種）を選んで下さい"),
                              QStringLiteral("消費税申告の計算"), MessageIcon::Warning));
        EXPECT_FALSE(form.PressCompute());
        EXPECT_EQ(form.sheet().Value(u"控除対象仕入税額"), u"198900");
        form.businessClass = 5;
        form.interimNationalText = QStringLiteral("１００，０００");
        ASSERT_TRUE(form.PressCompute());
        EXPECT_EQ(form.fromText, u"2026/01/01");
        EXPECT_EQ(form.interimNationalText, u"100000");
        EXPECT_EQ(form.sheet().Value(u"控除対象仕入税額"), u"224250");
        EXPECT_EQ(form.sheet().Value(u"納付税額"), u"124200");

        EXPECT_TRUE(form.PressPrint());
        dialogs.Expect(
            Notice(QStringLiteral("デスクトップに 消費税申告の計算 をCSV形式で出力します"),
                   QStringLiteral("エクスポート"), MessageIcon::None, MessageButtons::YesNo),
            MessageAnswer::Yes);
        form.PressCsv();
    };
    ShowTaxReturn(state, printer, forms, opener, folders);
    ASSERT_EQ(forms.returnFormsShown, 1);
    EXPECT_EQ(test::ReadBytes(SettingsPath()),
              QByteArray("# 消費税申告の計算の設定\nmethod=simplified\nclass=5\n"
                         "interim_national=100000\ninterim_local=0\n"
                         "period=2026/01/01-2026/12/31\n"));
    const QStringList printed = printer.PageLines().value(0);
    EXPECT_TRUE(printed.contains(u"\t【　消費税申告の計算　】"));
    EXPECT_TRUE(
        printed.filter(QStringLiteral("\t　控除対象仕入税額 ")).value(0).endsWith(u"224250"));
    const QString csv =
        QDir(folders.desktopFolder).filePath(QStringLiteral("会社A2024-消費税申告の計算.csv"));
    EXPECT_EQ(opener.opened, QStringList{csv});
    EXPECT_TRUE(DecodeCp932(test::ReadBytes(csv)).contains(u"\r\n控除対象仕入税額,224250\r\n"));

    forms.onReturn = [](TaxReturnForm& form) {
        EXPECT_EQ(form.method, TaxReturnMethod::Simplified);
        EXPECT_EQ(form.businessClass, 5);
        EXPECT_EQ(form.sheet().Value(u"中間納付税額"), u"100000");
        EXPECT_FALSE(form.sheet().warnings.contains(TaxReturnForm::kProposedPeriodNote));
    };
    ShowTaxReturn(state, printer, forms, opener, folders);
    EXPECT_EQ(forms.returnFormsShown, 2);
}

TEST_F(TaxReturnWindow, SettingsThatCannotBeWrittenAreReportedAndTheSheetStillComputed) {
    // A folder stands where the settings file goes.
    ASSERT_TRUE(QDir().mkpath(SettingsPath()));
    dialogs.ExpectStartingWith(Notice(QStringLiteral("消費税申告の設定 ") +
                                          QDir::toNativeSeparators(SettingsPath()) +
                                          QStringLiteral(" を読み込めません: "),
                                      QStringLiteral("消費税申告の計算"), MessageIcon::Warning));
    forms.onReturn = [this](TaxReturnForm& form) {
        form.method = TaxReturnMethod::Special20;
        dialogs.ExpectStartingWith(Notice(QDir::toNativeSeparators(SettingsPath()) +
                                              QStringLiteral(" に設定を保存できませんでした\r\n"
                                                             "消費税申告の設定 ") +
                                              QDir::toNativeSeparators(SettingsPath()) +
                                              QStringLiteral(" を読み込めないため、書き換えません"),
                                          QStringLiteral("消費税申告の計算"),
                                          MessageIcon::Critical));
        EXPECT_TRUE(form.PressCompute());
        EXPECT_EQ(form.sheet().Value(u"控除対象仕入税額"), u"358800");
    };
    ShowTaxReturn(state, printer, forms, opener, folders);
    EXPECT_TRUE(dialogs.Done());
}

// The registration date, the class of a sales account and the purchase date of a
// return typed in the window are taken, kept for the books and used; a date that
// is not one is refused in words and nothing is kept.
TEST_F(TaxReturnWindow, RegistrationClassesAndPurchaseDatesAreKept) {
    QStringList rows = test::WorkedExampleRows();
    const QString returnRow = test::Row(QStringLiteral("2026/11/25"), QStringLiteral("11000"), 0,
                                        51, QStringLiteral("返品"), QStringLiteral("経返10"));
    rows << returnRow;
    SetRows(rows);
    const QString key = taxreturn::ReturnRowKey(returnRow);
    forms.onReturn = [&](TaxReturnForm& form) {
        ASSERT_EQ(form.sheet().transitionalReturns.size(), 1);
        EXPECT_EQ(form.sheet().transitionalReturns.front().key, key);
        EXPECT_EQ(form.sheet().salesAccounts, QList<int>{40});

        form.registrationText = QStringLiteral("2026/2/30");
        dialogs.Expect(Notice(QStringLiteral("登録日の日付が正しくありません。入力し直して下さい"),
                              QStringLiteral("消費税申告の計算"), MessageIcon::Warning));
        EXPECT_FALSE(form.PressCompute());

        form.registrationText = QStringLiteral("2023/10/1");
        form.returnPurchaseTexts[key] = QStringLiteral("2026/5/20");
        form.accountClasses[40] = 4;
        ASSERT_TRUE(form.PressCompute());
        EXPECT_EQ(form.registrationText, u"2023/10/01");
        EXPECT_EQ(form.returnPurchaseTexts[key], u"2026/05/20");
        // 11,000 × 7.8/110 = 780 at the 80 % of the purchase date: 624 taken back.
        EXPECT_EQ(form.sheet().transitionalReturns.front().percent, 80);
    };
    ShowTaxReturn(state, printer, forms, opener, folders);
    EXPECT_TRUE(dialogs.Done());
    const QString kept = QString::fromUtf8(test::ReadBytes(SettingsPath()));
    EXPECT_TRUE(kept.contains(u"\nregistered=2023/10/01\n")) << kept.toStdString();
    EXPECT_TRUE(kept.contains(u"\naccount_class=40:4\n")) << kept.toStdString();
    EXPECT_TRUE(kept.contains(QStringLiteral("\nreturn_purchase=2026/05/20 ") + key + u'\n'))
        << kept.toStdString();
}

// What the window has no field of its own for yet is kept through a computation
// that changes other settings: exempt before registering and the inventory.
TEST_F(TaxReturnWindow, ExemptBeforeRegistrationAndInventorySurviveAComputation) {
    taxreturn::TaxReturnSettings stored;
    stored.registrationDate = QDate(2026, 4, 1);
    stored.exemptBeforeRegistration = true;
    stored.inventoryStandard = 1100000;
    ASSERT_TRUE(taxreturn::WriteTaxReturnSettings(SettingsPath(), stored).ok);
    forms.onReturn = [&](TaxReturnForm& form) {
        EXPECT_TRUE(form.exemptBeforeRegistration);
        EXPECT_EQ(form.inventoryStandardText, u"1100000");
        EXPECT_TRUE(form.inventoryReducedText.isEmpty());
        EXPECT_TRUE(form.sheet().title.contains(u"登録日 2026/04/01 から課税"));

        form.inventoryReducedText = QStringLiteral("５千");
        dialogs.Expect(Notice(QStringLiteral("棚卸資産の額は円単位の数字で入力して下さい"),
                              QStringLiteral("消費税申告の計算"), MessageIcon::Warning));
        EXPECT_FALSE(form.PressCompute());

        form.inventoryReducedText.clear();
        form.interimNationalText = QStringLiteral("1000");
        ASSERT_TRUE(form.PressCompute());
    };
    ShowTaxReturn(state, printer, forms, opener, folders);
    EXPECT_TRUE(dialogs.Done());
    const QString kept = QString::fromUtf8(test::ReadBytes(SettingsPath()));
    EXPECT_TRUE(kept.contains(u"\ninterim_national=1000\n")) << kept.toStdString();
    EXPECT_TRUE(kept.contains(u"\nexempt_before=1\ninventory_10=1100000\n")) << kept.toStdString();
    EXPECT_FALSE(kept.contains(u"inventory_8")) << kept.toStdString();
}
