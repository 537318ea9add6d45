#include "model/year_end.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "assets/register_file.h"
#include "model/forms.h"
#include "platform/cp932.h"
#include "statements/statements_settings.h"
#include "storage/accounting_file.h"
#include "storage/accounting_file_writer.h"
#include "support/books_setup.h"
#include "support/fixed_date_system.h"
#include "support/scripted_dialogs.h"
#include "support/test_locations.h"
#include "support/test_support.h"
#include "taxreturn/tax_return_settings.h"
#include "views/row_builder.h"

using namespace tovmira;
using test::Row;

namespace {

const QString kCarryTitle = QStringLiteral("次年度繰越処理");
const QString kFormCaption = QStringLiteral("ファイル名 -ミルダ");

const Message kNameNotice{QStringLiteral("次年度ファイルの名称を決定します"), MessageIcon::None,
                          MessageButtons::Ok, MessageAnswer::Ok, kCarryTitle};
const Message kLinkQuestion{
    QStringLiteral("すでに次年度繰越処理が行われ次年度ファイルが作成されています\r\n\r\n"
                   "[は　い]...すでに作成済みの次年度ファイルの繰越額を修正\r\n"
                   "[いいえ]...新たに次年度ファイルを作成する"),
    MessageIcon::None, MessageButtons::YesNo, MessageAnswer::Yes, kCarryTitle};
const Message kStatementQuestion{QStringLiteral("決算報告書・次年度予算案を作成しますか？"),
                                 MessageIcon::None, MessageButtons::YesNo, MessageAnswer::Yes,
                                 QStringLiteral("カドレ")};

Message Completed(bool updated) {
    return {QStringLiteral("次年度繰越処理が完了しました\r\n"
                           "　本年度のファイルを保存...完了\r\n"
                           "　次年度繰越処理...完了\r\n") +
                (updated ? QStringLiteral("　次年度ファイルの繰越額を更新保存...完了")
                         : QStringLiteral("　次年度ファイルを作成保存...完了")),
            MessageIcon::None, MessageButtons::Ok, MessageAnswer::Ok, kCarryTitle};
}

Message Warning(const QString& text) {
    return {text, MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok, kMainWindowCaption};
}

class TestForms : public Forms {
public:
    void RunBusinessTypeForm(BusinessTypeForm&) override { ADD_FAILURE() << "no type form here"; }
    void RunFileNameForm(FileNameForm& form) override {
        ++nameFormsShown;
        EXPECT_EQ(form.mode(), FileNameForm::Mode::NextYear);
        EXPECT_FALSE(form.cancelEnabled());
        if (onName) onName(form);
    }
    std::function<void(FileNameForm&)> onName;
    int nameFormsShown = 0;
};

class FakeLauncher : public ProcessLauncher {
public:
    bool StartDetached(const QString& program, const QStringList& arguments,
                       const QString& workingFolder) override {
        started << program + u'|' + arguments.join(u' ') + u'|' + workingFolder;
        return true;
    }
    QStringList started;
};

// Accepts the proposed company name with another year.
std::function<void(FileNameForm&)> AcceptYear(int year) {
    return [year](FileNameForm& form) {
        form.yearIndex = year - FileNameForm::kFirstYear;
        EXPECT_TRUE(form.PressOk());
    };
}

class YearEndModel : public ::testing::Test {
protected:
    void SetUp() override {
        locations = test::LocationsIn(root.path(), root.filePath(QStringLiteral("program")));
        state.document().setLocations(locations);
        state.setForms(&forms);
    }

    QString DataPath(const QString& name) const {
        return QDir(locations.dataFolder).filePath(name);
    }
    void PutStatementProgram() {
        QFile program(QDir(locations.programFolder)
                          .filePath(CompanionProgramFileName(QStringLiteral("pruvdel"))));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    }

    // Writes a file of the business type with opening balances and rows.
    void WriteBooks(const QString& name, BusinessType type, const std::map<int, QString>& openings,
                    const QStringList& rows, const QString& link = {}) {
        Books books;
        books.businessType = type;
        for (const auto& [slot, opening] : openings) books.chart.accounts[slot].opening = opening;
        for (const QString& row : rows) books.journal.Append(row);
        books.nextYearFileName = link;
        ASSERT_TRUE(WriteAccountingFile(DataPath(name), books).ok);
    }
    // Opens a file from the file panel and shows the trial balance.
    void Open(const QString& name) {
        state.files().OpenFromFilePanel(name);
        ASSERT_EQ(state.document().fileName(), name);
        state.screens().SelectScreen(Screen::TrialBalance);
    }
    Books ReadBack(const QString& name) const {
        Books books;
        ReadOptions options;
        options.chartFolder = test::BinDir();
        EXPECT_TRUE(ReadAccountingFile(DataPath(name), books, options).ok) << name.toStdString();
        return books;
    }
    QStringList Lines(const QString& path) const {
        return DecodeCp932(test::ReadBytes(path)).split(QStringLiteral("\r\n"));
    }

    QTemporaryDir rootDir;
    QDir root{rootDir.path()};
    Locations locations;
    test::ScriptedDialogs dialogs;
    test::FixedDateSystem system{QDate(2025, 3, 31)};
    TestForms forms;
    FakeLauncher launcher;
    AppState state{dialogs, system, test::BinDir()};
    YearEnd yearEnd{state, launcher};
};

using CarryForward = YearEndModel;
using ChartConversion = YearEndModel;
using AccountEditing = YearEndModel;

}  // namespace

