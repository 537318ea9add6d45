#include "output/written_file.h"

#include <QDir>

#include "platform/dialogs.h"
#include "platform/document_opener.h"
#include "platform/printer.h"

namespace tovmira {

void OpenWrittenFile(Printer& printer, DocumentOpener& opener, Dialogs& dialogs) {
    const QString path = printer.TakeWrittenFile();
    if (path.isEmpty() || opener.OpenDocument(path)) return;
    dialogs.ShowMessage(
        Notice(QDir::toNativeSeparators(path) +
                   QStringLiteral(" を書き出しましたが、開くプログラムを起動できませんでした"),
               QStringLiteral("印刷"), MessageIcon::Warning));
}

}  // namespace tovmira
