// The layouts and rules file: readable UTF-8 in the settings folder, written in one
// step, read back as written, and never failing on what a person typed into it.
#include "import/import_settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "import/statement_samples.h"
#include "support/test_support.h"

using namespace tovmira;
using namespace tovmira::import_test;

TEST(ImportSettings, WrittenLayoutsAndRulesReadBackAsTheyWere) {
    QTemporaryDir dir;
    const QString path = ImportSettingsPath(dir.filePath(QStringLiteral("missing/folder")));
    EXPECT_EQ(ReadImportSettings(path), ImportSettings{});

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
    EXPECT_EQ(ReadImportSettings(path), expected);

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
        "stray=1\n[レイアウト]\n名前=A\n日付の列=-3\n摘要の列=x\n金額の列=4\n\x81\xff\n"
        "[レイアウト]\n勘定科目=01\n[規則]\n含む文字=\n[規則]\n含む文字=t\n");
    file.close();
    const ImportSettings settings = ReadImportSettings(path);
    ASSERT_EQ(settings.layouts.size(), 1);  // the second has no name
    EXPECT_EQ(settings.layouts[0].dateColumn, 1);
    EXPECT_EQ(settings.layouts[0].descriptionColumn, 2);
    EXPECT_EQ(settings.layouts[0].amountColumn, 4);
    ASSERT_EQ(settings.rules.size(), 1);  // the first has no text
    EXPECT_EQ(settings.rules[0].contains, QStringLiteral("t"));
}
