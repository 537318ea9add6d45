#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "assets/asset.h"
#include "platform/result.h"

namespace tovmira {
struct Locations;
}

namespace tovmira::assets {

// The register file of a books file: UTF-8 text with LF line ends. A comment line,
// the register's own lines "key=value" (format, year, first_month, blue_return,
// posted), then one block per asset: a line "[asset]" and its lines "key=value"
// (id, name, kind, quantity, acquired, in_use, cost, method, life,
// business_percent, opening, revised_base, slot, disposed, proceeds). Dates are
// yyyy/mm/dd, amounts whole yen, an empty value is none.
QByteArray FormatRegister(const AssetRegister& assets);

struct RegisterRead {
    AssetRegister assets;
    bool found = false;  // the file exists
    // What was not taken, by line number; empty when everything was read.
    QStringList problems;
};

// Reads the text. A line that is not understood is left out and named; an asset
// without a name, a date of acquisition, a cost or a method is left out whole.
RegisterRead ParseRegister(QStringView text);
// Reads the file; a missing file is an empty register and no problem.
RegisterRead ReadRegister(const QString& path);

// Replaces the file in one step, its folder created when missing; on failure the
// reason in words.
Result WriteRegister(const QString& path, const AssetRegister& assets);

// Where the register of a books file lives: in its companion folder (empty for a
// name that leads elsewhere), and for a books file given by its path, beside it.
QString RegisterPath(const Locations& locations, const QString& booksName);
QString RegisterPathBeside(const QString& booksPath);

// The largest amount of yen the register takes: twelve digits.
inline constexpr std::int64_t kMaxYen = 999'999'999'999;

}  // namespace tovmira::assets
