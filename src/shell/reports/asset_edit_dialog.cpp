#include "shell/reports/asset_edit_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include "assets/register_file.h"

namespace tovmira {

namespace {

using namespace tovmira::assets;

// Twelve digits at most: the register's largest amount.
QLineEdit* AmountField(const std::optional<std::int64_t>& amount, QWidget* parent) {
    auto* field = new QLineEdit(amount ? QString::number(*amount) : QString(), parent);
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,12}")), field));
    field->setAlignment(Qt::AlignRight);
    return field;
}

std::optional<std::int64_t> AmountOf(const QLineEdit* field) {
    const QString text = field->text().trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text.toLongLong();
}

QDateEdit* DateField(const QDate& date, QWidget* parent) {
    auto* field = new QDateEdit(date.isValid() ? date : QDate::currentDate(), parent);
    field->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    field->setCalendarPopup(true);
    field->setMinimumDate(QDate(1900, 1, 1));
    field->setMaximumDate(QDate(9999, 12, 31));
    return field;
}

// The slots from `first` to `last` with their names, as "16 有形固定資産".
QComboBox* SlotField(const AccountChart& chart, int first, int last, int selected,
                     QWidget* parent) {
    auto* field = new QComboBox(parent);
    for (int slot = first; slot <= last; ++slot) {
        field->addItem(QStringLiteral("%1 %2")
                           .arg(slot, 2, 10, QChar(u'0'))
                           .arg(chart.accounts[std::size_t(slot)].name),
                       slot);
        if (slot == selected) field->setCurrentIndex(field->count() - 1);
    }
    return field;
}

QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

AssetEditDialog::AssetEditDialog(const Asset& asset, const AccountChart& chart, QWidget* parent)
    : QDialog(parent), id_(asset.id) {
    setObjectName(QStringLiteral("FormAsset"));
    setWindowTitle(QStringLiteral("固定資産の登録"));
    auto* form = new QFormLayout(this);
    name_ = new QLineEdit(asset.name, this);
    name_->setObjectName(QStringLiteral("AssetName"));
    kind_ = new QLineEdit(asset.kind, this);
    quantity_ = new QSpinBox(this);
    quantity_->setRange(1, 999999);
    quantity_->setValue(std::max(1, asset.quantity));
    acquired_ = DateField(asset.acquired, this);
    inUse_ = DateField(asset.inUse.isValid() ? asset.inUse : asset.acquired, this);
    cost_ = AmountField(asset.cost > 0 ? std::optional(asset.cost) : std::nullopt, this);
    cost_->setObjectName(QStringLiteral("AssetCost"));
    method_ = new QComboBox(this);
    for (Method method : kAllMethods) {
        method_->addItem(MethodName(method), int(method));
        if (method == asset.method) method_->setCurrentIndex(method_->count() - 1);
    }
    life_ = new QSpinBox(this);
    life_->setRange(0, 100);
    life_->setValue(asset.life);
    percent_ = new QSpinBox(this);
    percent_->setRange(0, 100);
    percent_->setSuffix(QStringLiteral(" %"));
    percent_->setValue(asset.businessPercent);
    opening_ = AmountField(asset.opening, this);
    opening_->setPlaceholderText(QStringLiteral("本年取得の資産は空欄"));
    revisedBase_ = AmountField(asset.revisedBase, this);
    revisedBase_->setPlaceholderText(QStringLiteral("改定償却率に移った資産のみ"));
    slot_ = SlotField(chart, 0, 18, asset.slot, this);
    disposed_ = new QCheckBox(QStringLiteral("除却・売却した"), this);
    disposed_->setChecked(asset.disposal.has_value());
    disposedOn_ = DateField(asset.disposal ? asset.disposal->date : QDate(), this);
    proceeds_ = AmountField(asset.disposal ? std::optional(asset.disposal->proceeds) : 0, this);
    const auto followDisposal = [this] {
        disposedOn_->setEnabled(disposed_->isChecked());
        proceeds_->setEnabled(disposed_->isChecked());
    };
    connect(disposed_, &QCheckBox::toggled, this, followDisposal);
    followDisposal();
    const auto followMethod = [this] {
        life_->setEnabled(UsesLife(Method(method_->currentData().toInt())));
    };
    connect(method_, &QComboBox::currentIndexChanged, this, followMethod);
    followMethod();

    form->addRow(QStringLiteral("名称"), name_);
    form->addRow(QStringLiteral("種類"), kind_);
    form->addRow(QStringLiteral("数量"), quantity_);
    form->addRow(QStringLiteral("取得日"), acquired_);
    form->addRow(QStringLiteral("供用開始日"), inUse_);
    form->addRow(QStringLiteral("取得価額（円）"), cost_);
    form->addRow(QStringLiteral("償却方法"), method_);
    form->addRow(QStringLiteral("耐用年数"), life_);
    form->addRow(QStringLiteral("事業専用割合"), percent_);
    form->addRow(QStringLiteral("期首帳簿価額（円）"), opening_);
    form->addRow(QStringLiteral("改定取得価額（円）"), revisedBase_);
    form->addRow(QStringLiteral("勘定科目"), slot_);
    form->addRow(disposed_);
    form->addRow(QStringLiteral("除却日"), disposedOn_);
    form->addRow(QStringLiteral("売却価額（円）"), proceeds_);
    form->addRow(OkCancel(this));
}

Asset AssetEditDialog::asset() const {
    Asset asset;
    asset.id = id_;
    asset.name = name_->text().trimmed();
    asset.kind = kind_->text().trimmed();
    asset.quantity = quantity_->value();
    asset.acquired = acquired_->date();
    asset.inUse = inUse_->date();
    asset.cost = AmountOf(cost_).value_or(0);
    asset.method = Method(method_->currentData().toInt());
    asset.life = UsesLife(asset.method) ? life_->value() : 0;
    asset.businessPercent = percent_->value();
    asset.opening = AmountOf(opening_);
    asset.revisedBase = AmountOf(revisedBase_);
    asset.slot = slot_->currentData().toInt();
    if (disposed_->isChecked())
        asset.disposal = Disposal{disposedOn_->date(), AmountOf(proceeds_).value_or(0)};
    return asset;
}

AssetDisposalDialog::AssetDisposalDialog(const QString& assetName, const QDate& suggested,
                                         const AccountChart& chart, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FormDisposal"));
    setWindowTitle(QStringLiteral("除却・売却 ") + assetName);
    auto* form = new QFormLayout(this);
    date_ = DateField(suggested, this);
    proceeds_ = AmountField(0, this);
    // The proceeds come into one of the current assets (00 現金 unless chosen).
    account_ = SlotField(chart, 0, 15, 0, this);
    form->addRow(QStringLiteral("除却・売却日"), date_);
    form->addRow(QStringLiteral("売却価額（円、除却は0）"), proceeds_);
    form->addRow(QStringLiteral("入金の勘定科目"), account_);
    form->addRow(OkCancel(this));
}

Disposal AssetDisposalDialog::disposal() const {
    return {date_->date(), AmountOf(proceeds_).value_or(0)};
}

int AssetDisposalDialog::proceedsSlot() const {
    return account_->currentData().toInt();
}

}  // namespace tovmira
