#include "shell/reports/tax_return_refinements.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "taxreturn/tax_return_form.h"

namespace tovmira {

using taxreturn::TaxReturnForm;
using taxreturn::TaxReturnMethod;

namespace {

QTableWidget* Table(const char* name, const QStringList& headers, const QFont& font,
                    QWidget* parent) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(QLatin1String(name));
    table->setFont(font);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    const QFontMetrics metrics(font);
    table->setMaximumHeight(metrics.height() * 7);
    return table;
}

constexpr int kSlotRole = Qt::UserRole;
constexpr int kOwnRole = Qt::UserRole + 1;
constexpr int kShownRole = Qt::UserRole + 2;

QTableWidgetItem* Fixed(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

TaxReturnRefinements::TaxReturnRefinements(const QFont& font, QWidget* parent) : QWidget(parent) {
    registration_ = new QLineEdit(this);
    registration_->setObjectName(QStringLiteral("TaxReturnRegistration"));
    registration_->setFont(font);
    registration_->setPlaceholderText(QStringLiteral("未入力"));
    classes_ =
        Table("TaxReturnAccountClasses",
              {QStringLiteral("売上科目"), QStringLiteral("簡易課税の事業区分")}, font, this);
    returns_ = Table("TaxReturnPurchaseDates",
                     {QStringLiteral("返還日"), QStringLiteral("摘要"), QStringLiteral("金額"),
                      QStringLiteral("控除"), QStringLiteral("仕入日（空欄：返還日で計算）")},
                     font, this);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("インボイス登録日"), this), 0, 0);
    layout->addWidget(registration_, 0, 1);
    layout->addWidget(classes_, 1, 0, 1, 2);
    layout->addWidget(returns_, 1, 2, 1, 2);
    layout->setColumnStretch(3, 1);
}

void TaxReturnRefinements::Show(const TaxReturnForm& form) {
    registration_->setText(form.registrationText);

    const taxreturn::TaxReturnSheet& sheet = form.sheet();
    classes_->setRowCount(static_cast<int>(sheet.salesAccounts.size()));
    for (int row = 0; row < sheet.salesAccounts.size(); ++row) {
        const int slot = sheet.salesAccounts[row];
        auto* account = Fixed(form.SalesAccountText(slot));
        const auto it = form.accountClasses.find(slot);
        const bool own = it != form.accountClasses.end();
        const int chosen = own ? it->second : form.businessClass;
        // An account that follows the default keeps following it unless changed.
        account->setData(kSlotRole, slot);
        account->setData(kOwnRole, own);
        account->setData(kShownRole, chosen);
        classes_->setItem(row, 0, account);
        auto* choice = new QComboBox(classes_);
        for (int businessClass = 1; businessClass <= 6; ++businessClass)
            choice->addItem(QStringLiteral("第%1種事業").arg(businessClass), businessClass);
        choice->setCurrentIndex(choice->findData(chosen));
        classes_->setCellWidget(row, 1, choice);
    }
    classes_->setEnabled(form.method == TaxReturnMethod::Simplified);

    returns_->setRowCount(static_cast<int>(sheet.transitionalReturns.size()));
    for (int row = 0; row < sheet.transitionalReturns.size(); ++row) {
        const taxreturn::TransitionalReturnRow& listed = sheet.transitionalReturns[row];
        auto* date = Fixed(listed.date.toString(QStringLiteral("yyyy/MM/dd")));
        date->setData(Qt::UserRole, listed.key);
        returns_->setItem(row, 0, date);
        returns_->setItem(row, 1, Fixed(listed.description));
        returns_->setItem(row, 2, Fixed(listed.amount));
        returns_->setItem(row, 3, Fixed(QString::number(listed.percent) + u'%'));
        const auto typed = form.returnPurchaseTexts.find(listed.key);
        returns_->setItem(row, 4,
                          new QTableWidgetItem(
                              typed == form.returnPurchaseTexts.end() ? QString() : typed->second));
    }
    returns_->setVisible(!sheet.transitionalReturns.isEmpty());
}

void TaxReturnRefinements::Apply(TaxReturnForm& form) const {
    form.registrationText = registration_->text();
    for (int row = 0; row < classes_->rowCount(); ++row) {
        const QTableWidgetItem* account = classes_->item(row, 0);
        const int slot = account->data(kSlotRole).toInt();
        const auto* choice = qobject_cast<QComboBox*>(classes_->cellWidget(row, 1));
        if (!choice) continue;
        const int chosen = choice->currentData().toInt();
        if (!account->data(kOwnRole).toBool() && chosen == account->data(kShownRole).toInt())
            form.accountClasses.erase(slot);
        else
            form.accountClasses[slot] = chosen;
    }
    for (int row = 0; row < returns_->rowCount(); ++row) {
        const QString key = returns_->item(row, 0)->data(Qt::UserRole).toString();
        const QTableWidgetItem* typed = returns_->item(row, 4);
        form.returnPurchaseTexts[key] = typed ? typed->text() : QString();
    }
}

}  // namespace tovmira
