#include "storage/accounting_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

#include "books/account_lists.h"
#include "books/chart_definition.h"
#include "books/journal_row.h"
#include "platform/cp932.h"
#include "platform/line_reader.h"
#include "storage/accounting_file_writer.h"
#include "storage/file_markers.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

ReadOptions Options() {
    ReadOptions options;
    options.chartFolder = test::BinDir();
    return options;
}

ReadResult ReadBytes(QByteArray bytes, Books& books, ReadOptions options = Options()) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadAccountingFile(buffer, books, options);
}

// A current-layout file as text lines; joined with CR LF and encoded.
QByteArray Encode(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += EncodeCp932(line) + "\r\n";
    return bytes;
}

QStringList CurrentHeader(const QString& version = QStringLiteral("Ver800")) {
    QStringList lines{version};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        lines << QStringLiteral("科目%1").arg(slot)
              << (slot == 1 ? QStringLiteral("1500") : QString());
    }
    return lines;
}

QString SampleRow(const char* date, int amount, const QString& tax = {}) {
    return journal_row::Build({QDate::fromString(QString::fromLatin1(date), u"yyyy/MM/dd"),
                               QString::number(amount), AccountItemText(0, u"現金"),
                               QStringLiteral("売上"), AccountItemText(40, u"売上高１"), tax});
}

Books SampleBooks() {
    Books books;
    books.businessType = kIndividual;
    books.chart.accounts[1].opening = QStringLiteral("1500");
    books.chart.accounts[60].name = QStringLiteral("給料手当　　’");
    books.journal.Append(SampleRow("2024/04/01", 1000, QStringLiteral("課売10")));
    books.journal.Append(SampleRow("2024/04/02", -20));
    books.journal.Append(SampleRow("2024/04/02", 5, QStringLiteral("非売")));
    books.taxCategoriesOn = true;
    books.templateNames = QStringList{QStringLiteral("家賃"), QStringLiteral("空")};
    books.templateTexts =
        QStringList{QStringLiteral("2024/04/25,61,地代家賃,家賃,80000"), QString()};
    books.nextYearFileName = QStringLiteral("会社A2025");
    return books;
}

}  // namespace

TEST(AccountingFileWrite, WritesTheCurrentLayoutLineByLine) {
    Books books;
    const QByteArray bytes = AccountingFileBytes(books);
    const QStringList lines = DecodeCp932(bytes).split(QStringLiteral("\r\n"));
    // 182 lines, each ended by CR LF, so splitting leaves one empty piece at the end.
    ASSERT_EQ(lines.size(), 183);
    EXPECT_EQ(lines[0], QStringLiteral("Ver800"));
    EXPECT_EQ(lines[1], QStringLiteral("現金"));
    EXPECT_EQ(lines[175], QStringLiteral("[tovmiraEnd]"));
    EXPECT_EQ(lines[176], QStringLiteral("Ver1100{"));
    EXPECT_EQ(lines[177], QStringLiteral("}"));
    EXPECT_TRUE(lines[178].isEmpty() && lines[179].isEmpty() && lines[182].isEmpty());
    EXPECT_TRUE(bytes.endsWith("}\r\n\r\n\r\n\r\n\r\n"));
}

TEST(AccountingFileRoundTrip, ReadingThenWritingGivesTheSameBytes) {
    const QByteArray first = AccountingFileBytes(SampleBooks());
    Books read;
    ASSERT_TRUE(ReadBytes(first, read).ok);
    EXPECT_EQ(read.businessType, kIndividual);
    EXPECT_EQ(read.journal.Rows(), SampleBooks().journal.Rows());
    EXPECT_TRUE(read.taxCategoriesOn);
    EXPECT_EQ(read.templateNames, SampleBooks().templateNames);
    EXPECT_EQ(read.templateTexts, SampleBooks().templateTexts);
    EXPECT_EQ(read.nextYearFileName, QStringLiteral("会社A2025"));
    EXPECT_EQ(read.chart.accounts[1].opening, QStringLiteral("1500"));
    // Slot 85 takes its name from caption 10 of the sole-proprietor chart file.
    EXPECT_EQ(read.chart.accounts[85].name, read.chart.groups[10].caption.mid(2));
    // The sample fills only a few names, so the first rewrite differs from it; from
    // then on a file this program wrote is written back as it is.
    const QByteArray second = AccountingFileBytes(read);
    Books again;
    ASSERT_TRUE(ReadBytes(second, again).ok);
    EXPECT_EQ(AccountingFileBytes(again), second);
}

