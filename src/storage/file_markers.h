#pragma once

#include <QString>

#include "books/business_type.h"

namespace tovmira {

// Fixed lines of the accounting file.
inline const QString kVersion503 = QStringLiteral("Ver503");
inline const QString kEndMarkerWord = QStringLiteral("tovmiraEnd");
inline const QString kEndMarkerTaxOff = QStringLiteral("[tovmiraEnd]");
inline const QString kEndMarkerTaxOn = QStringLiteral("［tovmiraEnd］");
inline const QString kTemplatesBegin = QStringLiteral("Ver1100");
inline const QString kTemplatesBeginLine = QStringLiteral("Ver1100{");
inline const QString kTemplatesEnd = QStringLiteral("}");

// "Ver800" + the business type.
inline QString VersionLine(BusinessType type) {
    return QStringLiteral("Ver80%1").arg(type);
}

// The business type a current version line names, or kNoBusinessType.
inline BusinessType BusinessTypeOfVersionLine(const QString& line) {
    for (BusinessType type = kCorporate; type <= kNonProfit; ++type)
        if (line == VersionLine(type)) return type;
    return kNoBusinessType;
}

}  // namespace tovmira
