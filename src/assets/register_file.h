#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "assets/asset.h"
#include "storage/companion_keeper.h"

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
    // How the file read: whether it was there, and the lines not taken.
    KeptRead read;
};

// Reads the text. A line that is not understood is left out and named; an asset
// without a name, a date of acquisition, a cost or a method, or one that fails the
// checks an asset entered by hand or imported must pass, is left out whole and
// named by its first line.
RegisterRead ParseRegister(QStringView text);
// Reads the file through the keeper; a missing file is an empty register.
RegisterRead ReadRegister(const QString& path);

// The register as a kind of kept file.
const KeptKind& RegisterKind();

// Replaces the file in one step through the keeper, its folder created when
// missing: a file there that did not read whole is set aside first and the result's
// notice says so; one that cannot be read is not replaced unless
// `replaceUnreadable` says the user agreed (it is then set aside too).
KeptWrite WriteRegister(const QString& path, const AssetRegister& assets,
                        const QDateTime& now = QDateTime::currentDateTime(),
                        bool replaceUnreadable = false);

// Where the register of a books file lives: in its companion folder (empty for a
// name that leads elsewhere), and for a books file given by its path, beside it.
QString RegisterPath(const Locations& locations, const QString& booksName);
QString RegisterPathBeside(const QString& booksPath);

// The largest amount of yen the register takes: twelve digits.
inline constexpr std::int64_t kMaxYen = 999'999'999'999;

}  // namespace tovmira::assets
