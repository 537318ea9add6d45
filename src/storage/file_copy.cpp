#include "storage/file_copy.h"

#include <QDir>
#include <QFile>
#include <cstring>

#include "platform/file_replacement.h"
#include "platform/regular_file.h"

namespace tovmira {

namespace {

constexpr qint64 kBlockSize = 256 * 1024;

CopyResult Failed(const QString& path, const QString& reason) {
    return {false, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason)};
}

}  // namespace

CopyResult CopyFileOver(const QString& source, const QString& target) {
    QFile in;
    const QString openError = OpenRegularFileForReading(in, source);
    if (!openError.isEmpty()) return Failed(source, openError);
    // The same checked replacement as every other file: the target is replaced only
    // when every byte reached the disk.
    FileReplacement out(target);
    if (!out.Open()) return Failed(target, out.Error());
    QByteArray block(kBlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(block.data(), block.size());
        if (got < 0) return Failed(source, in.errorString());
        if (got == 0) break;
        if (!out.Write(QByteArrayView(block.constData(), got))) return Failed(target, out.Error());
    }
    if (!out.Commit()) return Failed(target, out.Error());
    return {true, {}};
}

bool SameFileContent(const QString& first, const QString& second) {
    QFile a;
    QFile b;
    if (!OpenRegularFileForReading(a, first).isEmpty()) return false;
    if (!OpenRegularFileForReading(b, second).isEmpty()) return false;
    if (a.size() != b.size()) return false;
    QByteArray blockA(kBlockSize, Qt::Uninitialized);
    QByteArray blockB(kBlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 gotA = a.read(blockA.data(), blockA.size());
        const qint64 gotB = b.read(blockB.data(), blockB.size());
        if (gotA < 0 || gotB < 0 || gotA != gotB) return false;
        if (gotA == 0) return true;
        if (std::memcmp(blockA.constData(), blockB.constData(), gotA) != 0) return false;
    }
}

}  // namespace tovmira
