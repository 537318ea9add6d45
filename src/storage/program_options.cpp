#include "storage/program_options.h"

#include <QDir>
#include <QFile>

#include "platform/regular_file.h"

namespace tovmira {

namespace {

// A few lines written by hand; a huge file is not read further.
constexpr qint64 kReadLimit = 64 * 1024;

}  // namespace

QString OptionsFilePath(const QString& settingsFolder) {
    if (settingsFolder.isEmpty()) return {};
    return QDir(settingsFolder).filePath(kOptionsFileName);
}

QString ReadOption(const QString& path, const QString& key) {
    if (path.isEmpty()) return {};
    QFile file;
    if (!OpenRegularFileForReading(file, path).isEmpty()) return {};
    QString text = QString::fromUtf8(file.read(kReadLimit));
    // An editor may have put a byte order mark in front of the first key.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QString value;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';')) continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) continue;
        if (line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            value = line.mid(equals + 1).trimmed().toString();
    }
    return value;
}

}  // namespace tovmira
