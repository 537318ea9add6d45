// The layouts and rules file: readable UTF-8 in the settings folder, written in one
// step, read back as written, and never failing on what a person typed into it.
#include "import/import_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "import/statement_samples.h"
#include "support/test_support.h"

using namespace tovmira;
using namespace tovmira::import_test;

TEST(ImportSettings, WrittenLayoutsAndRulesReadBackAsTheyWere) {
    QTemporaryDir dir;
    const QString path = ImportSettingsPath(dir.filePath(QStringLiteral("missing/folder")));
    EXPECT_EQ(ReadImportSettings(path).settings, ImportSettings{});
    EXPECT_EQ(ReadImportSettings(path).error, QString());
    // A missing file is read: there is nothing in it to lose.
    EXPECT_TRUE(ReadImportSettings(path).ok);

    ImportSettings settings;
    settings.layouts = {SignedBankLayout(), TwoColumnBankLayout(), CardLayout()};
    settings.rules = SampleRules();
    settings.rules.append({QStringLiteral("a=b\nc"), QStringLiteral("00"), {}});
    ASSERT_TRUE(WriteImportSettings(path, settings).ok);

    const QByteArray bytes = test::ReadBytes(path);
    EXPECT_TRUE(bytes.contains("名前=さくらカード\n"));
    EXPECT_TRUE(bytes.contains("文字コード=CP932\n"));
    ImportSettings expected = settings;
    // A line break cannot stand in a value: it is read back as a space.
    expected.rules.last().contains = QStringLiteral("a=b c");
    const ImportSettingsRead read = ReadImportSettings(path);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.error, QString());
    EXPECT_EQ(read.settings, expected);

    // A layout saved again under its name replaces the old one.
    StatementLayout changed = CardLayout();
    changed.headerLines = 5;
    settings.PutLayout(changed);
    EXPECT_EQ(settings.layouts.size(), 3);
    EXPECT_EQ(settings.Layout(changed.name)->headerLines, 5);
}

TEST(ImportSettings, LinesNotUnderstoodArePassedOver) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("import-settings.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "stray=1\n[レイアウト]\n名前=A\n日付の列=-3\n摘要の列=x\n金額の列=4\n=\n"
        "[レイアウト]\n勘定科目=01\n[規則]\n含む文字=\n[規則]\n含む文字=t\n");
    file.close();
    const ImportSettings settings = ReadImportSettings(path).settings;
    ASSERT_EQ(settings.layouts.size(), 1);  // the second has no name
    EXPECT_EQ(settings.layouts[0].dateColumn, 1);
    EXPECT_EQ(settings.layouts[0].descriptionColumn, 2);
    EXPECT_EQ(settings.layouts[0].amountColumn, 4);
    ASSERT_EQ(settings.rules.size(), 1);  // the first has no text
    EXPECT_EQ(settings.rules[0].contains, QStringLiteral("t"));
}

// A file that is there but cannot be read whole gives the reason and no settings:
// read as empty, it would be written over with the one layout of the dialog.
TEST(ImportSettings, FileThatCannotBeReadWholeGivesTheReason) {
    QByteArray large = "# " + QByteArray(4 * 1024 * 1024, 'x') + "\n";
    large += "[レイアウト]\n名前=後ろ\n";
    const struct {
        const char* name;
        QByteArray bytes;  // empty: a folder stands at the path
        const char* reason;
    } cases[] = {
        {"CP932", QByteArray("[\x83\x8C\x83\x43\x83\x41\x83\x45\x83\x67]\n"), "UTF-8"},
        {"a stray byte after the layouts",
         QByteArray("[レイアウト]\n名前=A\n金額の列=3\n\n\x81\xff\n"), "5行目"},
        {"larger than any settings", large, "大きすぎます"},
        {"a folder", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("import-settings.txt"));
        if (c.bytes.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        const ImportSettingsRead read = ReadImportSettings(path);
        EXPECT_FALSE(read.ok);
        EXPECT_FALSE(read.error.isEmpty());
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.reason))) << read.error.toStdString();
        EXPECT_EQ(read.settings, ImportSettings{});
    }
}
