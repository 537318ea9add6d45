#pragma once

#include <QString>

#include "platform/result.h"

namespace tovmira {

// The error names which file and why.
using CopyResult = Result;

// Copies a regular file onto target through a new file beside it that replaces
// the target by a rename only once every byte is written and flushed: a failed
// copy leaves the target as it was, never cut short and never gone.
CopyResult CopyFileOver(const QString& source, const QString& target);

// Whether two regular files hold the same bytes; false when either cannot be read.
bool SameFileContent(const QString& first, const QString& second);

}  // namespace tovmira
