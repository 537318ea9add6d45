#include "storage/companion_files.h"

#include <QDir>
#include <QFileInfo>

#include "platform/file_replacement.h"

namespace tovmira {

namespace {

QString FolderIn(const QString& root, const QString& name) {
    if (root.isEmpty()) return {};
    // AccountingFilePath refuses names that lead elsewhere; the same check here.
    Locations inside;
    inside.dataFolder = root + u'/' + kCompanionFolderName;
    return AccountingFilePath(inside, name);
}

QString FileIn(const QString& folder, CompanionFile file) {
    return folder.isEmpty() ? QString() : folder + u'/' + CompanionFileName(file);
}

}  // namespace

QString CompanionFileName(CompanionFile file) {
    switch (file) {
        case CompanionFile::TaxReturnSettings:
            return QStringLiteral("tax-return.txt");
        case CompanionFile::History:
            return QStringLiteral("history.txt");
        case CompanionFile::RecoveryCopy:
            return QStringLiteral("recovery.txt");
        case CompanionFile::AssetRegister:
            return QStringLiteral("assets.txt");
        case CompanionFile::StatementsSettings:
            return QStringLiteral("statements.txt");
        case CompanionFile::PendingHistory:
            return QStringLiteral("history-pending.txt");
    }
    return {};
}

bool IsBackedUp(CompanionFile file) {
    return file != CompanionFile::RecoveryCopy && file != CompanionFile::PendingHistory;
}

QString CompanionFolderPath(const Locations& locations, const QString& name) {
    return FolderIn(locations.dataFolder, name);
}

QString CompanionFilePath(const Locations& locations, const QString& name, CompanionFile file) {
    return FileIn(CompanionFolderPath(locations, name), file);
}

QString BackupCompanionFolderPath(const Locations& locations, const QString& name) {
    return FolderIn(locations.backupFolder, name);
}

QString BackupCompanionFilePath(const Locations& locations, const QString& name,
                                CompanionFile file) {
    return FileIn(BackupCompanionFolderPath(locations, name), file);
}

bool CreateCompanionFolder(const Locations& locations, const QString& name) {
    return EnsureCompanionFolder(locations, name).ok;
}

Result EnsureCompanionFolder(const Locations& locations, const QString& name) {
    const QString folder = CompanionFolderPath(locations, name);
    if (folder.isEmpty()) return {false, QStringLiteral("ファイル名として使えません")};
    // Every level is looked at, so that a file where a folder belongs is named.
    const QString parent = QFileInfo(folder).path();
    for (const QString& level : {parent, folder}) {
        const QFileInfo info(level);
        if ((info.exists() || info.isSymLink()) && !info.isDir())
            return {false, QStringLiteral("%1 がフォルダーではなくファイルになっています")
                               .arg(QDir::toNativeSeparators(level))};
    }
    if (!QDir().mkpath(folder))
        return {false,
                QStringLiteral("%1 を作れません（書き込みの権限がないか、ディスクがいっぱいです）")
                    .arg(QDir::toNativeSeparators(folder))};
    if (!QFileInfo(folder).isWritable())
        return {
            false,
            QStringLiteral("%1 に書き込む権限がありません").arg(QDir::toNativeSeparators(folder))};
    return {true, {}};
}

Result WriteCompanionText(const QString& path, const QByteArray& bytes,
                          const QString& missingPath) {
    if (path.isEmpty()) return Result::Failure(missingPath);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return Result::Failure(QDir::toNativeSeparators(folder) +
                               QStringLiteral(" を作成できません"));
    FileReplacement file(path);
    if (!file.Open() || !file.Write(bytes) || !file.Commit()) {
        const QString error = file.Error();
        file.Cancel();
        return Result::Failure(error.isEmpty() ? QStringLiteral("書き込めませんでした") : error);
    }
    return Result::Success();
}

QString CompanionFailure::Message() const {
    QString what;
    QString meaning;
    switch (file) {
        case CompanionFile::RecoveryCopy:
            what = QStringLiteral("保存していない変更の控え");
            meaning = QStringLiteral(
                "このままでは、保存する前にプログラムが止まると保存していない変更は戻せません。"
                "こまめに保存してください");
            break;
        case CompanionFile::History:
            what = QStringLiteral("修正履歴");
            meaning = QStringLiteral("帳簿の保存はできますが、変更が修正履歴に記録されません");
            break;
        case CompanionFile::PendingHistory:
            what = QStringLiteral("修正履歴の書き込み待ちの変更");
            meaning = QStringLiteral(
                "プログラムを終えるまでに修正履歴へ書き込めないと、この変更の記録は失われます");
            break;
        case CompanionFile::TaxReturnSettings:
            what = QStringLiteral("消費税申告の設定");
            meaning = QStringLiteral("設定は次に開いたときには残っていません");
            break;
        case CompanionFile::AssetRegister:
            what = QStringLiteral("固定資産台帳");
            meaning = QStringLiteral("台帳の変更は次に開いたときには残っていません");
            break;
        case CompanionFile::StatementsSettings:
            what = QStringLiteral("決算書の設定");
            meaning = QStringLiteral("設定は次に開いたときには残っていません");
            break;
    }
    return QStringLiteral("%1 の%2を書き込めません\r\n%3\r\n%4")
        .arg(booksName, what, reason, meaning);
}

QString CompanionFailure::Key() const {
    return CompanionFileName(file) + u'\n' + booksName + u'\n' + reason;
}

bool SetCompanionFolderAside(const Locations& locations, const QString& name, const QDateTime& now,
                             QString* error) {
    const QString folder = CompanionFolderPath(locations, name);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return true;
    const QString parent = locations.backupFolder + u'/' + kCompanionFolderName;
    const QString base =
        parent + u'/' + name + QStringLiteral(".deleted-") + now.toString(u"yyyyMMdd-HHmmss");
    QString target = base;
    for (int counter = 2; QFileInfo::exists(target); ++counter)
        target = base + u'-' + QString::number(counter);
    if (!QDir().mkpath(parent) || !QDir().rename(folder, target)) {
        if (error) *error = QDir::toNativeSeparators(folder);
        return false;
    }
    return true;
}

}  // namespace tovmira
