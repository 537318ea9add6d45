#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "history/change_record.h"
#include "platform/result.h"

namespace tovmira {

// The history file: UTF-8 text with LF line ends that a person can read and a
// program can parse, only ever appended to. It opens with a header line and a few
// comment lines ("#"); then each save adds a block:
//
//   保存 2024-06-15T10:12:03
//   変更 2024-06-15T10:11:40 記帳 3
//   新 2024/06/01       1500 ...
//   変更 2024-06-15T10:11:52 修正（元に戻す） 4→2
//   旧 ...
//   新 ...
//
// A "変更" line gives the time of the change, its kind (with how it came about in
// brackets when it was undone or redone) and the row, slot or template number,
// with "→" and where the row went when it moved. "旧" and "新" lines follow with
// what stood before and after, one line each, as the books hold it; a backslash,
// a carriage return and a line feed in them are written \\, \r and \n. Blank lines
// and "#" lines are for the reader and are skipped.
inline constexpr char kHistoryHeader[] = "# 修正履歴 tovmira-history 1";

// The header and the comment lines a new history file starts with.
QByteArray HistoryPreamble();

// The blocks for records in order; a new "保存" line starts wherever the time of
// the save changes, and always before the first record.
QByteArray FormatHistoryRecords(const QList<ChangeRecord>& records);

// A stretch of the file that could not be read: its first and last line (counted
// from 1), the line that could not be read and why, and where the stretch lies
// among the records that could: after the first `after` of them. A change with any line that cannot
// be read is dropped whole with the stretch, so that no change is shown with half of what it did.
struct DamagedPart {
    qsizetype firstLine = 0;
    qsizetype lastLine = 0;
    qsizetype badLine = 0;  // the first line that could not be read
    QString reason;         // why badLine could not be read
    qsizetype after = 0;

    // "210 行目: ..." or "210～215 行目（212 行目: ...）".
    QString Describe() const;
    bool operator==(const DamagedPart&) const = default;
};

// What a history file holds that can be read, with the parts that cannot. A
// change after an unreadable "保存" line is kept with an invalid `saved` time.
struct ReadableHistory {
    QList<ChangeRecord> records;
    QList<DamagedPart> damaged;
    bool sound() const { return damaged.isEmpty(); }
};

// Reads a history file line by line and keeps every change that can be read
// whole; nothing in the bytes stops the reading. A line is damaged when it holds
// bytes that are not UTF-8, is not one of the lines above, or is the last line
// without its line end (as an interrupted write leaves it).
ReadableHistory ReadHistoryText(const QByteArray& bytes);

// The records of a sound history; when the text is not one, the error says why,
// with the line number.
struct [[nodiscard]] ParsedHistory : Result {
    QList<ChangeRecord> records;
};

// Reads a whole history file that must be sound: anything that is not exactly the
// format above makes it damaged, and then no record is returned.
ParsedHistory ParseHistory(const QByteArray& bytes);

// The lines in words for a message or the command line: "210 行目: ...",
// several joined by "、" (at most `shown` of them, then "ほか N か所").
QString DescribeDamage(const QList<DamagedPart>& damaged, qsizetype shown = 3);

}  // namespace tovmira
