#pragma once

#include <QString>

namespace tovmira {

// The folder of the files delivered with the program (the chart-definition files
// and the manual). In a build tree or a copied program folder they lie beside the
// executable; after an install they lie in the installed data folder
// (<prefix>/share/tovmira), which is looked for beside the program's bin folder and
// then in the desktop's data folders. The program folder itself is the answer when
// no folder holds them, so that a missing file is reported where it is expected.
QString ProgramDataFolder(const QString& programFolder);

}  // namespace tovmira
