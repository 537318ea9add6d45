#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tovmira {

class FileNameForm;

// The file-name dialog: company name and year, whose buttons run the form's logic.
// Closing the window is a cancel in every mode.
class FileNameDialog : public QDialog {
    Q_OBJECT

public:
    FileNameDialog(FileNameForm& form, QWidget* parent = nullptr);

    QLineEdit* companyBox() const { return company_; }
    QComboBox* yearBox() const { return year_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PressOk();
    void PressCancel();

    FileNameForm& form_;
    QLineEdit* company_;
    QComboBox* year_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool closing_ = false;
};

}  // namespace tovmira
