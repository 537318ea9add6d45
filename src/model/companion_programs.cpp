#include "model/companion_programs.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "platform/dialogs.h"
#include "platform/process_launcher.h"
#include "platform/url_opener.h"
#include "storage/program_options.h"

namespace tovmira {

namespace {

const QString kManualTitle = QStringLiteral("説明書");
const QString kHomePageTitle = QStringLiteral("ホームページ");

// Said when the desktop has no program for a page, in the words the CSV export
// uses for a file it cannot open.
void ReportNotOpened(Dialogs& dialogs, const QString& shown, const QString& title) {
    dialogs.ShowMessage(Notice(shown + QStringLiteral(" を開くプログラムを起動できませんでした"),
                               title, MessageIcon::Warning));
}

bool IsWebAddress(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QStringLiteral("https") || url.scheme() == QStringLiteral("http"));
}

}  // namespace

QString ManualPath(const QString& dataFolder) {
    return QDir(dataFolder).filePath(kManualFileName);
}

void OpenManual(const QString& dataFolder, UrlOpener& opener, Dialogs& dialogs,
                const QString& section) {
    const QString path = ManualPath(dataFolder);
    QUrl url = QUrl::fromLocalFile(path);
    if (!section.isEmpty()) url.setFragment(section);
    if (!opener.OpenUrl(url.toString()))
        ReportNotOpened(dialogs, QDir::toNativeSeparators(path), kManualTitle);
}

void OpenMakerHomePage(const CompanionPlaces& places, UrlOpener& opener, Dialogs& dialogs) {
    const QString address = ReadOption(places.optionsFile, kHomePageOption);
    if (address.isEmpty()) {
        OpenManual(places.dataFolder, opener, dialogs, kManualAboutSection);
        return;
    }
    if (!IsWebAddress(QUrl(address, QUrl::StrictMode))) {
        dialogs.ShowMessage(
            Notice(QDir::toNativeSeparators(places.optionsFile) + QStringLiteral(" の ") +
                       kHomePageOption + QStringLiteral("= に書かれた ") + address +
                       QStringLiteral(" はホームページのアドレスではありません\r\n"
                                      "http:// または https:// で始まるアドレスを書いて下さい"),
                   kHomePageTitle, MessageIcon::Warning));
        return;
    }
    if (!opener.OpenUrl(address)) ReportNotOpened(dialogs, address, kHomePageTitle);
}

void StartDeliverySlipProgram(const CompanionPlaces& places, int majorVersion,
                              ProcessLauncher& launcher, UrlOpener& opener, Dialogs& dialogs) {
    const QString& programFolder = places.programFolder;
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
        OpenMakerHomePage(places, opener, dialogs);
}

}  // namespace tovmira