// Rows of the two recovery categories are read and written back byte for byte.
TEST(AccountingFileRoundTrip, RecoveryCodesAreKeptAsTheyAre) {
    Books books = SampleBooks();
    books.journal.Append(SampleRow("2024/05/01", 22000, QStringLiteral("回収10")));
    books.journal.Append(SampleRow("2024/05/02", 10800, QStringLiteral("回収 8")));
    const QByteArray bytes = AccountingFileBytes(books);
    Books read;
    ASSERT_TRUE(ReadBytes(bytes, read).ok);
    EXPECT_EQ(read.journal.Rows(), books.journal.Rows());
    EXPECT_EQ(journal_row::TaxCode(read.journal.At(3)), u"回収10");
    EXPECT_EQ(journal_row::TaxCode(read.journal.At(4)), u"回収 8");
    Books again;
    ASSERT_TRUE(ReadBytes(AccountingFileBytes(read), again).ok);
    EXPECT_EQ(AccountingFileBytes(again), AccountingFileBytes(read));
}

// A file made outside this program, with the five single bytes that have no JIS
// character in a text, is written back byte for byte.
TEST(AccountingFileRoundTrip, AFileMadeElsewhereIsWrittenBackByteForByte) {
    QFile fixture(test::FixturePath("views_small.dat"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    // The line after the template section holds the next year's file name.
    const qsizetype nextYear = bytes.indexOf("\r\n}\r\n");
    ASSERT_GE(nextYear, 0);
    bytes.insert(nextYear + 5, QByteArray("\x80\xA0\xFD\xFE\xFF", 5));
    Books read;
    ASSERT_TRUE(ReadBytes(bytes, read).ok);
    EXPECT_EQ(AccountingFileBytes(read), bytes);
}

TEST(AccountingFileRead, Slot85IsNamedAfterCaption10InEveryChart) {
    Books corporate;
    ASSERT_TRUE(ReadBytes(Encode(CurrentHeader() << "[tovmiraEnd]"), corporate).ok);
    EXPECT_EQ(corporate.chart.accounts[85].name, QStringLiteral("前期繰越利益"));
    Books nonProfit;
    ASSERT_TRUE(ReadBytes(Encode(CurrentHeader("Ver802") << "[tovmiraEnd]"), nonProfit).ok);
    EXPECT_EQ(nonProfit.chart.accounts[85].name, QStringLiteral("前期繰越収支差額"));
    EXPECT_EQ(nonProfit.chart.titles[1], QStringLiteral("【　収　支　計　算　書　】"));
    // An older layout keeps the built-in captions, whose caption 10 has one mark only.
    Books old;
    ASSERT_TRUE(ReadAccountingFile(test::FixturePath("legacy_no_version.dat"), old, Options()).ok);
    EXPECT_EQ(old.chart.accounts[85].name, QStringLiteral("前期繰越利益"));
}

TEST(AccountingFileRead, FileEndingAfterTheMarkerKeepsTemplatesAndClearsNextYear) {
    Books books;
    books.templateNames = QStringList{QStringLiteral("前の定型")};
    books.templateTexts = QStringList{QStringLiteral("x")};
    books.nextYearFileName = QStringLiteral("古い名前");
    ASSERT_TRUE(ReadBytes(Encode(CurrentHeader() << "［tovmiraEnd］"), books).ok);
    EXPECT_EQ(books.templateNames, QStringList{QStringLiteral("前の定型")});
    EXPECT_TRUE(books.nextYearFileName.isEmpty());
    EXPECT_TRUE(books.taxCategoriesOn);
}

TEST(AccountingFileRead, LineAfterMarkerWithoutTemplatesIsDroppedAndNextBecomesNextYear) {
    Books books;
    books.templateNames = QStringList{QStringLiteral("前の定型")};
    books.templateTexts = QStringList{QStringLiteral("x")};
    books.taxCategoriesOn = true;
    ASSERT_TRUE(ReadBytes(Encode(CurrentHeader() << "--tovmiraEnd--"
                                                 << "dropped"
                                                 << "次の年"),
                          books)
                    .ok);
    EXPECT_EQ(books.templateNames, QStringList{QStringLiteral("前の定型")});
    EXPECT_EQ(books.nextYearFileName, QStringLiteral("次の年"));
    // A marker that is neither form leaves the switch as it was.
    EXPECT_TRUE(books.taxCategoriesOn);
}

TEST(AccountingFileRead, ConvertsTwoCharacterTaxCodesInTheCurrentLayout) {
    const QString row = SampleRow("2024/04/01", 10).left(74);
    Books books;
    ASSERT_TRUE(ReadBytes(Encode(CurrentHeader()
                                 << row + QStringLiteral("返売") << row + QStringLiteral("課仕10")
                                 << row + QStringLiteral("免売") << "[tovmiraEnd]"),
                          books)
                    .ok);
    ASSERT_EQ(books.journal.Count(), 3);
    EXPECT_EQ(journal_row::TaxCode(books.journal.At(0)), u"返売 8");
    EXPECT_EQ(journal_row::TaxCode(books.journal.At(1)), u"課仕10");
    EXPECT_EQ(journal_row::TaxCode(books.journal.At(2)), u"免売");
}

TEST(AccountingFileRead, LayoutWithoutVersionLineIsRenumbered) {
    Books books;
    books.businessType = kNonProfit;
    ASSERT_TRUE(
        ReadAccountingFile(test::FixturePath("legacy_no_version.dat"), books, Options()).ok);
    EXPECT_EQ(books.businessType, kNonProfit);  // older layouts keep the type in force
    EXPECT_EQ(books.chart.accounts[22].name, QStringLiteral("旧科目12"));
    EXPECT_EQ(books.chart.accounts[80].name, QStringLiteral("旧科目40"));
    EXPECT_EQ(books.chart.accounts[80].opening, QStringLiteral("4000"));
    EXPECT_TRUE(books.chart.accounts[10].name.isEmpty());
    EXPECT_TRUE(books.chart.accounts[75].name.isEmpty());
    ASSERT_EQ(books.journal.Count(), 3);
    EXPECT_EQ(journal_row::DebitSlotText(books.journal.At(0)), u"22");
    EXPECT_EQ(journal_row::CreditSlotText(books.journal.At(0)), u"81");
    // The account name text inside the row stays as it was.
    EXPECT_EQ(journal_row::CreditAccountText(books.journal.At(0)).mid(2, 5), u"旧科目41");
    EXPECT_EQ(journal_row::TaxCode(books.journal.At(0)), u"課仕 8");
    EXPECT_EQ(journal_row::DebitSlotText(books.journal.At(2)), u"86");
    EXPECT_EQ(journal_row::CreditSlotText(books.journal.At(2)), u"09");
    EXPECT_TRUE(books.taxCategoriesOn);
    EXPECT_TRUE(books.nextYearFileName.isEmpty());
}

TEST(AccountingFileRead, Ver503LayoutIsRenumberedAndKeepsItsTemplates) {
    Books books;
    ASSERT_TRUE(ReadAccountingFile(test::FixturePath("legacy_ver503.dat"), books, Options()).ok);
    EXPECT_EQ(books.chart.accounts[86].name, QStringLiteral("旧科目56"));
    EXPECT_EQ(books.chart.accounts[71].name, QStringLiteral("旧科目41"));
    for (int slot = 10; slot <= 19; ++slot) EXPECT_TRUE(books.chart.accounts[slot].name.isEmpty());
    EXPECT_EQ(journal_row::CreditSlotText(books.journal.At(0)), u"71");
    EXPECT_EQ(journal_row::TaxCode(books.journal.At(0)), u"返売 8");
    EXPECT_EQ(journal_row::DebitSlotText(books.journal.At(1)), u"60");
    EXPECT_EQ(journal_row::CreditSlotText(books.journal.At(1)), u"82");
    EXPECT_EQ(books.templateNames, (QStringList{QStringLiteral("家賃"), QStringLiteral("空")}));
    EXPECT_EQ(books.templateTexts[0], QStringLiteral("2020/04/25,61,地代家賃,家賃,80000"));
    EXPECT_EQ(books.nextYearFileName, QStringLiteral("会社B2021"));
    EXPECT_FALSE(books.taxCategoriesOn);
    EXPECT_EQ(LastRowDateText(books.journal), QStringLiteral("2020/04/01"));
}

TEST(AccountingFileRead, VersionLinesAreExact) {
    // A lower-case version line is the name of slot 0 of the layout without version line.
    QStringList lines{"ver800"};
    for (int old = 1; old < 47; ++old) lines << "" << QStringLiteral("n%1").arg(old);
    lines << ""
          << "[tovmiraEnd]";
    Books books;
    ASSERT_TRUE(ReadBytes(Encode(lines), books).ok);
    EXPECT_EQ(books.chart.accounts[0].name, QStringLiteral("ver800"));
    // Ver503 followed by a current version line is the current layout.
    Books current;
    ASSERT_TRUE(ReadBytes(Encode(QStringList{"Ver503"} + CurrentHeader("Ver801") << "[tovmiraEnd]"),
                          current)
                    .ok);
    EXPECT_EQ(current.businessType, kIndividual);
    EXPECT_EQ(current.chart.accounts[0].name, QStringLiteral("科目0"));
}

TEST(AccountingFileRead, KeepingOpeningBalancesKeepsChartTextsAndBalances) {
    Books books;
    books.chart.accounts[1].opening = QStringLiteral("777");
    books.chart.groups[0].caption = QStringLiteral("計算済み");
    ReadOptions options = Options();
    options.keepOpeningBalances = true;
    ASSERT_TRUE(ReadBytes(Encode(CurrentHeader("Ver801") << "[tovmiraEnd]"), books, options).ok);
    EXPECT_EQ(books.chart.accounts[1].opening, QStringLiteral("777"));
    EXPECT_EQ(books.chart.accounts[1].name, QStringLiteral("科目1"));
    EXPECT_EQ(books.chart.groups[0].caption, QStringLiteral("計算済み"));
}

TEST(AccountingFileRead, FailuresNameTheLineAndWhatWasExpected) {
    struct Case {
        QStringList lines;
        qsizetype line;
        const char* reasonPart;
    };
    const QStringList header = CurrentHeader();
    const Case cases[] = {
        {{}, 1, "1 行目"},
        {header.mid(0, 100), 101, "前期繰越"},
        {header.mid(0, 101), 102, "科目 50 の名前"},
        {QStringList(header) << SampleRow("2024/04/01", 1), 177, "tovmiraEnd"},
        {QStringList(header) << "[tovmiraEnd]"
                             << "Ver1100{"
                             << "定型/1"
                             << "no slash"
                             << "}",
         179, "\"/\""},
        {QStringList(header) << "[tovmiraEnd]"
                             << "Ver1100{"
                             << "定型/1",
         179, "\"}\""},
    };
    for (const Case& c : cases) {
        Books books;
        const ReadResult result = ReadBytes(Encode(c.lines), books);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.line, c.line) << result.Describe().toStdString();
        EXPECT_TRUE(result.reason.contains(QString::fromUtf8(c.reasonPart)))
            << result.Describe().toStdString();
    }
}

// The books of one business type as the program writes them: the names of its
// chart (empty slots and all), opening balances and rows. With the first name
// erased, as the rename allows, the first opening balance line is empty too.
QByteArray ChartBooksBytes(BusinessType type, bool firstNameErased) {
    Books books;
    books.businessType = type;
    EXPECT_TRUE(LoadChartDefinition(books.chart, type, test::BinDir()).ok);
    books.chart.accounts[1].opening = QStringLiteral("500000");
    books.chart.accounts[8].opening = QStringLiteral("-12.5");
    if (firstNameErased) books.chart.accounts[0].name.clear();
    books.journal.Append(SampleRow("2024/04/01", 1000, QStringLiteral("課売10")));
    books.journal.Append(SampleRow("2024/04/02", 20));
    return AccountingFileBytes(books);
}

// A damaged first line makes the file read as the layout without a version line,
// whose 47 pairs no longer line up with the lines: a name lands where an opening
// balance belongs. Such a file is refused, whatever the chart, and the line is named.
TEST(AccountingFileRead, DamagedFirstLineIsRefusedForEveryBusinessType) {
    struct Damage {
        const char* what;
        void (*apply)(QByteArray&);
        qsizetype line;        // the line named
        qsizetype lineErased;  // the same with the first name erased
        const char* reasonPart;
        bool readAsOldest;  // the reason says the file was taken for the oldest layout
    };
    const Damage damages[] = {
        {"first six bytes zeroed", [](QByteArray& b) { b.replace(0, 6, QByteArray(6, '\0')); }, 1,
         1, "制御文字（U+0000）", true},
        {"Ver8OO", [](QByteArray& b) { b.replace(4, 2, "OO"); }, 2, 4,
         "前期繰越が金額ではありません", true},
        {"leading NUL", [](QByteArray& b) { b.prepend('\0'); }, 1, 1, "制御文字（U+0000）", true},
        {"UTF-8 BOM", [](QByteArray& b) { b.prepend("\xEF\xBB\xBF"); }, 1, 1, "BOM", false},
    };
    for (const BusinessType type : {kCorporate, kIndividual, kNonProfit}) {
        for (const bool erased : {false, true}) {
            const QByteArray sound = ChartBooksBytes(type, erased);
            ASSERT_TRUE(sound.startsWith(VersionLine(type).toLatin1()));
            Books whole;
            ASSERT_TRUE(ReadBytes(sound, whole).ok);
            EXPECT_EQ(whole.businessType, type);
            for (const Damage& damage : damages) {
                SCOPED_TRACE(testing::Message() << damage.what << ", type " << type
                                                << (erased ? ", first name erased" : ""));
                QByteArray bytes = sound;
                damage.apply(bytes);
                Books books;
                const ReadResult result = ReadBytes(bytes, books);
                EXPECT_FALSE(result.ok);
                EXPECT_EQ(result.failure, ReadFailure::Damaged);
                EXPECT_EQ(result.line, erased ? damage.lineErased : damage.line)
                    << result.Describe().toStdString();
                EXPECT_TRUE(result.reason.contains(QString::fromUtf8(damage.reasonPart)))
                    << result.Describe().toStdString();
                EXPECT_EQ(result.reason.contains(QStringLiteral("版の行のない古い形式")),
                          damage.readAsOldest)
                    << result.Describe().toStdString();
            }
        }
    }
    // The same holds for the 57 pairs of "Ver503" read as the 47 of the oldest layout.
    QByteArray ver503 = test::ReadBytes(test::FixturePath("legacy_ver503.dat"));
    ver503.replace(4, 1, "O");
    Books books;
    const ReadResult result = ReadBytes(ver503, books);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.line, 2) << result.Describe().toStdString();
}

