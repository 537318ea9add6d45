#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tovmira {

class PrintForm;

// The print dialog's widgets bound to its model: the printer list, the properties
// button, the period fields (or the fixed trial-balance period), the all-accounts
// box and the two buttons. Laid out at the form's fixed places.
class PrintDialog : public QDialog {
    Q_OBJECT

public:
    PrintDialog(PrintForm& form, QWidget* parent = nullptr);
    ~PrintDialog() override;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowForm();

    PrintForm& form_;
    QComboBox* printers_;
    QLineEdit* periodFields_[2];
    QWidget* periodEntry_;
    QWidget* fixedPeriod_;
    QLabel* fixedPeriodEnd_;
    QCheckBox* allAccounts_;
    QPushButton* start_;
};

}  // namespace tovmira
