#include "shell/file_name_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "forms/file_name_form.h"
#include "shell/ui_style.h"

namespace tovmira {

FileNameDialog::FileNameDialog(FileNameForm& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      form_(form) {
    setWindowTitle(FileNameForm::kCaption);
    setObjectName(QStringLiteral("Form3"));
    setFixedSize(400, 196);

    auto* note = new QLabel(QStringLiteral("※ファイル名は、会社名＋年度 となります"), this);
    note->setStyleSheet(QStringLiteral("color: #c00000;"));
    note->setGeometry(24, 16, 352, 22);

    auto* companyCaption = new QLabel(QStringLiteral("会社名"), this);
    companyCaption->setGeometry(24, 56, 60, 26);
    company_ = new QLineEdit(form.companyName, this);
    company_->setObjectName(QStringLiteral("Text1"));
    company_->setGeometry(88, 56, 288, 28);
    company_->installEventFilter(this);

    auto* yearCaption = new QLabel(QStringLiteral("年度"), this);
    yearCaption->setGeometry(24, 98, 60, 26);
    year_ = new QComboBox(this);
    year_->setObjectName(QStringLiteral("Combo1"));
    year_->addItems(FileNameForm::Years());
    year_->setCurrentIndex(form.yearIndex);
    year_->setMaxVisibleItems(12);
    year_->setGeometry(88, 98, 100, 28);

    ok_ = new QPushButton(QStringLiteral("O　　K"), this);
    ok_->setObjectName(QStringLiteral("CommandPrt(0)"));
    ok_->setGeometry(152, 146, 108, 32);
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel_->setObjectName(QStringLiteral("CommandPrt(1)"));
    cancel_->setGeometry(268, 146, 108, 32);
    cancel_->setEnabled(form.cancelEnabled());
    connect(ok_, &QPushButton::clicked, this, &FileNameDialog::PressOk);
    connect(cancel_, &QPushButton::clicked, this, &FileNameDialog::PressCancel);
    company_->setFocus();
}

void FileNameDialog::PressOk() {
    form_.companyName = company_->text();
    form_.yearIndex = year_->currentIndex();
    if (form_.PressOk()) {
        accept();
        return;
    }
    // The form may have cleaned the name; the user goes on from there.
    company_->setText(form_.companyName);
    company_->setFocus();
}

void FileNameDialog::PressCancel() {
    if (form_.PressCancel()) QDialog::reject();
}

void FileNameDialog::reject() {
    // Esc is the Cancel button, which the next-year mode disables.
    if (closing_ || cancel_->isEnabled()) PressCancel();
}

void FileNameDialog::closeEvent(QCloseEvent* event) {
    closing_ = true;
    form_.Close();
    event->accept();
    QDialog::reject();
}

bool FileNameDialog::eventFilter(QObject* watched, QEvent* event) {
    // The caret goes to the end of the name whenever the box gets the focus.
    if (watched == company_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, company_, [box = company_] { box->end(false); });
    return QDialog::eventFilter(watched, event);
}

}  // namespace tovmira
