#include "storage/program_options.h"

#include <QDir>
#include <QFile>

#include "storage/companion_keeper.h"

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
    // Written by hand: a file too large, a link or lines not in UTF-8 give no value
    // from those lines, never another file's text. A byte order mark is dropped.
    const KeptText kept = ReadKeptText(path, {QStringLiteral("オプション"), kReadLimit, {}});
    if (kept.read.state != KeptState::Whole && kept.read.state != KeptState::Partial) return {};
    const QString& text = kept.text;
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
