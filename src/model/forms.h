#pragma once

#include "forms/business_type_form.h"
#include "forms/file_name_form.h"

namespace tovmira {

// The modal forms: the shell shows the form's widgets bound to the model and
// returns when it closes; tests fill the model and press its buttons.
class Forms {
public:
    virtual ~Forms() = default;
    virtual void RunBusinessTypeForm(BusinessTypeForm& form) = 0;
    virtual void RunFileNameForm(FileNameForm& form) = 0;
};

}  // namespace tovmira
