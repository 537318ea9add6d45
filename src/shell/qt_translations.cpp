#include "shell/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tovmira {

QTranslator* InstallQtTranslations(QCoreApplication& app) {
    // "qt_ja" gathers the catalogues of every Qt module installed; "qtbase_ja"
    // alone holds the dialogs' texts, for an installation that lacks the former.
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(QStringLiteral("qt_ja"), folder) ||
        translator->load(QStringLiteral("qtbase_ja"), folder)) {
        if (QCoreApplication::installTranslator(translator)) return translator;
    }
    delete translator;
    return nullptr;
}

}  // namespace tovmira
