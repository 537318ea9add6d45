#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

namespace tovmira {

// An icon drawn for this program (data/icons/<name>.svg, built into the program),
// rendered sharp at the size it is shown, on normal and high-density screens.
QIcon ProgramIcon(const QString& name, QSize size);

}  // namespace tovmira