TEST_F(CarryForward, NextYearOpensWithTheBalancesShown) {
    struct Case {
        const char* what;
        BusinessType type;
        std::map<int, QString> openings;
        QStringList rows;
        QString periodEnd;  // set back on the trial-balance screen when not empty
        std::map<int, QString> expected;
    };
    const Case cases[] = {
        {"corporate",
         kCorporate,
         {{0, "300000"}, {85, "300000"}},
         {Row("2024/04/01", "500000", 0, 40), Row("2024/05/01", "380000", 61, 21)},
         {},
         {{0, "800000"}, {21, "380000"}, {85, "420000"}}},
        {"individual",
         kIndividual,
         {{0, "1000000"}, {39, "1000000"}},
         {Row("2024/04/01", "200000", 0, 40), Row("2024/04/02", "50000", 0, 38),
          Row("2024/04/03", "80000", 19, 0)},
         {},
         {{0, "1170000"}, {19, ""}, {38, ""}, {39, "1170000"}, {85, ""}}},
        {"loss year",
         kCorporate,
         {{0, "300000"}, {85, "300000"}},
         {Row("2024/04/01", "50000", 61, 0)},
         {},
         {{0, "250000"}, {85, "250000"}}},
        {"period end set back",
         kCorporate,
         {{0, "300000"}, {85, "300000"}},
         {Row("2024/04/01", "500000", 0, 40), Row("2024/12/01", "100000", 0, 40)},
         "2024/06/30",
         {{0, "800000"}, {85, "800000"}}},
    };
    // Company names stay as typed only when they are full-width.
    const QStringList companies{"甲社", "乙社", "丙社", "丁社"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const QString name = companies[qsizetype(i)] + QStringLiteral("2024");
        const QString next = companies[qsizetype(i)] + QStringLiteral("2025");
        WriteBooks(name, c.type, c.openings, c.rows);
        Open(name);
        if (!c.periodEnd.isEmpty()) {
            state.screens().SetPeriodEnd(c.periodEnd);
            state.screens().PeriodKey(std::nullopt, false);
        }
        dialogs.Expect(kNameNotice).Expect(Completed(false));
        forms.onName = AcceptYear(2025);
        yearEnd.CarryForward();

        EXPECT_EQ(state.document().fileName(), next);
        EXPECT_EQ(state.document().modifiedState(), kSaved);
        EXPECT_TRUE(state.books().journal.IsEmpty());
        const Books written = ReadBack(next);
        EXPECT_EQ(written.businessType, c.type);
        EXPECT_TRUE(written.journal.IsEmpty());
        EXPECT_EQ(written.nextYearFileName, "");
        for (const auto& [slot, opening] : c.expected)
            EXPECT_EQ(written.chart.accounts[slot].opening, opening) << slot;
        for (int slot = 40; slot <= 84; ++slot)
            EXPECT_EQ(written.chart.accounts[slot].opening, "") << slot;
        // The figures shown are the next year's.
        EXPECT_EQ(state.books().chart.accounts[0].balance, c.expected.at(0));
        EXPECT_EQ(ReadBack(name).journal.Count(), c.rows.size());
    }
}

// The asset register goes on to the next year with the year-end book value as the
// next year's opening value. A desk bought 2023/01/01 for 480,000 yen, straight line
// over 4 years (rate 0.250): 2023 took 120,000, so 2024 opens at 360,000, takes
// 480,000 x 0.250 = 120,000 and ends at 240,000.
TEST_F(CarryForward, TheAssetRegisterGoesOnWithTheYearEndBookValues) {
    const QString name = QStringLiteral("甲社2024");
    WriteBooks(name, kIndividual, {{0, "1000000"}, {39, "1000000"}},
               {Row("2024/04/01", "200000", 0, 40)});
    assets::AssetRegister register2024;
    register2024.year = 2024;
    assets::Asset desk;
    desk.id = 1;
    desk.name = QStringLiteral("机");
    desk.acquired = desk.inUse = QDate(2023, 1, 1);
    desk.cost = 480000;
    desk.method = assets::Method::StraightLine;
    desk.life = 4;
    desk.opening = 360000;
    register2024.assets.push_back(desk);
    ASSERT_TRUE(assets::WriteRegister(assets::RegisterPath(locations, name), register2024).ok);
    Open(name);
    dialogs.Expect(kNameNotice).Expect(Completed(false));
    forms.onName = AcceptYear(2025);
    yearEnd.CarryForward();

    const assets::RegisterRead next =
        assets::ReadRegister(assets::RegisterPath(locations, QStringLiteral("甲社2025")));
    ASSERT_EQ(next.read.state, KeptState::Whole) << next.read.Describe().toStdString();
    EXPECT_EQ(next.assets.year, 2025);
    ASSERT_EQ(next.assets.assets.size(), 1u);
    EXPECT_EQ(next.assets.assets[0].name, QStringLiteral("机"));
    EXPECT_EQ(next.assets.assets[0].opening, std::optional<std::int64_t>(240000));
}

