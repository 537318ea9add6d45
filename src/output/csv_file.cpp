#include "output/csv_file.h"

#include <QByteArray>
#include <QSaveFile>

#include "platform/cp932.h"

namespace tovmira {

namespace {

// Encoded lines are handed to the file in pieces of about this size, so a journal
// of a million rows never sits in memory twice.
constexpr qsizetype kChunkBytes = 1 << 20;

}  // namespace

CsvWriteResult WriteCsvFile(const QString& path, qsizetype count,
                            const std::function<QString(qsizetype)>& line) {
    CsvWriteResult result;
    QSaveFile file(path);
    // A file that cannot be replaced in one step (held open elsewhere, on Windows)
    // must fail rather than be overwritten in place and left half written.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = file.errorString();
        return result;
    }
    QByteArray chunk;
    chunk.reserve(kChunkBytes + 4096);
    for (qsizetype i = 0; i < count; ++i) {
        result.replacedCharacters += EncodeCp932(line(i), chunk);
        chunk += "\r\n";
        if (chunk.size() >= kChunkBytes || i + 1 == count) {
            if (file.write(chunk) != chunk.size()) {
                result.error = file.errorString();
                file.cancelWriting();
                return result;
            }
            chunk.clear();
        }
    }
    if (!file.commit()) {
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace tovmira
