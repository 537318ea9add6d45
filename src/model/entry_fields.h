#pragma once

#include <QString>

#include "books/tax_categories.h"

namespace tovmira {

// The entry panel as plain data. The account fields are editable lists over the
// shared account items: each has the selected item and the text it shows.
struct EntryPanel {
    QString date;
    QString debitText;
    qsizetype debitItem = -1;
    QString creditText;
    qsizetype creditItem = -1;
    QString description;
    QString amount;
    int taxIndex = kOutsideTax;
};

}  // namespace tovmira
