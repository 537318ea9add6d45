#include "shell/qt_forms.h"

#include <QApplication>

#include "shell/business_type_dialog.h"
#include "shell/file_name_dialog.h"

namespace tovmira {

namespace {

QWidget* FormParent() {
    QWidget* window = QApplication::activeWindow();
    return window && window->isVisible() ? window : nullptr;
}

}  // namespace

void QtForms::RunBusinessTypeForm(BusinessTypeForm& form) {
    BusinessTypeDialog dialog(form, FormParent());
    // Esc closes the choice like the window's close box: no type is chosen.
    if (dialog.exec() != QDialog::Accepted) form.Close();
}

void QtForms::RunFileNameForm(FileNameForm& form) {
    FileNameDialog dialog(form, FormParent());
    dialog.exec();
}

}  // namespace tovmira
