#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include "books/books.h"
#include "import/row_check.h"

namespace tovmira {

// Larger than any statement or journal CSV by far (a million journal lines are
// about 80 MB); a larger file is refused before it is read.
inline constexpr qint64 kLargestImportFile = 512LL * 1024 * 1024;

// Reads a whole regular file to import. Empty text on success, else why not.
QString ReadImportFile(const QString& path, QByteArray& bytes);

// What an import needs of the books: their account items, chart and rows.
ImportBooks ImportBooksOf(const Books& books, const QStringList& items, const QDate& today);

// Whether two paths name the same file, through links too; false when either is
// missing.
bool IsSameFile(const QString& a, const QString& b);

}  // namespace tovmira
