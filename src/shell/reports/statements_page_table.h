#pragma once

class QTableWidget;
class QWidget;

namespace tovmira {

namespace statements {
struct PageGroup;
}

// A read-only table of one page of a form as the form lays it out: each part under
// its title and its columns' names, then its lines with the form's number, the
// caption and the amounts in whole yen, right-aligned and grouped by threes.
QTableWidget* NewStatementPageTable(const statements::PageGroup& page, QWidget* parent);

}  // namespace tovmira
