#include "output/csv_file.h"

#include "platform/line_encoder.h"

namespace tovmira {

WriteResult WriteCsvFile(const QString& path, qsizetype count,
                         const std::function<QString(qsizetype)>& line) {
    return WriteLinesFile(path, [&](LineEncoder& out) {
        for (qsizetype i = 0; i < count; ++i) out.Line(line(i));
    });
}

}  // namespace tovmira
