#pragma once

#include <QString>
#include <QStringList>

#include "books/account_chart.h"
#include "books/business_type.h"
#include "books/journal.h"

namespace tovmira {

// Everything an accounting file holds: the books of one business for one year.
struct Books {
    BusinessType businessType = kCorporate;
    AccountChart chart = AccountChart::BuiltIn();
    Journal journal;
    bool taxCategoriesOn = false;
    // Quick-entry templates: names and stored texts, index for index.
    QStringList templateNames;
    QStringList templateTexts;
    QString nextYearFileName;
};

}  // namespace tovmira