// Every line of the account block and every row must read as what it stands for.
TEST(AccountingFileRead, LinesThatDoNotReadAsWhatTheyStandForAreDamage) {
    struct Case {
        const char* what;
        QStringList lines;
        qsizetype line;
        const char* reasonPart;
    };
    const QStringList header = CurrentHeader();
    const QString row = SampleRow("2024/04/01", 1);
    const auto with = [&](qsizetype index, const QString& text) {
        QStringList lines = header;
        lines[index] = text;
        return lines << "[tovmiraEnd]";
    };
    const Case cases[] = {
        {"a tab in a name", with(11, QStringLiteral("科目\t5")), 12,
         "科目 5 の名前に制御文字（U+0009）"},
        {"a NUL in the first name", with(1, QStringLiteral("現金") + QChar(0)), 2, "科目 0 の名前"},
        {"a name for an opening balance", with(4, QStringLiteral("普通預金")), 5,
         "科目 1 の前期繰越が金額ではありません：「普通預金」"},
        {"a text after the amount", with(174, QStringLiteral("1500円")), 175, "科目 86 の前期繰越"},
        {"no date", QStringList(header) << row << "[" + row << "[tovmiraEnd]", 177,
         "日付の形になっていません"},
        {"an empty line among the rows",
         QStringList(header) << row << ""
                             << "[tovmiraEnd]",
         177, "日付の形になっていません"},
        {"a row cut short", QStringList(header) << row.left(60) << "[tovmiraEnd]", 176,
         "仕訳の行の形になっていません"},
        {"a lost character",
         QStringList(header) << row.left(40) + row.mid(41) + u' ' << "[tovmiraEnd]", 176,
         "仕訳の行の形になっていません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Books books;
        const ReadResult result = ReadBytes(Encode(c.lines), books);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.failure, ReadFailure::Damaged);
        EXPECT_EQ(result.line, c.line) << result.Describe().toStdString();
        EXPECT_TRUE(result.reason.contains(QString::fromUtf8(c.reasonPart)))
            << result.Describe().toStdString();
        // The reason goes on one line of the tool's standard error.
        EXPECT_FALSE(result.Describe().contains(u'\n') || result.Describe().contains(QChar(0)));
    }
}

