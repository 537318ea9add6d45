#pragma once

#include <QString>
#include <functional>

#include "platform/text_file_writer.h"

namespace tovmira {

// Writes `count` lines, line(i) for i = 0 .. count - 1, as CP932 text with CR LF
// after every line. The lines go to a temporary file in the target's folder that
// replaces the target only when everything was written: a failure leaves an
// existing file as it was and no partial file behind.
WriteResult WriteCsvFile(const QString& path, qsizetype count,
                         const std::function<QString(qsizetype)>& line);

}  // namespace tovmira
