#include "platform/text_file_writer.h"

#include "platform/file_replacement.h"
#include "platform/line_encoder.h"
#include "platform/text.h"

namespace tovmira {

QString SafeFileName(const QString& name) {
    static const QString kUnsafe = QStringLiteral("\\/:,;*?<>|\"");
    QString safe = name;
    for (QChar c : name) {
        if (kUnsafe.contains(c)) {
            safe = ToWide(name);
            break;
        }
    }
    safe.replace(u'\\', u'￥');
    return safe;
}

WriteResult WriteLinesFile(const QString& path, const std::function<void(LineEncoder&)>& produce) {
    FileReplacement file(path);
    if (!file.Open()) return {Result::Failure(file.Error()), 0};
    LineEncoder encoder([&file](const QByteArray& piece) { return file.Write(piece); });
    produce(encoder);
    // A failed write leaves its reason in the replacement; the commit then fails.
    encoder.Flush();
    if (!file.Commit()) return {Result::Failure(file.Error()), encoder.Replaced()};
    return {Result::Success(), encoder.Replaced()};
}

WriteResult WriteCp932LinesFile(const QString& path, const QStringList& lines) {
    return WriteLinesFile(path, [&lines](LineEncoder& out) {
        for (const QString& line : lines) out.Line(line);
    });
}

}  // namespace tovmira
