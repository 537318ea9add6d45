#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "statements/statement.h"
#include "statements/statements_settings.h"

namespace tovmira::statements {

// A breakdown of wages as the forms lay it out: the rows entered (name, months,
// amount), その他 for what the books hold beyond them (left out when nothing), and
// 計, which is the books' figure of the line the breakdown explains.
void AddWageBreakdown(Statements& out, const QString& page, const QString& title,
                      const std::vector<BreakdownRow>& rows, std::int64_t bookAmount,
                      const std::vector<int>& sources);

// A breakdown the books hold no figure for (地代家賃, 利子割引料): the rows as
// entered and their 計.
void AddEnteredBreakdown(Statements& out, const QString& page, const QString& title,
                         const std::vector<BreakdownRow>& rows);

}  // namespace tovmira::statements
