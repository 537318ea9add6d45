#include "storage/companion_keeper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

#include "platform/file_replacement.h"
#include "platform/regular_file.h"

namespace tovmira {

namespace {

constexpr qsizetype kQuotedCharacters = 80;

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool IsThere(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A line quoted in a message: control characters shown as spaces, cut.
QString Quoted(QStringView line) {
    QString text = line.left(kQuotedCharacters).toString();
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = u' ';
    return text;
}

QString LimitText(qint64 limit) {
    if (limit >= qint64(1) << 20) return QStringLiteral("%1 MB").arg(limit >> 20);
    return QStringLiteral("%1 KB").arg(std::max<qint64>(1, limit >> 10));
}

KeptBytes Unreadable(KeptBytes kept, QString why) {
    kept.read.state = KeptState::Unreadable;
    kept.read.error = std::move(why);
    return kept;
}

// Splits the bytes at LF and decodes each line as UTF-8; a line that is not is
// named and handed on as a lone replacement character, which no parser takes, so
// that a record holding it is not taken with a value missing.
void DecodeLines(const QByteArray& bytes, KeptText& kept) {
    QByteArrayView rest(bytes);
    static const QByteArray kByteOrderMark("\xEF\xBB\xBF");
    if (rest.startsWith(kByteOrderMark)) rest = rest.sliced(kByteOrderMark.size());
    qsizetype number = 0;
    kept.text.reserve(rest.size());
    while (!rest.isEmpty()) {
        ++number;
        qsizetype end = rest.indexOf('\n');
        const QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(line);
        if (utf8.hasError()) {
            kept.read.damaged.push_back(
                {number, Quoted(text), QStringLiteral("UTF-8 として読めない文字があります")});
            kept.text += QChar(QChar::ReplacementCharacter);
        } else {
            kept.text += text;
        }
        if (end >= 0) kept.text += u'\n';
    }
}

}  // namespace

void KeptRead::Settle(LineFindings findings) {
    recognised = recognised || findings.recognised;
    damaged += std::move(findings.damaged);
    // A line found by the keeper and again by the parser is told once, with the
    // keeper's reason.
    std::stable_sort(
        damaged.begin(), damaged.end(),
        [](const DamagedLine& a, const DamagedLine& b) { return a.number < b.number; });
    damaged.erase(std::unique(damaged.begin(), damaged.end(),
                              [](const DamagedLine& a, const DamagedLine& b) {
                                  return a.number == b.number;
                              }),
                  damaged.end());
    if (state == KeptState::Whole && !damaged.isEmpty()) state = KeptState::Partial;
}

QString KeptRead::Describe(qsizetype shown) const {
    if (whole()) return {};
    QString text = QStringLiteral("%1 %2").arg(title, Native(path));
    if (state == KeptState::Unreadable) return text + QStringLiteral(" を読み込めません: ") + error;
    text += QStringLiteral(" の %1 行を読み取れませんでした").arg(damaged.size());
    for (qsizetype i = 0; i < damaged.size() && i < shown; ++i) {
        const DamagedLine& line = damaged[i];
        text += QStringLiteral("\r\n%1 行目").arg(line.number);
        if (!line.reason.isEmpty()) text += QStringLiteral(": ") + line.reason;
        // Lines are quoted only from a file that read as the kind it should be.
        if (recognised && !line.text.isEmpty()) text += QStringLiteral("「%1」").arg(line.text);
    }
    if (damaged.size() > shown)
        text += QStringLiteral("\r\nほか %1 行").arg(damaged.size() - shown);
    return text;
}

KeptBytes ReadKeptBytes(const QString& path, const KeptKind& kind) {
    KeptBytes kept;
    kept.read.path = path;
    kept.read.title = kind.title;
    if (path.isEmpty() || !IsThere(path)) return kept;
    QFile file;
    if (const QString problem = OpenRegularFileNoLink(file, path); !problem.isEmpty())
        return Unreadable(std::move(kept), problem);
    const QString tooLarge =
        QStringLiteral("大きすぎます（%1 までのファイルです）").arg(LimitText(kind.limit));
    if (file.size() > kind.limit) {
        kept.read.tooLarge = true;
        return Unreadable(std::move(kept), tooLarge);
    }
    // Read in pieces up to one byte past the limit: a file that grows while it is
    // read is still bounded, and nothing is reserved for the limit itself.
    QByteArray bytes;
    bytes.reserve(file.size());
    constexpr qint64 kPiece = 1 << 20;
    while (bytes.size() <= kind.limit) {
        const QByteArray piece = file.read(std::min(kPiece, kind.limit + 1 - bytes.size()));
        if (piece.isEmpty()) break;
        bytes += piece;
    }
    if (file.error() != QFileDevice::NoError)
        return Unreadable(std::move(kept), FileErrorText(file.errorString(), 0));
    if (bytes.size() > kind.limit) {
        kept.read.tooLarge = true;
        return Unreadable(std::move(kept), tooLarge);
    }
    kept.read.state = KeptState::Whole;
    kept.bytes = std::move(bytes);
    return kept;
}

KeptText ReadKeptText(const QString& path, const KeptKind& kind) {
    KeptBytes bytes = ReadKeptBytes(path, kind);
    KeptText kept;
    kept.read = std::move(bytes.read);
    if (kept.read.state != KeptState::Whole) return kept;
    DecodeLines(bytes.bytes, kept);
    // Lines quoted because they are not UTF-8 are shown only once some line was
    // taken; the state settles when the parser adds its own findings.
    if (!kept.read.damaged.isEmpty()) kept.read.state = KeptState::Partial;
    return kept;
}

KeptRead ReadKeptFile(const QString& path, const KeptKind& kind,
                      const std::function<LineFindings(QStringView text)>& parse) {
    const KeptText text = ReadKeptText(path, kind);
    KeptRead read = text.read;
    if (read.state == KeptState::Whole || read.state == KeptState::Partial)
        read.Settle(parse(text.text));
    return read;
}

KeptRead CheckKeptText(const KeptText& text, const KeptKind& kind) {
    KeptRead read = text.read;
    if (read.state != KeptState::Whole && read.state != KeptState::Partial) return read;
    if (kind.check) read.Settle(kind.check(text.text));
    return read;
}

QString SetFileAside(const QString& path, const QDateTime& now) {
    const QString base =
        path + QStringLiteral(".damaged-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 2; IsThere(target); ++n) {
        if (n > 1000) return {};
        target = base + u'-' + QString::number(n);
    }
    return QFile::rename(path, target) ? target : QString();
}

KeptWrite WriteKeptFile(const QString& path, const QByteArray& bytes, const KeptKind& kind,
                        const QDateTime& now, bool replaceUnreadable) {
    KeptWrite write;
    if (path.isEmpty()) {
        write.error = QStringLiteral("%1の場所がありません").arg(kind.title);
        return write;
    }
    const KeptRead before = CheckKeptText(ReadKeptText(path, kind), kind);
    if (before.state == KeptState::Unreadable && !before.tooLarge && !replaceUnreadable) {
        write.error = QStringLiteral("%1 %2 を読み込めないため、書き換えませんでした: %3")
                          .arg(kind.title, Native(path), before.error);
        return write;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        write.error = Native(folder) + QStringLiteral(" を作成できません");
        return write;
    }
    if (!before.whole()) {
        write.setAside = SetFileAside(path, now);
        if (write.setAside.isEmpty()) {
            write.error = QStringLiteral("%1 %2 を別の名前で残せないため、書き換えませんでした")
                              .arg(kind.title, Native(path));
            return write;
        }
    }
    FileReplacement file(path);
    if (!file.Open() || !file.Write(bytes) || !file.Commit()) {
        const QString error = file.Error();
        file.Cancel();
        // Nothing new took its place: the file as it was goes back.
        if (!write.setAside.isEmpty() && QFile::rename(write.setAside, path))
            write.setAside.clear();
        write.error = error.isEmpty() ? QStringLiteral("書き込めませんでした") : error;
        if (!write.setAside.isEmpty())
            write.error += QStringLiteral("\r\n元のファイルは %1 として残してあります")
                               .arg(Native(write.setAside));
        return write;
    }
    write.ok = true;
    if (!write.setAside.isEmpty()) {
        write.notice = before.Describe() + QStringLiteral(
                                               "\r\n読み取れた内容で書き直し、元のファイルは %1 "
                                               "として残しました")
                                               .arg(Native(write.setAside));
    }
    return write;
}

}  // namespace tovmira
