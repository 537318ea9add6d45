#pragma once

#include "model/forms.h"

class QWidget;

namespace tovmira {

// The modal forms as Qt dialogs, centred over the main window, or on the screen
// while the window is not shown yet.
class QtForms : public Forms {
public:
    void RunBusinessTypeForm(BusinessTypeForm& form) override;
    void RunFileNameForm(FileNameForm& form) override;
};

}  // namespace tovmira