TEST_F(CarryForward, CreatesThenUpdatesTheLinkedNextYearKeepingItsEntries) {
    const QString year2024 = QStringLiteral("山田商店2024");
    const QString year2025 = QStringLiteral("山田商店2025");
    WriteBooks(year2024, kCorporate, {{0, "100000"}, {85, "100000"}},
               {Row("2024/05/01", "50000", 0, 40)});
    Open(year2024);
    dialogs.Expect(kNameNotice).Expect(Completed(false));
    forms.onName = [](FileNameForm& form) {
        EXPECT_EQ(form.companyName, "山田商店");
        EXPECT_EQ(form.Year(), "2025");
        EXPECT_TRUE(form.PressOk());
    };
    yearEnd.CarryForward();
    ASSERT_EQ(state.document().fileName(), year2025);
    EXPECT_EQ(Lines(DataPath(year2024)).mid(Lines(DataPath(year2024)).size() - 5),
              (QStringList{year2025, "", "", "", ""}));

    // An entry of the new year, saved there.
    test::EditBooks(state,
                    [&](Books& books) { books.journal.Append(Row("2025/04/01", "3000", 63, 0)); });
    ASSERT_TRUE(state.files().Save());

    // A late entry of the closed year, then the carry-forward again: Yes updates.
    Open(year2024);
    test::EditBooks(state,
                    [&](Books& books) { books.journal.Append(Row("2024/06/01", "20000", 0, 40)); });
    test::SetModifiedState(state, kUnsaved);
    state.screens().SelectScreen(Screen::TrialBalance);
    dialogs.Expect(kNameNotice).Expect(kLinkQuestion, MessageAnswer::Yes).Expect(Completed(true));
    forms.onName = nullptr;
    yearEnd.CarryForward();
    EXPECT_EQ(forms.nameFormsShown, 1);
    EXPECT_EQ(state.document().fileName(), year2025);
    EXPECT_EQ(state.screens().periodEnd(), "2025/04/01");
    EXPECT_EQ(state.document().modifiedState(), kSaved);
    Books updated = ReadBack(year2025);
    ASSERT_EQ(updated.journal.Count(), 1);
    EXPECT_EQ(updated.journal.At(0), Row("2025/04/01", "3000", 63, 0));
    EXPECT_EQ(updated.chart.accounts[0].opening, "170000");
    EXPECT_EQ(updated.chart.accounts[85].opening, "170000");
    EXPECT_EQ(ReadBack(year2024).journal.Count(), 2);

    // No makes a new file: the linked name is refused, another year is taken, and
    // the old next year stays on disk unlinked and untouched.
    const QByteArray before = test::ReadBytes(DataPath(year2025));
    Open(year2024);
    dialogs.Expect(kNameNotice)
        .Expect(kLinkQuestion, MessageAnswer::No)
        .Expect(
            {year2025 + QStringLiteral(" は既に存在しています\r\n他のファイル名に変更して下さい"),
             MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, kFormCaption})
        .Expect(Completed(false));
    forms.onName = [](FileNameForm& form) {
        EXPECT_FALSE(form.PressOk());
        AcceptYear(2026)(form);
    };
    yearEnd.CarryForward();
    EXPECT_EQ(state.document().fileName(), "山田商店2026");
    EXPECT_EQ(test::ReadBytes(DataPath(year2025)), before);
    EXPECT_EQ(ReadBack(year2024).nextYearFileName, "山田商店2026");
}

// A repeated carry-forward after changes in both years changes in the next year's
// files only what the closed year decides: the opening balances, the opening book
// values of the closed year's assets and the assets it sold or scrapped. The next
// year's own choices and assets stay, and the asset both years changed is named.
//
// 2026, an individual: 1,000,000 in cash and capital, 200,000 of sales, so 2027
// opens at 1,200,000; a late sale of 50,000 makes it 1,250,000. Straight line: the
// car 3,000,000 over 6 years (0.167) takes 501,000 a year; its opening value of
// 2026 was entered as 2,500,000 and is corrected to 2,499,000, so 2027 opens at
// 1,999,000 and then at 1,998,000. The copier is scrapped in 2026. A computer of
// 240,000 over 4 years (0.250) bought 2026/12/01 takes one month, 5,000: 235,000.
TEST_F(CarryForward, AnUpdateKeepsTheNextYearsOwnAssetsAndSettings) {
    using namespace assets;
    const QString year2026 = QStringLiteral("山田商店2026");
    const QString year2027 = QStringLiteral("山田商店2027");
    const QString registerPath2027 = RegisterPath(locations, year2027);
    const QString returnPath2027 = taxreturn::TaxReturnSettingsPath(locations, year2027);
    const QString statementsPath2027 = statements::StatementsSettingsPath(locations, year2027);
    WriteBooks(year2026, kIndividual, {{0, "1000000"}, {39, "1000000"}},
               {Row("2026/04/01", "200000", 0, 40)});
    AssetRegister register2026;
    register2026.year = 2026;
    Asset car;
    car.id = 1;
    car.name = QStringLiteral("乗用車");
    car.acquired = car.inUse = QDate(2025, 1, 1);
    car.cost = 3000000;
    car.life = 6;
    car.businessPercent = 60;
    car.opening = 2500000;
    Asset copier;
    copier.id = 2;
    copier.name = QStringLiteral("複合機");
    copier.acquired = copier.inUse = QDate(2024, 1, 1);
    copier.cost = 600000;
    copier.life = 5;
    copier.opening = 360000;
    register2026.assets = {car, copier};
    ASSERT_TRUE(WriteRegister(RegisterPath(locations, year2026), register2026).ok);
    taxreturn::TaxReturnSettings return2026;
    return2026.method = taxreturn::TaxReturnMethod::Simplified;
    return2026.businessClass = 3;
    return2026.periodFrom = QDate(2026, 1, 1);
    return2026.periodTo = QDate(2026, 12, 31);
    ASSERT_TRUE(taxreturn::WriteTaxReturnSettings(
                    taxreturn::TaxReturnSettingsPath(locations, year2026), return2026)
                    .ok);
    statements::StatementsSettings statements2026;
    statements2026.company = QStringLiteral("山田商店");
    ASSERT_TRUE(statements::WriteStatementsSettings(
                    statements::StatementsSettingsPath(locations, year2026), statements2026)
                    .ok);

    Open(year2026);
    dialogs.Expect(kNameNotice).Expect(Completed(false));
    forms.onName = AcceptYear(2027);
    yearEnd.CarryForward();
    ASSERT_EQ(state.document().fileName(), year2027);
    RegisterRead read = ReadRegister(registerPath2027);
    ASSERT_EQ(read.assets.assets.size(), 2u);
    EXPECT_EQ(read.assets.assets[0].opening, 1999000);

    // 2027: an entry; the car's share up to 70 % and a shelf of 2025 entered under
    // the next free id there, 3; the 3割特例 chosen with an interim payment; the
    // statements' company renamed.
    test::EditBooks(state,
                    [&](Books& books) { books.journal.Append(Row("2027/02/01", "3000", 63, 0)); });
    ASSERT_TRUE(state.files().Save());
    AssetRegister register2027 = read.assets;
    register2027.assets[0].businessPercent = 70;
    Asset shelf;
    shelf.id = 3;
    shelf.name = QStringLiteral("本棚");
    shelf.acquired = shelf.inUse = QDate(2025, 6, 1);
    shelf.cost = 250000;
    shelf.life = 8;
    shelf.opening = 203000;
    register2027.assets.push_back(shelf);
    ASSERT_TRUE(WriteRegister(registerPath2027, register2027).ok);
    taxreturn::TaxReturnSettings return2027 =
        taxreturn::ReadTaxReturnSettings(returnPath2027).settings;
    EXPECT_EQ(return2027.method, taxreturn::TaxReturnMethod::Simplified);
    return2027.method = taxreturn::TaxReturnMethod::Special30;
    return2027.interimNational = 10000;
    ASSERT_TRUE(taxreturn::WriteTaxReturnSettings(returnPath2027, return2027).ok);
    statements::StatementsSettings statements2027 =
        statements::ReadStatementsSettings(statementsPath2027).settings;
    statements2027.company = QStringLiteral("山田商店（屋号変更）");
    ASSERT_TRUE(statements::WriteStatementsSettings(statementsPath2027, statements2027).ok);
    const QByteArray returnBytes = test::ReadBytes(returnPath2027);
    const QByteArray statementsBytes = test::ReadBytes(statementsPath2027);

    // 2026: the car's opening value corrected, the copier scrapped, a computer
    // entered under the next free id there, also 3; a late sale posted.
    register2026.assets[0].opening = 2499000;
    register2026.assets[1].disposal = Disposal{QDate(2026, 11, 30), 0};
    Asset computer;
    computer.id = 3;
    computer.name = QStringLiteral("パソコン");
    computer.acquired = computer.inUse = QDate(2026, 12, 1);
    computer.cost = 240000;
    computer.life = 4;
    register2026.assets.push_back(computer);
    ASSERT_TRUE(WriteRegister(RegisterPath(locations, year2026), register2026).ok);
    Open(year2026);
    test::EditBooks(state,
                    [&](Books& books) { books.journal.Append(Row("2026/06/01", "50000", 0, 40)); });
    test::SetModifiedState(state, kUnsaved);
    state.screens().SelectScreen(Screen::TrialBalance);
    Message done = Completed(true);
    done.text += QStringLiteral(
        "\r\n次年度の固定資産台帳で本年度と内容の異なる資産は、期首帳簿価額だけを更新しました: "
        "乗用車"
        "\r\n本年度に売却・除却または償却を終えた資産を次年度の固定資産台帳から除きました: 複合機");
    dialogs.Expect(kNameNotice).Expect(kLinkQuestion, MessageAnswer::Yes).Expect(done);
    yearEnd.CarryForward();
    ASSERT_EQ(state.document().fileName(), year2027);

    const Books updated = ReadBack(year2027);
    ASSERT_EQ(updated.journal.Count(), 1);
    EXPECT_EQ(updated.journal.At(0), Row("2027/02/01", "3000", 63, 0));
    EXPECT_EQ(updated.chart.accounts[0].opening, "1250000");
    EXPECT_EQ(updated.chart.accounts[39].opening, "1250000");
    // The car at 70 % from 1,998,000, the shelf as entered, the copier gone and the
    // computer added under the free id 4.
    AssetRegister expected = register2027;
    expected.assets[0].opening = 1998000;
    expected.assets.erase(expected.assets.begin() + 1);
    computer.id = 4;
    computer.opening = 235000;
    expected.assets.push_back(computer);
    EXPECT_EQ(QString::fromUtf8(test::ReadBytes(registerPath2027)).toStdString(),
              QString::fromUtf8(FormatRegister(expected)).toStdString());
    EXPECT_EQ(test::ReadBytes(returnPath2027), returnBytes);
    EXPECT_EQ(test::ReadBytes(statementsPath2027), statementsBytes);
}

