#include "shell/qt_url_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace tovmira {

bool QtUrlOpener::OpenUrl(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address));
}

}  // namespace tovmira
