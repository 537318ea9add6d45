#pragma once

#include <QDate>
#include <cstdint>
#include <optional>

#include "assets/asset.h"

namespace tovmira::test {

// An asset put to use on the day it was acquired, as most of the cases need.
inline assets::Asset AssetOf(int id, const char* name, assets::Method method, std::int64_t cost,
                             const QDate& inUse, int life,
                             std::optional<std::int64_t> opening = std::nullopt) {
    assets::Asset asset;
    asset.id = id;
    asset.name = QString::fromUtf8(name);
    asset.method = method;
    asset.cost = cost;
    asset.acquired = inUse;
    asset.inUse = inUse;
    asset.life = life;
    asset.opening = opening;
    return asset;
}

}  // namespace tovmira::test
