#include "model/companion_programs.h"

#include <QDir>
#include <QFileInfo>

#include "platform/dialogs.h"
#include "platform/process_launcher.h"
#include "platform/url_opener.h"

namespace tovmira {

void OpenMakerHomePage(UrlOpener& opener) {
    opener.OpenUrl(kMakerHomePage);
}

void StartDeliverySlipProgram(const QString& programFolder, int majorVersion,
                              ProcessLauncher& launcher, UrlOpener& opener, Dialogs& dialogs) {
    const QString program =
        QDir(programFolder).filePath(CompanionProgramFileName(kDeliverySlipProgram));
    if (QFileInfo(program).isFile()) {
        // The started program's window comes to the front by itself where the
        // desktop gives a new window the focus; raising another program's window by
        // its caption is not something every desktop allows, so it is not tried.
        if (!launcher.StartDetached(program, {}, programFolder))
            dialogs.ShowMessage({QStringLiteral("ソルベを起動できませんでした。"),
                                 MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok,
                                 kMainWindowCaption});
        return;
    }
    const QString question =
        QStringLiteral("ソルベVer") + QString::number(majorVersion) +
        QStringLiteral(" はインストールされていません。\r\nインストールしますか？");
    if (dialogs.ShowMessage({question, MessageIcon::None, MessageButtons::YesNo, MessageAnswer::Yes,
                             kMainWindowCaption}) == MessageAnswer::Yes)
        OpenMakerHomePage(opener);
}

}  // namespace tovmira
