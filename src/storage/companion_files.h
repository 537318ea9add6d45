#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "platform/result.h"
#include "storage/locations.h"

namespace tovmira {

// Files that belong to one accounting file without being part of it: the tax
// return settings, the correction history, the asset register and the recovery
// copy. They live together in a folder per accounting file, "付属/<name>" inside
// the data folder; the file panel lists only files, so it never offers them as
// books, and the data file's own bytes never change for them.
inline const QString kCompanionFolderName = QStringLiteral("付属");

enum class CompanionFile {
    TaxReturnSettings,   // the method, business class and interim payments
    History,             // every change that reached the saved file
    RecoveryCopy,        // the unsaved books, written in the background
    AssetRegister,       // the fixed assets and the depreciation postings made
    StatementsSettings,  // the year's statements: deduction, moves, breakdowns, budgets
    PendingHistory,      // changes saved with the books that the history could not take yet
};
// The companion files the backup copies, in the order it copies them.
inline constexpr CompanionFile kBackedUpCompanionFiles[] = {
    CompanionFile::TaxReturnSettings, CompanionFile::History, CompanionFile::AssetRegister,
    CompanionFile::StatementsSettings};

// The file's name inside the folder ("tax-return.txt", "history.txt",
// "recovery.txt", "history-pending.txt", "assets.txt", "statements.txt"): readable text,
// UTF-8 unless the file
// itself says otherwise.
QString CompanionFileName(CompanionFile file);

// Whether the backup copies the file along with the accounting file. The recovery
// copy and the waiting history changes are not copied: they are short-lived files
// of their own, and an old one brought back would offer changes the user already
// saved or discarded, or add changes to the history a second time.
bool IsBackedUp(CompanionFile file);

// The folder of an accounting file's companion files, and one file in it. Empty
// for a name that would lead out of the data folder, like AccountingFilePath.
QString CompanionFolderPath(const Locations& locations, const QString& name);
QString CompanionFilePath(const Locations& locations, const QString& name, CompanionFile file);

// The same in the backup folder ("Bak/付属/<name>"), where the backup keeps its
// copies of the companion files.
QString BackupCompanionFolderPath(const Locations& locations, const QString& name);
QString BackupCompanionFilePath(const Locations& locations, const QString& name,
                                CompanionFile file);

// Creates the companion folder of an accounting file where missing; true when it
// exists afterwards.
bool CreateCompanionFolder(const Locations& locations, const QString& name);

// Replaces a companion text file with `bytes` in one step through the checked
// writer, its folder created when missing. On failure the reason in words;
// `missingPath` is the reason when there is no path.
Result WriteCompanionText(const QString& path, const QByteArray& bytes, const QString& missingPath);

// CreateCompanionFolder with the reason in words when the folder cannot be there
// ("…がフォルダーではなくファイルになっています" and the like): a file (or anything
// but a folder) in its place, a folder above it that cannot be made, no permission
// to write in it.
Result EnsureCompanionFolder(const Locations& locations, const QString& name);

// A companion file that could not be kept, told to the user once in the window:
// which file, of which books, and why, with what it means for the user.
struct CompanionFailure {
    CompanionFile file = CompanionFile::RecoveryCopy;
    QString booksName;
    QString reason;

    // The message: which file of which books cannot be written, the reason, and
    // what it means for the user, on three lines.
    QString Message() const;
    // Two failures of the same file of the same books for the same reason are one
    // to tell: the window tells each key once.
    QString Key() const;
};

// After an accounting file was deleted: moves its companion folder into the backup
// folder ("Bak/付属/<name>.deleted-<yyyyMMdd-HHmmss>"), so that a new file given the
// same name starts without the old history and settings, and nothing is lost.
// True when there was nothing to move or it moved; otherwise `error` says why.
bool SetCompanionFolderAside(const Locations& locations, const QString& name, const QDateTime& now,
                             QString* error);

}  // namespace tovmira
