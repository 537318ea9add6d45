#pragma once

#include <QString>
#include <array>
#include <functional>

#include "books/business_type.h"

namespace tovmira {

// The business-type choice as a model: one button per type whose chart file
// exists. With exactly one such file the choice is made at once.
class BusinessTypeForm {
public:
    static inline const QString kCaption = QStringLiteral("事業種類選択");
    static QString ButtonText(BusinessType type);

    explicit BusinessTypeForm(const std::function<bool(BusinessType)>& chartExists);

    bool enabled(BusinessType type) const { return enabled_[type]; }
    // The type whose button has the focus: the lowest available one, or none.
    BusinessType focused() const { return focused_; }
    // True when the choice was made without the user (a single chart file).
    bool closed() const { return closed_; }
    BusinessType choice() const { return choice_; }

    // A press of an enabled button chooses its type and closes the dialog.
    void Press(BusinessType type);
    // Closing in any other way leaves no choice.
    void Close() { closed_ = true; }

private:
    std::array<bool, 3> enabled_{};
    BusinessType focused_ = kNoBusinessType;
    BusinessType choice_ = kNoBusinessType;
    bool closed_ = false;
};

}  // namespace tovmira
