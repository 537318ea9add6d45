#include "storage/window_geometry_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "platform/line_reader.h"
#include "storage/companion_keeper.h"

namespace tovmira {

namespace {

// A geometry record is some tens of bytes; a larger file is not one.
constexpr qint64 kReadLimit = 4096;

QString PlacementLine(const Settings& settings) {
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(settings.windowState)
        .arg(settings.width)
        .arg(settings.height)
        .arg(settings.left)
        .arg(settings.top);
}

}  // namespace

QString WindowGeometryPath(const QString& settingsFile) {
    const QFileInfo settings(settingsFile);
    return settings.dir().filePath(settings.completeBaseName() + QStringLiteral(".geometry"));
}

void ReadWindowGeometryFile(const QString& path, Settings& settings) {
    settings.windowGeometry.clear();
    // A geometry that cannot be read is a window placed as at the first start.
    const KeptText text = ReadKeptText(path, {QStringLiteral("ウィンドウの配置"), kReadLimit, {}});
    if (text.read.state != KeptState::Whole) return;
    const QStringList lines = SplitLines(text.text);
    if (lines.size() < 2 || lines[0] != PlacementLine(settings)) return;
    const auto decoded = QByteArray::fromBase64Encoding(
        lines[1].toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (decoded) settings.windowGeometry = *decoded;
}

WriteResult WriteWindowGeometryFile(const QString& path, const Settings& settings) {
    if (settings.windowGeometry.isEmpty()) return {Result::Success(), 0};
    return WriteCp932LinesFile(
        path, {PlacementLine(settings), QString::fromLatin1(settings.windowGeometry.toBase64())});
}

}  // namespace tovmira