// A companion file that cannot be carried is told, and the completion message
// names it as failed instead of passing the carry-forward off as complete.
TEST_F(CarryForward, AnUpdateThatCannotCarryTheReturnSettingsSaysSo) {
    const QString year2026 = QStringLiteral("山田商店2026");
    const QString year2027 = QStringLiteral("山田商店2027");
    WriteBooks(year2026, kIndividual, {{0, "1000000"}, {39, "1000000"}},
               {Row("2026/04/01", "200000", 0, 40)});
    WriteBooks(year2027, kIndividual, {}, {});
    taxreturn::TaxReturnSettings return2026;
    return2026.method = taxreturn::TaxReturnMethod::Simplified;
    return2026.businessClass = 3;
    ASSERT_TRUE(taxreturn::WriteTaxReturnSettings(
                    taxreturn::TaxReturnSettingsPath(locations, year2026), return2026)
                    .ok);
    const QString returnPath2027 = taxreturn::TaxReturnSettingsPath(locations, year2027);
    ASSERT_TRUE(taxreturn::WriteTaxReturnSettings(returnPath2027, {}).ok);
    const QByteArray damaged = test::ReadBytes(returnPath2027) + "class=9\n";
    {
        QFile file(returnPath2027);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(damaged), damaged.size());
    }
    WriteBooks(year2026, kIndividual, {{0, "1000000"}, {39, "1000000"}},
               {Row("2026/04/01", "200000", 0, 40)}, year2027);

    Open(year2026);
    const Message warning{
        QDir::toNativeSeparators(returnPath2027) +
            QStringLiteral(" に消費税申告の計算の設定を引き継げませんでした\r\n"
                           "次年度の設定の一部を読み取れないため、書き換えませんでした\r\n"
                           "消費税申告の設定 ") +
            QDir::toNativeSeparators(returnPath2027) +
            QStringLiteral(" の 1 行を読み取れませんでした\r\n6 行目「class=9」"),
        MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok, kCarryTitle};
    const Message done{
        QStringLiteral("次年度繰越処理を終えましたが、引き継げなかったものがあります\r\n"
                       "　本年度のファイルを保存...完了\r\n"
                       "　次年度繰越処理...完了\r\n"
                       "　次年度ファイルの繰越額を更新保存...完了\r\n"
                       "　消費税申告の計算の設定の引き継ぎ...失敗"),
        MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok, kCarryTitle};
    dialogs.Expect(kNameNotice)
        .Expect(kLinkQuestion, MessageAnswer::Yes)
        .Expect(warning)
        .Expect(done);
    yearEnd.CarryForward();
    EXPECT_EQ(state.document().fileName(), year2027);
    EXPECT_EQ(ReadBack(year2027).chart.accounts[0].opening, "1200000");
    EXPECT_EQ(test::ReadBytes(returnPath2027), damaged);
}

