#pragma once

#include <QString>
#include <QtGlobal>

namespace tovmira {

// The fields of one imported entry as text, as the entry panel would hold them:
// what the file gave, or what the user typed over it in the preview.
struct ImportEntry {
    QString date;
    QString debit;  // an account: its list item, its number or its name
    QString credit;
    QString description;
    QString amount;
    QString taxCode;  // a category text such as 課仕10; empty for none

    friend bool operator==(const ImportEntry&, const ImportEntry&) = default;
};

enum class LineStatus {
    Ready,       // becomes the row shown
    Duplicate,   // equal to a row already in the journal: left out unless included
    Incomplete,  // a statement line whose other account is still to be chosen
    Refused,     // cannot become a row; the reason says why
};

// One line of an imported file with its result.
struct ImportLine {
    qsizetype number = 0;  // the line's number in the file, from 1
    ImportEntry entry;
    LineStatus status = LineStatus::Refused;
    QString reason;  // why the line is refused or incomplete
    QString row;     // the journal row built, when Ready or Duplicate
    // Where the other account of a statement line came from: a rule, a past
    // entry (as a hint for the user), or nothing.
    QString source;
    // Whether the user may change the fields (statement lines): a journal line is
    // taken as the export wrote it.
    bool editable = false;
};

}  // namespace tovmira