// Opening balances in any form a number has been written in, and rows of the
// older forms, still read, and are written back as they stood.
TEST(AccountingFileRead, OpeningBalancesOfEveryWrittenFormStillRead) {
    QStringList lines = CurrentHeader();
    const QString forms[] = {QStringLiteral(" 1500"), QStringLiteral("1E+15"),
                             QStringLiteral("1,000"), QStringLiteral("１５００"),
                             QStringLiteral("-0.5"),  QStringLiteral(".5")};
    for (qsizetype i = 0; i < qsizetype(std::size(forms)); ++i) lines[2 + 2 * i] = forms[i];
    QString older = SampleRow("2019/04/01", 5).left(74);
    older.replace(0, 10, QStringLiteral("2019/4/1  "));
    lines << older << older + QStringLiteral("課仕") << "[tovmiraEnd]";
    const QByteArray bytes = Encode(lines);
    Books books;
    ASSERT_TRUE(ReadBytes(bytes, books).ok);
    for (qsizetype i = 0; i < qsizetype(std::size(forms)); ++i)
        EXPECT_EQ(books.chart.accounts[i].opening, forms[i]);
    EXPECT_EQ(books.journal.Count(), 2);
}

// Every stored file of every layout the tests keep reads whole.
TEST(AccountingFileRead, EveryFixtureReadsWhole) {
    const QDir fixtures(test::FixturePath(QString()));
    const QStringList files = fixtures.entryList({QStringLiteral("*.dat")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        Books books;
        const ReadResult result = ReadAccountingFile(fixtures.filePath(file), books, Options());
        EXPECT_TRUE(result.ok) << file.toStdString() << ": " << result.Describe().toStdString();
    }
}

TEST(AccountingFileRead, MissingOrShortChartDefinitionIsItsOwnFailureAndTouchesNothing) {
    QTemporaryDir charts;
    // kamo001.dat cut short; kamo002.dat missing.
    QByteArray shortChart = test::ReadBytes(QDir(test::BinDir()).filePath("kamo001.dat"));
    shortChart.truncate(shortChart.indexOf("\r\n", 200) + 2);
    QFile shortFile(QDir(charts.path()).filePath("kamo001.dat"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    ASSERT_EQ(shortFile.write(shortChart), shortChart.size());
    shortFile.close();

    struct Case {
        const char* version;
        BusinessType type;
        const char* reasonPart;
    };
    for (const Case& c : {Case{"Ver801", kIndividual, "kamo001.dat は"},
                          Case{"Ver802", kNonProfit, "kamo002.dat を開けません"}}) {
        Books books = SampleBooks();
        books.businessType = kCorporate;
        const Books before = books;
        ReadOptions options;
        options.chartFolder = charts.path();
        const QStringList lines = CurrentHeader(QString::fromLatin1(c.version))
                                  << SampleRow("2024/05/01", 7) << "[tovmiraEnd]";
        const ReadResult result = ReadBytes(Encode(lines), books, options);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.failure, ReadFailure::ChartDefinition) << c.version;
        EXPECT_EQ(result.chartType, c.type);
        EXPECT_TRUE(result.reason.contains(QString::fromUtf8(c.reasonPart)))
            << result.reason.toStdString();
        // Not a thing of the books has changed, the business type included.
        EXPECT_EQ(books.businessType, kCorporate);
        EXPECT_EQ(books.journal.Rows(), before.journal.Rows());
        for (int slot = 0; slot < kSlotCount; ++slot) {
            EXPECT_EQ(books.chart.accounts[slot].name, before.chart.accounts[slot].name);
            EXPECT_EQ(books.chart.accounts[slot].opening, before.chart.accounts[slot].opening);
        }
    }
    // Damage is told apart from a missing chart.
    Books books;
    EXPECT_EQ(ReadBytes(Encode(CurrentHeader().mid(0, 50)), books).failure, ReadFailure::Damaged);
}

TEST(AccountingFileRead, LineFarLongerThanAnyRowEndsTheReadAsDamaged) {
    const QString longLine(kMaxLineBytes + 1, u'x');
    const QStringList header = CurrentHeader();
    struct Case {
        QStringList lines;
        qsizetype line;
    };
    const Case cases[] = {
        {{longLine}, 1},
        {QStringList(header) << SampleRow("2024/04/01", 1) << longLine << "[tovmiraEnd]", 177},
        {QStringList(header) << "[tovmiraEnd]"
                             << "Ver1100{" << QStringLiteral("定型/") + longLine << "}",
         178},
        {QStringList(header) << "[tovmiraEnd]"
                             << "Ver1100{"
                             << "}" << longLine,
         179},
        {QStringList(header) << "[tovmiraEnd]" << longLine, 177},
    };
    for (const Case& c : cases) {
        Books books;
        const ReadResult result = ReadBytes(Encode(c.lines), books);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.failure, ReadFailure::Damaged);
        EXPECT_EQ(result.line, c.line) << result.Describe().toStdString();
        EXPECT_TRUE(result.reason.contains(QStringLiteral("行が長すぎます")))
            << result.Describe().toStdString();
    }
}

TEST(AccountingFileRead, OnlyRegularFilesAreRead) {
    QTemporaryDir dir;
    const QString fifo = QDir(dir.path()).filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a pipe for reading waits for a writer unless it is not opened at
    // all: a writer that turns up keeps a faulty read from hanging the test.
    std::atomic<bool> done = false;
    std::thread writer([&] {
        while (!done) {
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
        Books books;
        const ReadResult result = ReadAccountingFile(path, books, Options());
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.failure, ReadFailure::CannotOpen) << path.toStdString();
        EXPECT_TRUE(result.reason.contains(QStringLiteral("通常のファイルではありません")))
            << path.toStdString() << ": " << result.reason.toStdString();
    }
    done = true;
    writer.join();

    Books books;
    const ReadResult missing =
        ReadAccountingFile(QDir(dir.path()).filePath("none"), books, Options());
    EXPECT_EQ(missing.failure, ReadFailure::CannotOpen);
    EXPECT_TRUE(missing.reason.startsWith(QStringLiteral("ファイルを開けません: ")));
}

TEST(AccountingFileWrite, SafeNamesAreWidened) {
    EXPECT_EQ(SafeFileName(QStringLiteral("A:B2024")), QStringLiteral("Ａ：Ｂ２０２４"));
    EXPECT_EQ(SafeFileName(QStringLiteral("a\\b")), QStringLiteral("ａ＼ｂ"));
    EXPECT_EQ(SafeFileName(QStringLiteral("会社A 2024")), QStringLiteral("会社A 2024"));
    EXPECT_EQ(SafeFileName(QStringLiteral("x\"y")), QStringLiteral("ｘ＂ｙ"));
}

TEST(AccountingFileWrite, UnencodableCharactersBecomeQuestionMarksAndKeepTheRowWidth) {
    Books books;
    QString row = SampleRow("2024/04/01", 1);
    row.replace(35, 2, QStringLiteral("\U0001F600"));  // one emoji: two UTF-16 units
    books.journal.Append(row);
    qsizetype replaced = 0;
    const QByteArray bytes = AccountingFileBytes(books, &replaced);
    EXPECT_EQ(replaced, 2);
    Books read;
    ASSERT_TRUE(ReadBytes(bytes, read).ok);
    ASSERT_EQ(read.journal.Count(), 1);
    EXPECT_EQ(read.journal.At(0).size(), 74);
    EXPECT_EQ(read.journal.At(0).mid(35, 2), QStringLiteral("？？"));
}

TEST(AccountingFileWrite, ReplacesTheFileWholeAndReportsFailure) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("会社A2024"));
    ASSERT_TRUE(WriteAccountingFile(path, SampleBooks()).ok);
    ASSERT_TRUE(WriteAccountingFile(path, Books()).ok);
    EXPECT_EQ(test::ReadBytes(path), AccountingFileBytes(Books()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);  // no temporary left behind

    const WriteResult missingFolder =
        WriteAccountingFile(QDir(dir.path()).filePath(QStringLiteral("no/such/file")), Books());
    EXPECT_FALSE(missingFolder.ok);
    EXPECT_FALSE(missingFolder.error.isEmpty());
}