TEST_F(CarryForward, UntitledIsSavedUnderThePaddedNameWithoutStatementQuestion) {
    const QString untitled = QStringLiteral("無題");
    WriteBooks(untitled, kCorporate, {}, {Row("2024/05/01", "50000", 0, 40)});
    PutStatementProgram();
    Open(untitled);
    const QByteArray before = test::ReadBytes(DataPath(untitled));
    dialogs.Expect(kNameNotice).Expect(Completed(false));
    forms.onName = [](FileNameForm& form) {
        EXPECT_EQ(form.companyName, "無題");
        form.companyName = QStringLiteral("新会社");
        EXPECT_TRUE(form.PressOk());
    };
    yearEnd.CarryForward();
    EXPECT_EQ(state.document().fileName(), "新会社2025");
    EXPECT_EQ(test::ReadBytes(DataPath(untitled)), before);
    const Books closed = ReadBack(untitled + QString(4, QChar(0x3000)));
    EXPECT_EQ(closed.journal.Count(), 1);
    EXPECT_EQ(closed.nextYearFileName, "新会社2025");
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(CarryForward, StatementProgramGetsTheHandoffFile) {
    const QString name = QStringLiteral("会社2024");
    WriteBooks(name, kCorporate, {{0, "300000"}, {85, "300000"}},
               {Row("2024/04/01", "500000", 0, 40)});
    PutStatementProgram();
    const QString handoff = QDir(locations.settingsFolder).filePath("pruvdel.ini");

    Open(name);
    dialogs.Expect(kNameNotice)
        .Expect(Completed(false))
        .Expect(kStatementQuestion, MessageAnswer::No);
    forms.onName = AcceptYear(2025);
    yearEnd.CarryForward();
    EXPECT_FALSE(QFile::exists(handoff));
    EXPECT_TRUE(launcher.started.isEmpty());

    Open(name);
    dialogs.Expect(kNameNotice)
        .Expect(kLinkQuestion, MessageAnswer::Yes)
        .Expect(Completed(true))
        .Expect(kStatementQuestion, MessageAnswer::Yes);
    yearEnd.CarryForward();
    const QStringList lines = Lines(handoff);
    ASSERT_EQ(lines.size(), 205);  // 204 lines, each ending in CR LF
    EXPECT_EQ(lines[1], name);
    EXPECT_EQ(lines[2 + 2 * 40], "売上高１");
    EXPECT_EQ(lines[3 + 2 * 40], "500000");  // the closed year's balance
    EXPECT_EQ(lines[204], "");
    const QString program =
        QDir(locations.programFolder).filePath(CompanionProgramFileName("pruvdel"));
    EXPECT_EQ(launcher.started,
              QStringList{program + QStringLiteral("|zsapp|") + locations.programFolder});
}

// Without the companion program, message 15 opens this program's statements of the
// closed year (its books and its name, not the next year's); with the program the
// hand-off is written and the program started as it always was.
TEST_F(CarryForward, WithoutTheStatementProgramTheClosedYearsStatementsOpen) {
    const QString name = QStringLiteral("会社2024");
    WriteBooks(name, kCorporate, {{0, "300000"}, {85, "300000"}},
               {Row("2024/04/01", "500000", 0, 40), Row("2024/05/01", "20000", 61, 0)});
    struct Opened {
        QString fileName;
        int rows = 0;
        QString sales;
        QString shownFile;  // the file the main window holds meanwhile
        bool busy = true;
    };
    std::vector<Opened> opened;
    yearEnd.setStatementsOpener([&](const Books& books, const QString& fileName) {
        opened.push_back({fileName, int(books.journal.Count()), books.chart.accounts[40].balance,
                          state.document().fileName(), yearEnd.busy()});
    });
    const QString handoff = QDir(locations.settingsFolder).filePath("pruvdel.ini");

    Open(name);
    dialogs.Expect(kNameNotice)
        .Expect(Completed(false))
        .Expect(kStatementQuestion, MessageAnswer::No);
    forms.onName = AcceptYear(2025);
    yearEnd.CarryForward();
    EXPECT_TRUE(opened.empty());

    Open(name);
    dialogs.Expect(kNameNotice)
        .Expect(kLinkQuestion, MessageAnswer::Yes)
        .Expect(Completed(true))
        .Expect(kStatementQuestion, MessageAnswer::Yes);
    yearEnd.CarryForward();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].fileName, name);
    EXPECT_EQ(opened[0].rows, 2);
    EXPECT_EQ(opened[0].sales, "500000");
    EXPECT_EQ(opened[0].shownFile, QStringLiteral("会社2025"));
    EXPECT_FALSE(opened[0].busy);
    EXPECT_EQ(state.document().fileName(), QStringLiteral("会社2025"));
    EXPECT_EQ(state.books().journal.Count(), 0);
    EXPECT_FALSE(QFile::exists(handoff));
    EXPECT_TRUE(launcher.started.isEmpty());

    // With the program there, it gets the hand-off and the window stays shut.
    PutStatementProgram();
    Open(name);
    dialogs.Expect(kNameNotice)
        .Expect(kLinkQuestion, MessageAnswer::Yes)
        .Expect(Completed(true))
        .Expect(kStatementQuestion, MessageAnswer::Yes);
    yearEnd.CarryForward();
    EXPECT_EQ(opened.size(), 1u);
    const QStringList lines = Lines(handoff);
    ASSERT_EQ(lines.size(), 205);
    EXPECT_EQ(lines[1], name);
    EXPECT_EQ(lines[3 + 2 * 40], "500000");
    EXPECT_EQ(launcher.started.size(), 1);
}

