#include "forms/business_type_form.h"

#include <QString>

namespace tovmira {

QString BusinessTypeForm::ButtonText(BusinessType type) {
    switch (type) {
        case kCorporate:
            return QStringLiteral("法　人　事　業");
        case kIndividual:
            return QStringLiteral("個　人　事　業");
        default:
            return QStringLiteral("団体（非営利）");
    }
}

BusinessTypeForm::BusinessTypeForm(const std::function<bool(BusinessType)>& chartExists) {
    int available = 0;
    BusinessType only = kNoBusinessType;
    for (BusinessType type = kNonProfit; type >= kCorporate; --type) {
        enabled_[type] = chartExists(type);
        if (enabled_[type]) {
            focused_ = type;
            only = type;
            ++available;
        }
    }
    if (available == 1) {
        choice_ = only;
        closed_ = true;
    }
}

void BusinessTypeForm::Press(BusinessType type) {
    if (!IsBusinessType(type) || !enabled_[type]) return;
    choice_ = type;
    closed_ = true;
}

}  // namespace tovmira
