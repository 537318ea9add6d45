#include "storage/settings_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/cp932.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp_.isValid()); }

    QString Path() const { return temp_.filePath(QStringLiteral("tovmira.ini")); }

    void WriteLines(const QStringList& lines) const {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QString& line : lines) file.write(EncodeCp932(line) + "\r\n");
    }

    QTemporaryDir temp_;
};

// Settings that differ from the defaults in every value, to show what a read leaves.
Settings Current() {
    Settings s;
    s.lastFileName = QStringLiteral("前の名前");
    s.reserved = QStringLiteral("old");
    s.listLineSpacing = 0;
    s.windowState = kWindowNormal;
    s.width = 12000;
    s.height = 7000;
    s.left = 300;
    s.top = 400;
    return s;
}

}  // namespace

TEST_F(SettingsFileTest, ReadsLinesOneToEightWithTheirRules) {
    const QString stars = QStringLiteral("*****");
    struct Case {
        const char* label;
        QStringList lines;
        Settings expected;
    };
    auto with = [](auto change) {
        Settings s = Current();
        change(s);
        return s;
    };
    const Case cases[] = {
        {"every value written",
         {QStringLiteral("会社A2024"), QStringLiteral("r"), QStringLiteral("0"),
          QStringLiteral("1"), QStringLiteral("15000"), QStringLiteral("9000"),
          QStringLiteral("120"), QStringLiteral("240"), stars},
         Settings{QStringLiteral("会社A2024"), QStringLiteral("r"), 0, 1, 15000, 9000, 120, 240, {}}},
        {"all stars: spacing on, maximised, sizes kept",
         {QStringLiteral("F"), QString(), stars, stars, stars, stars, stars, stars},
         with([](Settings& s) {
             s.lastFileName = QStringLiteral("F");
             s.reserved.clear();
             s.listLineSpacing = 1;
             s.windowState = kWindowMaximised;
         })},
        {"small window raised, negative edges to 0",
         {QStringLiteral("F"), QString(), QStringLiteral("1"), QStringLiteral("0"),
          QStringLiteral("9999"), QStringLiteral("-5"), QStringLiteral("-1"),
          QStringLiteral("-300")},
         Settings{QStringLiteral("F"), QString(), 1, 0, 10000, 6300, 0, 0, {}}},
        {"short file keeps what it lacks", {QStringLiteral("F")}, with([](Settings& s) {
             s.lastFileName = QStringLiteral("F");
             s.reserved.clear();
         })},
        {"empty file", {}, with([](Settings& s) { s.reserved.clear(); })},
        {"garbage and out-of-range values are ignored",
         {QString(), QStringLiteral("x"), QStringLiteral("abc"), QStringLiteral("7"),
          QStringLiteral("wide"), QString(), QStringLiteral("－5"), QStringLiteral("*")},
         with([](Settings& s) { s.reserved = QStringLiteral("x"); })},
        {"numbers as the numeric value reads them",
         {QStringLiteral("F"), QString(), QStringLiteral(" -1"), QStringLiteral("2.4"),
          QStringLiteral("12345.6px"), QStringLiteral("1e400"), QStringLiteral("+ 7,5"),
          QStringLiteral(".5")},
         Settings{QStringLiteral("F"), QString(), 1, 2, 12346, 6300, 7, 1, {}}},
        {"huge numbers stay in range",
         {QStringLiteral("F"), QString(), QStringLiteral("0"), QStringLiteral("2"),
          QStringLiteral("99999999999999999999"), QStringLiteral("1"),
          QStringLiteral("-99999999999999999999"), QStringLiteral("0")},
         Settings{QStringLiteral("F"), QString(), 0, 2, 1000000000, 6300, 0, 0, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteLines(c.lines);
        Settings settings = Current();
        EXPECT_TRUE(ReadSettingsFile(Path(), settings));
        EXPECT_EQ(settings.lastFileName, c.expected.lastFileName);
        EXPECT_EQ(settings.reserved, c.expected.reserved);
        EXPECT_EQ(settings.listLineSpacing, c.expected.listLineSpacing);
        EXPECT_EQ(settings.windowState, c.expected.windowState);
        EXPECT_EQ(settings.width, c.expected.width);
        EXPECT_EQ(settings.height, c.expected.height);
        EXPECT_EQ(settings.left, c.expected.left);
        EXPECT_EQ(settings.top, c.expected.top);
    }
}

TEST_F(SettingsFileTest, MissingFileLeavesTheDefaults) {
    Settings settings;
    EXPECT_FALSE(ReadSettingsFile(Path(), settings));
    EXPECT_EQ(settings, Settings{});
    EXPECT_EQ(settings.lastFileName, QStringLiteral("無題"));
    EXPECT_EQ(settings.listLineSpacing, 1);
    EXPECT_EQ(settings.windowState, kWindowMaximised);
}

TEST_F(SettingsFileTest, WritesTwentyTwoCp932LinesAndReadsThemBack) {
    const Settings written{
        QStringLiteral("会社A"), QStringLiteral("予約"), 0, 1, 15000, 9000, 120, 240, {}};
    const WriteResult result = WriteSettingsFile(Path(), written);
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    QByteArray expected = EncodeCp932(u"会社A") + "\r\n" + EncodeCp932(u"予約") +
                          "\r\n0\r\n1\r\n15000\r\n9000\r\n120\r\n240\r\n";
    for (int i = 0; i < 14; ++i) expected += "*****\r\n";
    EXPECT_EQ(test::ReadBytes(Path()), expected);

    Settings read;
    ASSERT_TRUE(ReadSettingsFile(Path(), read));
    EXPECT_EQ(read, written);
}

TEST_F(SettingsFileTest, WriteReplacesTheFileAndNamesEmptyBooksUntitled) {
    WriteLines({QStringLiteral("old"), QStringLiteral("old")});
    Settings settings;
    settings.lastFileName.clear();
    settings.reserved = QStringLiteral("a\r\nb");  // must not add a line
    settings.listLineSpacing = 5;                  // anything on is written as 1
    ASSERT_TRUE(WriteSettingsFile(Path(), settings).ok);

    const QByteArray bytes = test::ReadBytes(Path());
    EXPECT_TRUE(bytes.startsWith("\x96\xb3\x91\xe8\r\na\r\n1\r\n2\r\n0\r\n")) << bytes.toHex().toStdString();
    EXPECT_EQ(bytes.count("\r\n"), 22);
}

TEST_F(SettingsFileTest, WriteFailureIsReported) {
    // A plain file where the folder should be.
    const QString blocker = temp_.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const WriteResult result = WriteSettingsFile(blocker + QStringLiteral("/tovmira.ini"), {});
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}
