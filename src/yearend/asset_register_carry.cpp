#include "yearend/asset_register_carry.h"

#include <QDir>
#include <algorithm>
#include <unordered_set>

#include "assets/register_carry.h"
#include "assets/register_file.h"
#include "storage/locations.h"

namespace tovmira {

Result CarryAssetRegister(const Locations& locations, const QString& closedName,
                          const QString& nextName, bool nextIsNew, BusinessType type) {
    using namespace assets;
    const RegisterRead closed = ReadRegister(RegisterPath(locations, closedName));
    if (!closed.read.found()) return Result::Success();
    const QString nextPath = RegisterPath(locations, nextName);
    const QString failure = QDir::toNativeSeparators(nextPath) +
                            QStringLiteral(" に固定資産台帳を引き継げませんでした\r\n");
    if (closed.assets.year == 0)
        return Result::Failure(failure + QStringLiteral("台帳の年度がわかりません"));

    AssetRegister next = CarryRegister(closed.assets, type);
    if (!nextIsNew) {
        const RegisterRead existing = ReadRegister(nextPath);
        const QDate nextFirst = PeriodOf(next).first;
        std::unordered_set<int> used;
        for (const Asset& asset : next.assets) used.insert(asset.id);
        int freeId = NextAssetId(next);
        for (Asset asset : existing.assets.assets) {
            const QDate inUse = asset.inUse.isValid() ? asset.inUse : asset.acquired;
            // Carried from the closed year: in use before the next year began, or an
            // asset the closed year holds too (one not yet in use then).
            const bool carried =
                inUse < nextFirst || std::any_of(closed.assets.assets.begin(),
                                                 closed.assets.assets.end(), [&](const Asset& old) {
                                                     return old.name == asset.name &&
                                                            old.acquired == asset.acquired &&
                                                            old.cost == asset.cost;
                                                 });
            if (carried) continue;
            if (!used.insert(asset.id).second) asset.id = freeId++;
            freeId = std::max(freeId, asset.id + 1);
            next.assets.push_back(std::move(asset));
        }
        next.postings = existing.assets.postings;
    }
    const KeptWrite written = WriteRegister(nextPath, next, QDateTime::currentDateTime());
    if (!written.ok) return Result::Failure(failure + written.error);
    if (!closed.read.whole()) return Result::Failure(closed.read.Describe());
    if (!written.notice.isEmpty()) return Result::Failure(written.notice);
    return Result::Success();
}

}  // namespace tovmira
