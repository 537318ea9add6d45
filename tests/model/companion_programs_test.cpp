#include "model/companion_programs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/process_launcher.h"
#include "platform/url_opener.h"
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
        return true;
    }
    QStringList opened;
};

const Message kInstallQuestion{
    QStringLiteral("ソルベVer22 はインストールされていません。\r\nインストールしますか？"),
    MessageIcon::None, MessageButtons::YesNo, MessageAnswer::Yes, kMainWindowCaption};

}  // namespace

TEST(DeliverySlipButton, MissingProgramOffersTheHomePage) {
    QTemporaryDir folder;
    for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
        test::ScriptedDialogs dialogs;
        RecordingLauncher launcher;
        RecordingOpener opener;
        dialogs.Expect(kInstallQuestion, answer);
        StartDeliverySlipProgram(folder.path(), 22, launcher, opener, dialogs);
        EXPECT_TRUE(launcher.started.isEmpty());
        EXPECT_EQ(opener.opened,
                  answer == MessageAnswer::Yes ? QStringList{kMakerHomePage} : QStringList{});
    }
}

TEST(DeliverySlipButton, StartsTheProgramInItsFolderAndReportsAFailedStart) {
    QTemporaryDir folder;
    const QString program =
        QDir(folder.path()).filePath(CompanionProgramFileName(QStringLiteral("wembrot")));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    test::ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    RecordingOpener opener;
    StartDeliverySlipProgram(folder.path(), 22, launcher, opener, dialogs);
    EXPECT_EQ(launcher.started, QStringList{program + QStringLiteral("||") + folder.path()});

    launcher.succeeds = false;
    dialogs.Expect({QStringLiteral("ソルベを起動できませんでした。"), MessageIcon::Warning,
                    MessageButtons::Ok, MessageAnswer::Ok, kMainWindowCaption});
    StartDeliverySlipProgram(folder.path(), 22, launcher, opener, dialogs);
    EXPECT_TRUE(opener.opened.isEmpty());
}
