#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "history/change_record.h"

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

struct ParsedHistory {
    bool ok = false;
    QList<ChangeRecord> records;
    // Why the text is not a history, with the line number, when not ok.
    QString error;
};

// Reads a whole history file. Anything that is not exactly the format above
// (bytes that are not UTF-8, an unknown line, a last line without its line end,
// as an interrupted write leaves it) makes it damaged.
ParsedHistory ParseHistory(const QByteArray& bytes);

}  // namespace tovmira
