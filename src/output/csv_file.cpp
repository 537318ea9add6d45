#include "output/csv_file.h"

#include <QSaveFile>

#include "platform/line_encoder.h"

namespace tovmira {

WriteResult WriteCsvFile(const QString& path, qsizetype count,
                         const std::function<QString(qsizetype)>& line) {
    QSaveFile file(path);
    // A file that cannot be replaced in one step (held open elsewhere, on Windows)
    // must fail rather than be overwritten in place and left half written.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString(), 0};
    LineEncoder encoder(
        [&file](const QByteArray& piece) { return file.write(piece) == piece.size(); });
    for (qsizetype i = 0; i < count; ++i) encoder.Line(line(i));
    if (!encoder.Flush()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error, encoder.Replaced()};
    }
    if (!file.commit()) return {false, file.errorString(), encoder.Replaced()};
    return {true, {}, encoder.Replaced()};
}

}  // namespace tovmira
