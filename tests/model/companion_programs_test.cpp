#include "model/companion_programs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/process_launcher.h"
#include "platform/url_opener.h"
#include "storage/program_options.h"
#include "support/scripted_dialogs.h"

using namespace tovmira;

namespace {

class RecordingLauncher : public ProcessLauncher {
public:
    bool StartDetached(const QString& program, const QStringList& arguments,
                       const QString& workingFolder) override {
        started.append(program + u'|' + arguments.join(u' ') + u'|' + workingFolder);
        return succeeds;
    }
    QStringList started;
    bool succeeds = true;
};

class RecordingOpener : public UrlOpener {
public:
    bool OpenUrl(const QString& address) override {
        opened.append(address);
        return succeeds;
    }
    QStringList opened;
    bool succeeds = true;
};

const Message kInstallQuestion{
    QStringLiteral("ソルベVer22 はインストールされていません。\r\nインストールしますか？"),
    MessageIcon::None, MessageButtons::YesNo, MessageAnswer::Yes, kMainWindowCaption};

// The program folder, the manual's folder and the settings folder of one test.
class Companions : public ::testing::Test {
protected:
    void SetUp() override {
        places.programFolder = folder.filePath(QStringLiteral("program"));
        places.dataFolder = folder.filePath(QStringLiteral("data"));
        places.optionsFile = OptionsFilePath(folder.filePath(QStringLiteral("settings")));
        QDir().mkpath(places.programFolder);
        QDir().mkpath(folder.filePath(QStringLiteral("settings")));
    }

    void WriteOptions(const QByteArray& content) {
        QFile file(places.optionsFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }

    QString AboutPage() const {
        QUrl url = QUrl::fromLocalFile(QDir(places.dataFolder).filePath(u"tovmira.htm"_qs));
        url.setFragment(u"about"_qs);
        return url.toString();
    }

    QTemporaryDir folder;
    CompanionPlaces places;
    test::ScriptedDialogs dialogs;
    RecordingOpener opener;
    RecordingLauncher launcher;
};

}  // namespace

TEST_F(Companions, HomePageWithoutAnAddressSetOpensTheManualsPageAboutTheProgram) {
    OpenMakerHomePage(places, opener, dialogs);
    WriteOptions("# no address yet\nHomePage=\n");
    OpenMakerHomePage(places, opener, dialogs);
    EXPECT_EQ(opener.opened, QStringList({AboutPage(), AboutPage()}));
    EXPECT_TRUE(AboutPage().endsWith(u"/data/tovmira.htm#about"_qs)) << AboutPage().toStdString();
}

TEST_F(Companions, HomePageOpensTheAddressSetInTheOptionsFile) {
    // Written by a Windows editor: a byte order mark, CR LF, a note, another key,
    // blanks around the key and the value, and the key in another case.
    WriteOptions(
        "\xEF\xBB\xBF; set by hand\r\nOther=1\r\n  homepage =  https://shop.example.jp/ミルダ  "
        "\r\n");
    OpenMakerHomePage(places, opener, dialogs);
    EXPECT_EQ(opener.opened, QStringList{u"https://shop.example.jp/ミルダ"_qs});
}

TEST_F(Companions, ValueThatIsNoWebAddressIsToldAndNothingOpens) {
    for (const QString& value : {u"zuvo soft"_qs, u"javascript:alert(1)"_qs,
                                 u"file:///etc/passwd"_qs, u"https://"_qs, u"www.example.jp"_qs}) {
        SCOPED_TRACE(value.toStdString());
        WriteOptions("HomePage=" + value.toUtf8() + "\n");
        dialogs.Expect(Notice(QDir::toNativeSeparators(places.optionsFile) +
                                  u" の HomePage= に書かれた "_qs + value +
                                  u" はホームページのアドレスではありません\r\n"
                                  u"http:// または https:// で始まるアドレスを書いて下さい"_qs,
                              u"ホームページ"_qs, MessageIcon::Warning));
        OpenMakerHomePage(places, opener, dialogs);
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(Companions, PageThatNoProgramCanOpenIsToldAsTheCsvExportTellsIt) {
    opener.succeeds = false;
    const QString manual =
        QDir::toNativeSeparators(QDir(places.dataFolder).filePath(u"tovmira.htm"_qs));
    dialogs.Expect(Notice(manual + u" を開くプログラムを起動できませんでした"_qs, u"説明書"_qs,
                          MessageIcon::Warning));
    OpenManual(places.dataFolder, opener, dialogs);
    EXPECT_EQ(
        opener.opened,
        QStringList{
            QUrl::fromLocalFile(QDir(places.dataFolder).filePath(u"tovmira.htm"_qs)).toString()});

    WriteOptions("HomePage=https://zuvosoft.example.jp/\n");
    dialogs.Expect(Notice(u"https://zuvosoft.example.jp/ を開くプログラムを起動できませんでした"_qs,
                          u"ホームページ"_qs, MessageIcon::Warning));
    OpenMakerHomePage(places, opener, dialogs);
}

TEST_F(Companions, MissingDeliverySlipProgramOffersTheHomePageOrTheManual) {
    for (const bool addressSet : {false, true}) {
        if (addressSet) WriteOptions("HomePage=http://zuvosoft.example.jp/solbe\n");
        for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
            opener.opened.clear();
            dialogs.Expect(kInstallQuestion, answer);
            StartDeliverySlipProgram(places, 22, launcher, opener, dialogs);
            EXPECT_TRUE(launcher.started.isEmpty());
            const QString page = addressSet ? u"http://zuvosoft.example.jp/solbe"_qs : AboutPage();
            EXPECT_EQ(opener.opened,
                      answer == MessageAnswer::Yes ? QStringList{page} : QStringList{});
        }
    }
}

TEST_F(Companions, DeliverySlipProgramStartsInItsFolderAndAFailedStartIsTold) {
    const QString program =
        QDir(places.programFolder).filePath(CompanionProgramFileName(QStringLiteral("wembrot")));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    StartDeliverySlipProgram(places, 22, launcher, opener, dialogs);
    EXPECT_EQ(launcher.started, QStringList{program + QStringLiteral("||") + places.programFolder});

    launcher.succeeds = false;
    dialogs.Expect({QStringLiteral("ソルベを起動できませんでした。"), MessageIcon::Warning,
                    MessageButtons::Ok, MessageAnswer::Ok, kMainWindowCaption});
    StartDeliverySlipProgram(places, 22, launcher, opener, dialogs);
    EXPECT_TRUE(opener.opened.isEmpty());
}