TEST_F(CarryForward, ClosingTheNameDialogWritesNothing) {
    const QString untitled = QStringLiteral("無題");
    WriteBooks(untitled, kCorporate, {{0, "5"}}, {Row("2024/05/01", "50000", 0, 40)});
    Open(untitled);
    test::EditBooks(state,
                    [&](Books& books) { books.journal.Append(Row("2024/05/02", "1", 0, 40)); });
    test::SetModifiedState(state, kUnsaved);
    const QByteArray before = test::ReadBytes(DataPath(untitled));
    QList<bool> busy;
    yearEnd.setBusyHandler([&busy](bool on) { busy << on; });

    dialogs.Expect(kNameNotice);
    forms.onName = [](FileNameForm& form) {
        EXPECT_FALSE(form.PressCancel());  // Cancel does nothing in this mode
        form.Close();
    };
    yearEnd.CarryForward();
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    EXPECT_EQ(state.document().fileName(), untitled);  // not padded
    EXPECT_EQ(state.books().journal.Count(), 2);
    EXPECT_EQ(state.books().chart.accounts[0].opening, "5");
    EXPECT_EQ(state.books().nextYearFileName, "");
    EXPECT_EQ(state.document().modifiedState(), kUnsaved);
    EXPECT_EQ(QDir(locations.dataFolder).entryList(QDir::Files), QStringList{untitled});
    EXPECT_EQ(test::ReadBytes(DataPath(untitled)), before);
}

TEST_F(CarryForward, ThisYearsOwnFileIsNeverTheNextYear) {
    // The current file deleted from disk still may not be chosen, and a link that
    // names the file itself is no next year to update.
    struct Case {
        const char* what;
        bool deleteCurrent;
        bool linkToSelf;
    };
    for (const Case& c : {Case{"deleted", true, false}, Case{"self link", false, true}}) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("会社2025");
        WriteBooks(name, kCorporate, {}, {Row("2025/05/01", "50000", 0, 40)},
                   c.linkToSelf ? name : QString());
        Open(name);
        if (c.deleteCurrent) {
            ASSERT_TRUE(QFile::remove(DataPath(name)));
        }
        dialogs.Expect(kNameNotice)
            .Expect(
                {name + QStringLiteral(" は既に存在しています\r\n他のファイル名に変更して下さい"),
                 MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, kFormCaption});
        dialogs.Expect(Completed(false));
        forms.onName = [](FileNameForm& form) {
            EXPECT_FALSE(form.PressOk());  // 会社2025, proposed for today's year
            AcceptYear(2026)(form);
        };
        yearEnd.CarryForward();
        EXPECT_EQ(state.document().fileName(), "会社2026");
        const Books closed = ReadBack(name);
        EXPECT_EQ(closed.journal.Count(), 1);
        EXPECT_EQ(closed.nextYearFileName, "会社2026");
        ASSERT_TRUE(QFile::remove(DataPath("会社2026")));
    }
}

