#include "shell/business_type_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "forms/business_type_form.h"
#include "shell/ui_style.h"

namespace tovmira {

BusinessTypeDialog::BusinessTypeDialog(BusinessTypeForm& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      form_(form) {
    setWindowTitle(BusinessTypeForm::kCaption);
    setObjectName(QStringLiteral("Form4"));
    setFixedSize(300, 232);

    auto* prompt = new QLabel(QStringLiteral("新しい帳簿の事業の種類を選んで下さい"), this);
    prompt->setGeometry(20, 14, 260, 24);
    prompt->setAlignment(Qt::AlignCenter);

    QPushButton* focused = nullptr;
    for (BusinessType type = kCorporate; type <= kNonProfit; ++type) {
        auto* button = new QPushButton(BusinessTypeForm::ButtonText(type), this);
        button->setObjectName(QStringLiteral("CommandType(%1)").arg(type));
        button->setGeometry(40, 48 + 58 * type, 220, 46);
        button->setFont(ui::UiFont(11));
        button->setEnabled(form.enabled(type));
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, [this, type] {
            form_.Press(type);
            accept();
        });
        if (type == form.focused()) focused = button;
    }
    if (focused) {
        focused->setDefault(true);
        focused->setFocus();
    }
}

void BusinessTypeDialog::closeEvent(QCloseEvent* event) {
    form_.Close();
    event->accept();
    QDialog::closeEvent(event);
}

}  // namespace tovmira
