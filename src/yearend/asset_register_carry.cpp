#include "yearend/asset_register_carry.h"

#include <QDir>

#include "assets/register_carry.h"
#include "assets/register_file.h"
#include "storage/locations.h"

namespace tovmira {

AssetRegisterCarry CarryAssetRegister(const Locations& locations, const QString& closedName,
                                      const QString& nextName, bool nextIsNew, BusinessType type) {
    using namespace assets;
    AssetRegisterCarry carry;
    const auto fail = [&carry](const QString& why) {
        carry.ok = false;
        carry.error = why;
        return carry;
    };
    const RegisterRead closed = ReadRegister(RegisterPath(locations, closedName));
    if (!closed.read.found()) {
        carry.ok = true;
        return carry;
    }
    const QString nextPath = RegisterPath(locations, nextName);
    const QString failure = QDir::toNativeSeparators(nextPath) +
                            QStringLiteral(" に固定資産台帳を引き継げませんでした\r\n");
    if (closed.assets.year == 0) return fail(failure + QStringLiteral("台帳の年度がわかりません"));

    AssetRegister next = CarryRegister(closed.assets, type);
    bool unchanged = false;
    if (!nextIsNew) {
        const RegisterRead existing = ReadRegister(nextPath);
        // Lines it could not take would be lost with the file.
        if (!existing.read.whole())
            return fail(failure +
                        QStringLiteral("次年度の固定資産台帳の一部を読み取れないため、"
                                       "書き換えませんでした\r\n") +
                        existing.read.Describe());
        if (existing.read.found()) {
            RegisterUpdate update = UpdateCarriedRegister(closed.assets, existing.assets, type);
            if (!update.ok) return fail(failure + update.error);
            carry.keptAsEntered = update.keptAsEntered;
            carry.removed = update.removed;
            unchanged = update.assets == existing.assets;
            next = std::move(update.assets);
        }
    }
    if (!unchanged)
        if (const Result written = WriteRegister(nextPath, next); !written.ok) {
            // Nothing was changed in the next year: there is nothing to name.
            carry.keptAsEntered.clear();
            carry.removed.clear();
            return fail(failure + written.error);
        }
    if (!closed.read.whole()) return fail(closed.read.Describe());
    carry.ok = true;
    return carry;
}

}  // namespace tovmira
