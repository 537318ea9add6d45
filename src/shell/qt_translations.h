#pragma once

class QCoreApplication;
class QTranslator;

namespace tovmira {

// Makes Qt's own texts Japanese: the buttons and labels of the standard file,
// page-setup and input dialogs ("保存", "キャンセル", ...). The program speaks
// Japanese whatever the system's language is, so Qt's Japanese catalogue is
// loaded from the folder of Qt's installed translations. None when that
// catalogue is not there (the dialogs then stay in English); otherwise the
// installed translator, which the application owns.
QTranslator* InstallQtTranslations(QCoreApplication& app);

}  // namespace tovmira
