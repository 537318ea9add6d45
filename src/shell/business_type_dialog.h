#pragma once

#include <QDialog>

namespace tovmira {

class BusinessTypeForm;

// The business-type choice: one button per type, enabled where its chart file
// exists; closing the window leaves no choice.
class BusinessTypeDialog : public QDialog {
    Q_OBJECT

public:
    BusinessTypeDialog(BusinessTypeForm& form, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    BusinessTypeForm& form_;
};

}  // namespace tovmira
