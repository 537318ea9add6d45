#pragma once

#include <QString>
#include <vector>

#include "statements/statement.h"

namespace tovmira::statements {

// The parts of a form that share one page, as the window shows them on a tab and
// the printout on a sheet: the individual forms' pages in their numbers' order
// (the breakdowns of page 2 after its monthly table), the other statements in the
// order computed.
struct PageGroup {
    QString id;
    QString heading;  // "青色申告決算書（一般用）　1ページ", "決算報告書　貸借対照表"
    QString tab;  // the tab's caption: "1ページ", "貸借対照表"
    std::vector<const StatementPage*> parts;
};

// Points into statements, which must outlive the groups.
std::vector<PageGroup> GroupPages(const Statements& statements, const QString& formTitle);

// A line's caption with the detail of a breakdown row after it in brackets.
QString LineCaption(const StatementLine& line);

}  // namespace tovmira::statements
