#pragma once

#include <QString>
#include <optional>

#include "cli/cli.h"
#include "search/range_filter.h"

namespace tovmira::cli {

// The row filter of the options given: dates as yyyy/m/d, amounts as numbers,
// the account as its number. Nothing, with the problem in words, for a value
// that is none of these.
std::optional<RangeFilter> RangeFilterOf(const Invocation& invocation, QString& problem);

}  // namespace tovmira::cli
