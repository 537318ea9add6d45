#include "storage/pdf_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tovmira;

namespace {

// A home with a documents folder and a settings folder of its own.
class PdfFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"home/Documents", "config", "archive"})
            ASSERT_TRUE(QDir().mkpath(Path(QString::fromLatin1(folder))));
        folders.homeFolder = Path(QStringLiteral("home"));
        folders.documentsFolder = Path(QStringLiteral("home/Documents"));
    }
    QString Path(const QString& name) const { return root.filePath(name); }
    PdfFolder Started() const { return PdfFolder(Path(QStringLiteral("config")), folders); }
    QString Memory() const { return Path(QStringLiteral("config/") + PdfFolder::kFileName); }

    QTemporaryDir root;
    FolderInputs folders;
};

}  // namespace

TEST_F(PdfFolderTest, ProposesTheBooksAndReportNameInTheDocumentsFolderThenWhereTheLastOneWent) {
    EXPECT_EQ(Started().SuggestedPath(QStringLiteral("山田商店2024-仕訳日記帳")),
              Path(QStringLiteral("home/Documents/山田商店2024-仕訳日記帳.pdf")));
    // A name the file system does not take is made safe, never a path of its own.
    EXPECT_EQ(Started().SuggestedPath(QStringLiteral("A/B")),
              Path(QStringLiteral("home/Documents/Ａ／Ｂ.pdf")));

    ASSERT_TRUE(Started().Remember(Path(QStringLiteral("archive/x.pdf"))));
    // The next run starts there.
    EXPECT_EQ(Started().StartFolder(), Path(QStringLiteral("archive")));

    // A folder removed since is not offered.
    ASSERT_TRUE(QDir(Path(QStringLiteral("archive"))).removeRecursively());
    EXPECT_EQ(Started().StartFolder(), Path(QStringLiteral("home/Documents")));
}

TEST_F(PdfFolderTest, WhatCannotServeAsTheLastFolderLeadsToTheDocumentsFolder) {
    struct Case {
        const char* what;
        QByteArray memory;
    };
    const Case cases[] = {
        {"a relative path, which would be the working folder", "archive\n"},
        {"an empty line", "\n"},
        {"a file, not a folder",
         (Path(QStringLiteral("config/") + PdfFolder::kFileName) + u'\n').toUtf8()},
        {"bytes that are no path", QByteArray("\xff\xfe\x00\x01", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(Memory());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(c.memory), c.memory.size());
        file.close();
        EXPECT_EQ(Started().StartFolder(), Path(QStringLiteral("home/Documents")));
    }

    // A pipe in the memory's place is not waited on.
    ASSERT_TRUE(QFile::remove(Memory()));
    ASSERT_EQ(mkfifo(QFile::encodeName(Memory()).constData(), 0600), 0);
    EXPECT_EQ(Started().StartFolder(), Path(QStringLiteral("home/Documents")));
}

TEST_F(PdfFolderTest, WithoutADocumentsFolderTheHomeFolderAndWithoutSettingsNoMemory) {
    ASSERT_TRUE(QDir(Path(QStringLiteral("home/Documents"))).removeRecursively());
    EXPECT_EQ(Started().StartFolder(), Path(QStringLiteral("home")));

    const PdfFolder unremembered(QString(), folders);
    EXPECT_FALSE(unremembered.Remember(Path(QStringLiteral("archive/x.pdf"))));
    EXPECT_EQ(unremembered.StartFolder(), Path(QStringLiteral("home")));
}