TEST_F(CarryForward, FailedSaveOfThisYearStopsWithTheBooksKept) {
    const QString name = QStringLiteral("会社2024");
    WriteBooks(name, kCorporate, {{0, "5"}}, {Row("2024/05/01", "50000", 0, 40)});
    Open(name);
    // The data folder replaced by a plain file: nothing can be written into it.
    ASSERT_TRUE(QDir(locations.dataFolder).removeRecursively());
    QFile blocker(locations.dataFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    dialogs.Expect(kNameNotice)
        .ExpectStartingWith({name + QStringLiteral(" を保存できませんでした\r\n"),
                             MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok,
                             kMainWindowCaption});
    forms.onName = AcceptYear(2025);
    yearEnd.CarryForward();
    EXPECT_EQ(state.document().fileName(), name);
    EXPECT_EQ(state.books().journal.Count(), 1);
    EXPECT_EQ(state.books().chart.accounts[0].opening, "5");
    EXPECT_EQ(state.books().nextYearFileName, "");
    EXPECT_FALSE(yearEnd.busy());
}

TEST_F(CarryForward, UnreadableNextYearIsNotOverwritten) {
    const QString name = QStringLiteral("会社2024");
    const QString next = QStringLiteral("会社2025");
    WriteBooks(name, kCorporate, {}, {Row("2024/05/01", "50000", 0, 40)}, next);
    QFile damaged(DataPath(next));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("Ver800\r\nonly a few lines\r\n");
    damaged.close();
    const QByteArray before = test::ReadBytes(DataPath(next));

    Open(name);
    dialogs.Expect(kNameNotice)
        .Expect(kLinkQuestion, MessageAnswer::Yes)
        .ExpectStartingWith(Warning(QStringLiteral(
            "データファイルが破損しています\r\n破損したファイルは次の場所に残してあります")));
    yearEnd.CarryForward();
    EXPECT_EQ(test::ReadBytes(DataPath(next)), before);
    EXPECT_EQ(ReadBack(name).nextYearFileName, next);
}

TEST_F(CarryForward, ButtonAsksFirstAndCancelChangesNothing) {
    const QString name = QStringLiteral("会社2024");
    WriteBooks(name, kCorporate, {}, {Row("2024/05/01", "50000", 0, 40)});
    Open(name);
    const Message confirm{
        QStringLiteral("次年度繰越処理を行いますか？\r\n"
                       " 本年度（現在vuファイル）を保存し、次年度ファイルを作成または更新します"),
        MessageIcon::Question, MessageButtons::OkCancel, MessageAnswer::Ok, kCarryTitle};
    dialogs.Expect(confirm, MessageAnswer::Cancel);
    yearEnd.CarryForwardCommand();
    EXPECT_EQ(state.document().fileName(), name);
    EXPECT_EQ(forms.nameFormsShown, 0);

    dialogs.Expect(confirm, MessageAnswer::Ok).Expect(kNameNotice).Expect(Completed(false));
    forms.onName = AcceptYear(2025);
    yearEnd.CarryForwardCommand();
    EXPECT_EQ(state.document().fileName(), "会社2025");
}

// --- conversion ------------------------------------------------------------------------

TEST_F(ChartConversion, RefusalsLeaveTheBooksAsTheyWere) {
    const Message corporateQuestion{QStringLiteral("現在：法人用　です\r\n個人用に変換しますか?"),
                                    MessageIcon::None, MessageButtons::YesNo, MessageAnswer::No,
                                    kMainWindowCaption};
    const Message opening85 = Warning(
        QStringLiteral("勘定科目No85前期繰越損益の前期繰越額が設定されているため変換できません\r\n"
                       "前期繰越を0に設定し直してから変換を実行して下さい"));
    const Message postings = Warning(
        QStringLiteral("勘定科目No82～85への記帳があるため変換できません\r\n"
                       "仕訳日記帳で他の勘定科目へ振り替えし直してから変換を実行して下さい"));
    struct Case {
        const char* what;
        BusinessType type;
        std::map<int, QString> openings;
        QStringList rows;
        QList<std::pair<Message, MessageAnswer>> boxes;
    };
    const Case cases[] = {
        {"non-profit",
         kNonProfit,
         {},
         {},
         {{Warning(QStringLiteral("その他（非営利）用のファイルは他の事業種類へ変換できません")),
           MessageAnswer::Ok}}},
        {"answered No", kCorporate, {}, {}, {{corporateQuestion, MessageAnswer::No}}},
        {"slot 85 opening, empty journal",
         kCorporate,
         {{85, "100"}},
         {},
         {{corporateQuestion, MessageAnswer::Yes}, {opening85, MessageAnswer::Ok}}},
        {"credit to 84",
         kCorporate,
         {},
         {Row("2024/05/01", "10", 0, 40), Row("2024/05/02", "10", 0, 84)},
         {{corporateQuestion, MessageAnswer::Yes}, {postings, MessageAnswer::Ok}}},
        {"debit to 82",
         kCorporate,
         {},
         {Row("2024/05/01", "10", 82, 0)},
         {{corporateQuestion, MessageAnswer::Yes}, {postings, MessageAnswer::Ok}}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("変換%1").arg(i);
        WriteBooks(name, c.type, c.openings, c.rows);
        Open(name);
        const QString name35 = state.books().chart.accounts[35].name;
        for (const auto& [message, answer] : c.boxes) dialogs.Expect(message, answer);
        EXPECT_TRUE(yearEnd.KeyDown(191, 3));
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(state.books().businessType, c.type);
        EXPECT_EQ(state.books().chart.accounts[35].name, name35);
        EXPECT_EQ(state.document().modifiedState(), kSaved);
    }
}

TEST_F(ChartConversion, ConvertsBothWaysOnlyOnTheTrialBalanceScreen) {
    const QString name = QStringLiteral("会社2024");
    WriteBooks(name, kCorporate, {{0, "700"}}, {Row("2024/05/01", "1000", 0, 40)});
    Open(name);
    const Message done = Warning(
        QStringLiteral("変換は完了しましたが、一部の勘定科目の設定が変更、移動しています\r\n"
                       "仕訳日記帳で手動で修正記帳を行って下さい\r\n"
                       "例）資本金⇔元入金　特別損失⇔専従者給与　など"));

    state.screens().SelectScreen(Screen::Journal);
    EXPECT_FALSE(yearEnd.KeyDown(191, 3));
    state.screens().SelectScreen(Screen::TrialBalance);
    EXPECT_FALSE(yearEnd.KeyDown(191, 2));

    dialogs
        .Expect({QStringLiteral("現在：法人用　です\r\n個人用に変換しますか?"), MessageIcon::None,
                 MessageButtons::YesNo, MessageAnswer::No, kMainWindowCaption},
                MessageAnswer::Yes)
        .Expect(done);
    EXPECT_TRUE(yearEnd.KeyDown(191, 3));
    const Books& books = state.books();
    EXPECT_EQ(books.businessType, kIndividual);
    EXPECT_EQ(books.chart.accounts[39].name, "元入金");
    for (const AccountSlot& slot : books.chart.accounts) EXPECT_EQ(slot.opening, "");
    EXPECT_EQ(books.chart.accounts[0].balance, "1000");  // recomputed without the opening
    EXPECT_EQ(state.entryPanel().accountLists().items.size(), 82);  // nothing to post to 82-85
    EXPECT_EQ(state.document().modifiedState(), kUnsaved);
    ASSERT_TRUE(state.files().Save());
    EXPECT_EQ(Lines(DataPath(name)).first(), "Ver801");

    // Back to corporate without any check, postings to the owner's accounts included.
    test::EditBooks(state,
                    [&](Books& books) { books.journal.Append(Row("2024/06/01", "5", 19, 38)); });
    test::EditBooks(state,
                    [&](Books& books) { books.journal.Append(Row("2024/06/02", "5", 0, 39)); });
    dialogs
        .Expect({QStringLiteral("現在：個人用　です\r\n法人用に変換しますか?"), MessageIcon::None,
                 MessageButtons::YesNo, MessageAnswer::No, kMainWindowCaption},
                MessageAnswer::Yes)
        .Expect(done);
    yearEnd.ConvertBusinessType();
    EXPECT_EQ(books.businessType, kCorporate);
    EXPECT_EQ(books.chart.accounts[35].name, "資本金");
    EXPECT_EQ(state.entryPanel().accountLists().items.size(), 86);
    EXPECT_EQ(books.journal.Count(), 3);
}

TEST_F(ChartConversion, MissingChartFileChangesNothing) {
    QTemporaryDir charts;
    ASSERT_TRUE(QFile::copy(QDir(test::BinDir()).filePath("kamo000.dat"),
                            QDir(charts.path()).filePath("kamo000.dat")));
    AppState other(dialogs, system, charts.path());
    YearEnd otherYearEnd(other, launcher);
    other.screens().SelectScreen(Screen::TrialBalance);
    dialogs
        .Expect({QStringLiteral("現在：法人用　です\r\n個人用に変換しますか?"), MessageIcon::None,
                 MessageButtons::YesNo, MessageAnswer::No, kMainWindowCaption},
                MessageAnswer::Yes)
        .ExpectStartingWith({QStringLiteral("勘定科目定義ファイル"), MessageIcon::Critical,
                             MessageButtons::Ok, MessageAnswer::Ok, kMainWindowCaption});
    otherYearEnd.ConvertBusinessType();
    EXPECT_EQ(other.books().businessType, kCorporate);
    EXPECT_EQ(other.books().chart.accounts[35].name, "資本金");
}

// --- account names and opening balances -------------------------------------------------

TEST_F(AccountEditing, RenameRefusalsPerBusinessType) {
    enum class Expect { Refused, Asked, Nothing };
    struct Case {
        BusinessType type;
        int slot;
        Expect expect;
    };
    const Case cases[] = {
        {kCorporate, 85, Expect::Refused},  {kCorporate, 79, Expect::Refused},
        {kCorporate, 19, Expect::Asked},    {kCorporate, 38, Expect::Asked},
        {kCorporate, 39, Expect::Asked},    {kIndividual, 79, Expect::Refused},
        {kIndividual, 19, Expect::Refused}, {kIndividual, 38, Expect::Refused},
        {kIndividual, 39, Expect::Refused}, {kIndividual, 85, Expect::Nothing},  // hidden
        {kNonProfit, 85, Expect::Refused},  {kNonProfit, 79, Expect::Refused},
        {kNonProfit, 19, Expect::Asked},    {kNonProfit, 39, Expect::Asked},
    };
    for (BusinessType type : {kCorporate, kIndividual, kNonProfit})
        WriteBooks(QStringLiteral("種類%1").arg(type), type, {}, {});
    BusinessType opened = kNoBusinessType;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.slot);
        if (opened != c.type) Open(QStringLiteral("種類%1").arg(c.type));
        opened = c.type;
        const AccountSlot& slot = state.books().chart.accounts[c.slot];
        const QString name = slot.name;
        if (c.expect == Expect::Refused)
            dialogs.Expect(Warning(slot.number + name + QStringLiteral(" の名称は変更できません")));
        if (c.expect == Expect::Asked)
            dialogs.ExpectInput(
                QStringLiteral("勘定科目No.") + slot.number + name +
                    QStringLiteral(" の名称を変更します（最大７文字）\r\n"
                                   "※勘定科目名称を消去するにはスペース1文字を入力して\r\n"
                                   "　[OK]を押して下さい"),
                QStringLiteral("勘定科目名称変更"), name, QString());
        yearEnd.RenameAccount(c.slot);
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(slot.name, name);
        EXPECT_EQ(state.document().modifiedState(), kSaved);
    }
}

