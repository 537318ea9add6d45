#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace tovmira {

// What one change did to the books.
enum class ChangeKind {
    Opened,           // the journal as found when the history began
    Posted,           // a row inserted
    Corrected,        // a row replaced by another (possibly moved by its new date)
    Deleted,          // a row removed
    Moved,            // a row moved within its day
    TemplateAdded,    // a quick-entry template registered
    TemplateDeleted,  // a quick-entry template deleted
    AccountRenamed,   // an account's name changed
    OpeningBalance,   // an account's opening balance changed
    Converted,        // the chart converted between corporate and individual
    CarriedForward,   // this year closed into the next year's file
    CarriedFrom,      // this file opened by the carry-forward of the year before
    BackupRestored,   // a damaged file replaced by its backup: the rows that took back
                      // (old lines) and any the backup held beyond the history (new)
    TaxSwitched,      // the consumption-tax switch turned on ("入") or off ("切")
};

// Who brought the change about: the user's own action, undoing or redoing one, or
// the recovery copy of changes a crash left unsaved, taken back in.
enum class ChangeCause { Action, Undo, Redo, Recovered };

// One change that reached the saved file. Rows, names and values are kept as the
// file holds them; oldLines and newLines are what stood before and after (one row,
// a template's name and stored text, a name, a balance, or every row of the
// journal as found). `place` is the row (or slot, or template) number counted
// from 1, `to` where a row went when it moved, 0 when not given.
struct ChangeRecord {
    QDateTime saved;
    QDateTime changed;
    ChangeKind kind = ChangeKind::Posted;
    ChangeCause cause = ChangeCause::Action;
    qsizetype place = 0;
    qsizetype to = 0;
    QStringList oldLines;
    QStringList newLines;

    bool operator==(const ChangeRecord&) const = default;
};

// The word the history file, the window and the export use for a kind and a
// cause ("記帳", "修正", ...; "" for an action, "元に戻す", "やり直し").
QString ChangeKindWord(ChangeKind kind);
std::optional<ChangeKind> ChangeKindOfWord(QStringView word);
QString ChangeCauseWord(ChangeCause cause);
std::optional<ChangeCause> ChangeCauseOfWord(QStringView word);

// The rows and templates that a restored recovery copy changed, against the books
// as saved: every row or template the copy lacks as a deletion (from the last up,
// at its place in the saved books), then every one the copy adds as a posting or
// registration at its place in the restored books (templates given as their name
// and stored text); rows are compared as texts, so
// a correction shows as a deletion and a posting. The changes made before the crash
// were never saved, so their own records are gone; this is what reaches the file.
QList<ChangeRecord> RecordsOfRestoredCopy(const QList<QString>& savedRows,
                                          const QList<QString>& restoredRows,
                                          const QList<QStringList>& savedTemplates,
                                          const QList<QStringList>& restoredTemplates,
                                          const QDateTime& when);

// The kind with its cause as one label: "削除", "削除（元に戻す）".
QString ChangeLabel(const ChangeRecord& record);

}  // namespace tovmira
