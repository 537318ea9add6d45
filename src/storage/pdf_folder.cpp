#include "storage/pdf_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/file_replacement.h"
#include "platform/regular_file.h"
#include "platform/text_file_writer.h"

namespace tovmira {

namespace {

// A remembered folder longer than this is no folder this program wrote.
constexpr qint64 kMaxMemoryBytes = 64 * 1024;

}  // namespace

PdfFolder::PdfFolder(QString settingsFolder, FolderInputs folders)
    : settingsFolder_(std::move(settingsFolder)), folders_(std::move(folders)) {}

QString PdfFolder::MemoryFile() const {
    return settingsFolder_.isEmpty() ? QString() : QDir(settingsFolder_).filePath(kFileName);
}

QString PdfFolder::StartFolder() const {
    const QString memory = MemoryFile();
    QFile file;
    if (!memory.isEmpty() && OpenRegularFileForReading(file, memory).isEmpty()) {
        const QString remembered =
            QString::fromUtf8(file.read(kMaxMemoryBytes)).section(u'\n', 0, 0).trimmed();
        // Only an absolute path: a relative one would lead into the working folder.
        if (QDir::isAbsolutePath(remembered) && QFileInfo(remembered).isDir()) return remembered;
    }
    return DocumentsFolder(folders_);
}

QString PdfFolder::SuggestedPath(const QString& documentName) const {
    return QDir(StartFolder()).filePath(SafeFileName(documentName) + QStringLiteral(".pdf"));
}

bool PdfFolder::Remember(const QString& writtenFile) const {
    const QString memory = MemoryFile();
    if (memory.isEmpty() || writtenFile.isEmpty()) return false;
    const QString folder = QFileInfo(writtenFile).absolutePath();
    FileReplacement file(memory);
    return file.Open() && file.Write((folder + u'\n').toUtf8()) && file.Commit();
}

}  // namespace tovmira