TEST_F(AccountEditing, RenameResetsTheListsAndMarksTheBooksChanged) {
    WriteBooks(QStringLiteral("会社2024"), kCorporate, {}, {Row("2024/05/01", "1000", 66, 0)});
    Open(QStringLiteral("会社2024"));
    struct Case {
        QString answer;
        QString name;
    };
    const Case cases[] = {
        {QStringLiteral("広告宣伝費（販促）"), QStringLiteral("広告宣伝費（販")},
        {QStringLiteral(" "), QString()},  // erased, and saved like any rename
    };
    for (const Case& c : cases) {
        state.entryPanel().SelectDebitItem(5);
        state.entryPanel().SelectCreditItem(45);
        test::SetModifiedState(state, kSaved);
        const QString current = state.books().chart.accounts[66].name;
        dialogs.ExpectInput(
            QStringLiteral("勘定科目No.66") + current +
                QStringLiteral(" の名称を変更します（最大７文字）\r\n"
                               "※勘定科目名称を消去するにはスペース1文字を入力して\r\n"
                               "　[OK]を押して下さい"),
            QStringLiteral("勘定科目名称変更"), current, c.answer);
        yearEnd.RenameAccount(66);
        EXPECT_EQ(state.books().chart.accounts[66].name, c.name);
        EXPECT_EQ(state.entryPanel().accountLists().items[66], AccountItemText(66, c.name));
        EXPECT_EQ(state.entryPanel().accountLists().debitSelected, 0);
        EXPECT_EQ(state.entryPanel().accountLists().creditSelected, 40);
        EXPECT_EQ(state.document().modifiedState(), kUnsaved);
        EXPECT_EQ(state.books().chart.accounts[66].balance, "1000");
    }
}

TEST_F(AccountEditing, OpeningBalanceAnswers) {
    WriteBooks(QStringLiteral("会社2024"), kCorporate, {{0, "7"}},
               {Row("2024/05/01", "1000", 0, 40)});
    Open(QStringLiteral("会社2024"));
    struct Case {
        QString answer;
        QString opening;  // the text kept; the balance is this plus the 1000 posted
        const char* balance;
    };
    const Case cases[] = {
        {QStringLiteral("１，５００"), "1500", "2500"},
        {QStringLiteral("-300"), "-300", "700"},
        {QStringLiteral("abc"), "0", "1000"},
        {QStringLiteral("12345678901"), "1234567890", "1234568890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        state.entryPanel().SelectDebitItem(5);
        state.entryPanel().SelectCreditItem(45);
        test::SetModifiedState(state, kSaved);
        const QString current = state.books().chart.accounts[0].opening;
        dialogs.ExpectInput(QStringLiteral("勘定科目No.00現金 の前期繰越額を変更します"),
                            QStringLiteral("前期繰越額変更"), current, c.answer);
        yearEnd.EditOpeningBalance(0);
        EXPECT_EQ(state.books().chart.accounts[0].opening, c.opening);
        EXPECT_EQ(state.books().chart.accounts[0].balance, c.balance);
        EXPECT_EQ(state.books().chart.groups[0].balance, c.balance);
        EXPECT_EQ(state.entryPanel().accountLists().debitSelected, 0);
        EXPECT_EQ(state.entryPanel().accountLists().creditSelected, 40);
        EXPECT_EQ(state.document().modifiedState(), kUnsaved);
    }

    // Cancel changes nothing.
    test::SetModifiedState(state, kSaved);
    dialogs.ExpectInput(QStringLiteral("勘定科目No.00現金 の前期繰越額を変更します"),
                        QStringLiteral("前期繰越額変更"), QStringLiteral("1234567890"), QString());
    yearEnd.EditOpeningBalance(0);
    EXPECT_EQ(state.books().chart.accounts[0].opening, "1234567890");
    EXPECT_EQ(state.document().modifiedState(), kSaved);
}
