#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

#include "platform/result.h"

namespace tovmira {

// The one keeper of the files the program keeps beside the books and in the
// settings folder (the asset register, the statements' and the return's settings,
// the waiting history changes, the import settings, the window geometry, the
// options). It reads them bounded (regular files only, never through a symbolic
// link, no larger than the kind allows), hands the parser the text with every line
// that is not UTF-8 taken out and named, and writes them through the checked writer.
//
// Its contract: a file read in part is never written back in part. Before a file
// that does not read whole is replaced, it is set aside as it is
// ("<name>.damaged-<time>") and the write says so in words; a file that cannot be
// read at all (no permission) is not replaced until it can be read or the caller
// says the user agreed.

// A line of a kept file that was not taken, and why.
struct DamagedLine {
    qsizetype number = 0;  // from 1
    QString text;          // the line as read, at most 80 characters
    QString reason;        // empty: the line is not understood
};

// What a parse of a kept text found besides its records.
struct LineFindings {
    QList<DamagedLine> damaged;
    bool recognised = false;  // some line was taken as the kind's
};

// What kind of file is kept: its name in messages, the size no file of the kind
// reaches, and its parse.
struct KeptKind {
    QString title;  // "固定資産台帳"
    qint64 limit = 0;
    // Reads a text of the kind and names the lines it could not take; what the
    // keeper uses to see whether a file on disk reads whole before replacing it.
    std::function<LineFindings(QStringView text)> check;
};

// How a kept file read.
enum class KeptState {
    Missing,     // there is no file: nothing to lose
    Whole,       // every line was taken
    Partial,     // some lines were not taken (they are in `damaged`)
    Unreadable,  // nothing could be read (`error` says why)
};

// What reading a kept file found, besides its records.
struct KeptRead {
    KeptState state = KeptState::Missing;
    QString path;
    QString title;
    QString error;          // why nothing could be read
    bool tooLarge = false;  // unreadable for its size alone: it can be set aside
    QList<DamagedLine> damaged;
    // Whether the file read as the kind at all (some line was taken): only then
    // are its lines quoted in a message, so that no other file's text is shown.
    bool recognised = false;

    bool whole() const { return state == KeptState::Missing || state == KeptState::Whole; }
    bool found() const { return state != KeptState::Missing; }
    // Adds what a parse found and settles the state.
    void Settle(LineFindings findings);
    // What was not read, in words: the file, then at most `shown` damaged lines
    // (each on its own line), then how many more. Empty when it read whole.
    QString Describe(qsizetype shown = 20) const;
};

// The largest number of damaged lines a message lists.
inline constexpr qsizetype kShownDamagedLines = 20;

// The bytes of a kept file, read bounded; the state is Whole once they are read.
struct KeptBytes {
    KeptRead read;
    QByteArray bytes;
};
KeptBytes ReadKeptBytes(const QString& path, const KeptKind& kind);

// The text of a kept file: its lines in UTF-8 (a byte order mark dropped); a line
// that is not UTF-8 is given as a lone U+FFFD and named in read.damaged, so that
// the line numbers stay the file's.
struct KeptText {
    KeptRead read;
    QString text;
};
KeptText ReadKeptText(const QString& path, const KeptKind& kind);

// Reads the file of `kind` and hands its text to `parse`, which takes the records
// and names the lines it could not take: the read holds the keeper's findings and
// the parse's. `parse` is not called for a file missing or unreadable.
KeptRead ReadKeptFile(const QString& path, const KeptKind& kind,
                      const std::function<LineFindings(QStringView text)>& parse);

// Checks a whole text as `kind` reads it, for a read of the same file.
KeptRead CheckKeptText(const KeptText& text, const KeptKind& kind);

// What a write of a kept file did.
struct [[nodiscard]] KeptWrite : Result {
    // Where the file as it was went, when it did not read whole; empty otherwise.
    QString setAside;
    // What to tell the user once: what was kept, what could not be read, and
    // where the file as it was is now. Empty when there is nothing to tell.
    QString notice;
};

// Replaces the file with `bytes` through the checked writer, its folder made when
// missing. A file there that does not read whole as `kind` is set aside first
// ("<path>.damaged-<yyyyMMdd-HHmmss>"), and so is one too large to be of the kind;
// one that cannot be read at all (no permission, not a regular file, a link) is
// left alone and the write refused, unless `replaceUnreadable` says the user agreed.
KeptWrite WriteKeptFile(const QString& path, const QByteArray& bytes, const KeptKind& kind,
                        const QDateTime& now, bool replaceUnreadable = false);

// Moves a file aside to "<path>.damaged-<yyyyMMdd-HHmmss>" (with "-2", "-3", ...
// when taken); the new path, or empty when it could not be moved.
QString SetFileAside(const QString& path, const QDateTime& now);

}  // namespace tovmira
