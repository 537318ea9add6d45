// Feeds arbitrary bytes to the readers of the files kept beside the books that no
// other target reaches: the keeper's own read, the statements' settings, the
// waiting history changes, the recovery copy's origin, the window geometry and the
// options. None may crash; a file that reads is whole or names its damaged lines;
// the statements' settings read are written as they write them and read back into
// the same, so a setting that would not come back is caught here.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "history/pending_history.h"
#include "statements/statements_settings.h"
#include "storage/companion_keeper.h"
#include "storage/program_options.h"
#include "storage/recovery_copy.h"
#include "storage/window_geometry_file.h"

using namespace tovmira;

namespace {

QString FileOf(const QByteArray& bytes) {
    static const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("kept.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) __builtin_trap();
    file.write(bytes);
    return path;
}

void KeeperRead(const QByteArray& bytes) {
    const KeptKind kind{QStringLiteral("fuzz"), 1 << 16, [](QStringView text) {
                            LineFindings findings;
                            qsizetype number = 0;
                            for (QStringView line : text.split(u'\n')) {
                                ++number;
                                if (line.startsWith(u'!'))
                                    findings.damaged.push_back({number, {}, {}});
                            }
                            return findings;
                        }};
    const KeptText text = ReadKeptText(FileOf(bytes), kind);
    const KeptRead read = CheckKeptText(text, kind);
    // Every damaged line is one of the file's, named once, in order.
    const qsizetype lines = bytes.count('\n') + 1;
    qsizetype last = 0;
    for (const DamagedLine& line : read.damaged) {
        if (line.number <= last || line.number > lines) __builtin_trap();
        last = line.number;
    }
    if (read.state != KeptState::Unreadable && read.whole() != read.damaged.isEmpty())
        __builtin_trap();
    (void)read.Describe();
}

void StatementsSettingsRoundTrip(const QByteArray& bytes) {
    const statements::StatementsSettingsRead read =
        statements::ParseStatementsSettings(QString::fromUtf8(bytes));
    const statements::StatementsSettingsRead again = statements::ParseStatementsSettings(
        QString::fromUtf8(statements::FormatStatementsSettings(read.settings)));
    if (!again.kept.damaged.isEmpty() || !(again.settings == read.settings)) __builtin_trap();
}

void PendingHistoryRead(const QByteArray& bytes) {
    const PendingHistory pending = ReadPendingHistory(FileOf(bytes));
    if (pending.status == PendingHistory::Status::Damaged &&
        (pending.error.isEmpty() || !pending.records.isEmpty()))
        __builtin_trap();
}

void RecoveryOriginRead(const QByteArray& bytes) {
    if (const std::optional<RecoveryOrigin> origin = ParseRecoveryOrigin(bytes))
        if (origin->booksId.isEmpty()) __builtin_trap();
}

void GeometryAndOptionsRead(const QByteArray& bytes) {
    const QString path = FileOf(bytes);
    Settings settings;
    ReadWindowGeometryFile(path, settings);
    (void)ReadOption(path, QStringLiteral("homepage"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the reader, the rest is the file.
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1,
                           static_cast<qsizetype>(size - 1));
    switch (data[0] % 5) {
        case 0:
            KeeperRead(bytes);
            break;
        case 1:
            StatementsSettingsRoundTrip(bytes);
            break;
        case 2:
            PendingHistoryRead(bytes);
            break;
        case 3:
            RecoveryOriginRead(bytes);
            break;
        default:
            GeometryAndOptionsRead(bytes);
            break;
    }
    return 0;
}
