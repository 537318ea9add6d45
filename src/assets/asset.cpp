#include "assets/asset.h"

#include <algorithm>

namespace tovmira::assets {

QString MethodName(Method method) {
    switch (method) {
        case Method::StraightLine:
            return QStringLiteral("定額法");
        case Method::DecliningBalance:
            return QStringLiteral("定率法");
        case Method::OldStraightLine:
            return QStringLiteral("旧定額法");
        case Method::OldDecliningBalance:
            return QStringLiteral("旧定率法");
        case Method::LumpSum:
            return QStringLiteral("一括償却");
        case Method::SmallItem:
            return QStringLiteral("少額");
        case Method::ImmediateWriteOff:
            return QStringLiteral("即時償却");
    }
    return {};
}

std::optional<Method> MethodFromName(QStringView name) {
    for (Method method : kAllMethods)
        if (name == MethodName(method)) return method;
    return std::nullopt;
}

bool UsesLife(Method method) {
    return method == Method::StraightLine || method == Method::DecliningBalance ||
           method == Method::OldStraightLine || method == Method::OldDecliningBalance;
}

bool IsAssetSlot(int slot) {
    // Slots 00-18 are assets in every chart; 19 is the owner's drawings (事業主貸)
    // of an individual's chart.
    return slot >= 0 && slot <= 18;
}

int NextAssetId(const AssetRegister& assets) {
    int highest = 0;
    for (const Asset& asset : assets.assets) highest = std::max(highest, asset.id);
    return highest + 1;
}

}  // namespace tovmira::assets
