#include "import/import_file.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "platform/regular_file.h"

namespace tovmira {

QString ReadImportFile(const QString& path, QByteArray& bytes) {
    QFile file;
    if (const QString problem = OpenRegularFileForReading(file, path); !problem.isEmpty())
        return problem;
    if (file.size() > kLargestImportFile)
        return QStringLiteral("ファイルが大きすぎます（%1 MB まで）")
            .arg(kLargestImportFile / (1024 * 1024));
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return file.errorString();
    return {};
}

ImportBooks ImportBooksOf(const Books& books, const QStringList& items, const QDate& today) {
    return {items, books.chart, books.journal.Rows(), today, books.taxCategoriesOn};
}

bool IsSameFile(const QString& a, const QString& b) {
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    if (canonicalA.isEmpty()) return false;
    if (canonicalA == QFileInfo(b).canonicalFilePath()) return true;
    // Two names of one file (a hard link) share the device and the node.
    struct stat first {};
    struct stat second {};
    if (stat(QFile::encodeName(a).constData(), &first) != 0 ||
        stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_ino != 0 && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace tovmira
