#include "shell/import_layout_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tovmira {

namespace {

constexpr int kMostColumns = 99;
constexpr int kMostHeaderLines = 999;

QSpinBox* ColumnBox(int minimum, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, kMostColumns);
    box->setSuffix(QStringLiteral(" 列目"));
    return box;
}

QString Cell(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text().trimmed() : QString();
}

}  // namespace

ImportLayoutDialog::ImportLayoutDialog(const ImportSettings& settings,
                                       const QStringList& accountItems, const QString& layoutName,
                                       QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("ImportLayout"));
    setWindowTitle(QStringLiteral("明細のレイアウトと規則"));
    auto* layout = new QVBoxLayout(this);

    auto* form = new QFormLayout;
    name_ = new QComboBox(this);
    name_->setObjectName(QStringLiteral("LayoutName"));
    name_->setEditable(true);
    name_->setInsertPolicy(QComboBox::NoInsert);
    for (const StatementLayout& known : settings_.layouts) name_->addItem(known.name);
    name_->setToolTip(QStringLiteral("銀行やカード会社ごとに名前を付けて覚えておきます"));
    form->addRow(QStringLiteral("レイアウト名"), name_);

    account_ = new QComboBox(this);
    account_->setObjectName(QStringLiteral("LayoutAccount"));
    account_->setEditable(true);
    for (const QString& item : accountItems) account_->addItem(item.trimmed());
    account_->setToolTip(QStringLiteral("この明細の口座の勘定科目（普通預金、未払金など）"));
    form->addRow(QStringLiteral("明細の勘定科目"), account_);

    encoding_ = new QComboBox(this);
    encoding_->addItems({QStringLiteral("自動判定"), QStringLiteral("CP932（Shift_JIS）"),
                         QStringLiteral("UTF-8")});
    form->addRow(QStringLiteral("文字コード"), encoding_);

    headerLines_ = new QSpinBox(this);
    headerLines_->setObjectName(QStringLiteral("HeaderLines"));
    headerLines_->setRange(0, kMostHeaderLines);
    headerLines_->setSuffix(QStringLiteral(" 行"));
    form->addRow(QStringLiteral("先頭で読み飛ばす行"), headerLines_);
    date_ = ColumnBox(1, this);
    form->addRow(QStringLiteral("日付の列"), date_);
    description_ = ColumnBox(1, this);
    form->addRow(QStringLiteral("摘要の列"), description_);
    layout->addLayout(form);

    auto* amounts = new QGroupBox(QStringLiteral("金額"), this);
    auto* amountGrid = new QFormLayout(amounts);
    twoColumns_ = new QRadioButton(QStringLiteral("出金と入金が別の列"), amounts);
    signedColumn_ = new QRadioButton(QStringLiteral("符号付きの金額が1列"), amounts);
    out_ = ColumnBox(1, amounts);
    in_ = ColumnBox(1, amounts);
    amount_ = ColumnBox(1, amounts);
    positiveIsOut_ = new QCheckBox(QStringLiteral("正の金額は支払い（カード明細）"), amounts);
    auto* outIn = new QHBoxLayout;
    outIn->addWidget(new QLabel(QStringLiteral("出金"), amounts));
    outIn->addWidget(out_);
    outIn->addWidget(new QLabel(QStringLiteral("入金"), amounts));
    outIn->addWidget(in_);
    outIn->addStretch();
    auto* signedRow = new QHBoxLayout;
    signedRow->addWidget(amount_);
    signedRow->addWidget(positiveIsOut_);
    signedRow->addStretch();
    amountGrid->addRow(twoColumns_, outIn);
    amountGrid->addRow(signedColumn_, signedRow);
    layout->addWidget(amounts);
    connect(twoColumns_, &QRadioButton::toggled, this, &ImportLayoutDialog::UpdateAmountMode);

    auto* rulesBox =
        new QGroupBox(QStringLiteral("規則（摘要に含む文字 → 相手科目・消費税区分）"), this);
    auto* rulesLayout = new QVBoxLayout(rulesBox);
    rules_ = new QTableWidget(0, 3, rulesBox);
    rules_->setObjectName(QStringLiteral("ImportRules"));
    rules_->setHorizontalHeaderLabels({QStringLiteral("摘要に含む文字"), QStringLiteral("相手科目"),
                                       QStringLiteral("消費税区分")});
    rules_->horizontalHeader()->setStretchLastSection(true);
    rules_->setColumnWidth(0, 220);
    rules_->setColumnWidth(1, 180);
    rules_->verticalHeader()->hide();
    for (const ImportRule& rule : settings_.rules) AddRule(rule);
    rulesLayout->addWidget(rules_);
    auto* ruleButtons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("規則を追加"), rulesBox);
    auto* remove = new QPushButton(QStringLiteral("選んだ規則を削除"), rulesBox);
    ruleButtons->addWidget(add);
    ruleButtons->addWidget(remove);
    ruleButtons->addStretch();
    rulesLayout->addLayout(ruleButtons);
    rulesLayout->addWidget(new QLabel(
        QStringLiteral(
            "全角・半角、ひらがな・カタカナの違いは区別しません。上の規則が優先します。"),
        rulesBox));
    layout->addWidget(rulesBox, 1);
    connect(add, &QPushButton::clicked, this, [this] {
        AddRule({});
        rules_->setCurrentCell(rules_->rowCount() - 1, 0);
        rules_->editItem(rules_->item(rules_->rowCount() - 1, 0));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (rules_->currentRow() >= 0) rules_->removeRow(rules_->currentRow());
    });

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("LayoutProblem"));
    problem_->setStyleSheet(QStringLiteral("color: #c62828"));
    layout->addWidget(problem_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("保存(&S)"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &ImportLayoutDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(name_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (settings_.Layout(name)) ShowLayout(name);
    });

    ShowLayout(layoutName.isEmpty() && !settings_.layouts.isEmpty() ? settings_.layouts[0].name
                                                                    : layoutName);
    resize(640, 640);
}

void ImportLayoutDialog::ShowLayout(const QString& name) {
    StatementLayout shown;
    shown.amountColumn = 3;
    if (const StatementLayout* known = settings_.Layout(name)) shown = *known;
    shown.name = name;
    name_->setCurrentText(shown.name);
    account_->setCurrentText(shown.account);
    encoding_->setCurrentIndex(static_cast<int>(shown.encoding));
    headerLines_->setValue(shown.headerLines);
    date_->setValue(shown.dateColumn);
    description_->setValue(shown.descriptionColumn);
    const bool two = shown.outColumn > 0 || shown.inColumn > 0;
    twoColumns_->setChecked(two);
    signedColumn_->setChecked(!two);
    out_->setValue(std::max(shown.outColumn, 1));
    in_->setValue(std::max(shown.inColumn, 1));
    amount_->setValue(std::max(shown.amountColumn, 1));
    positiveIsOut_->setChecked(shown.positiveIsOut);
    UpdateAmountMode();
}

void ImportLayoutDialog::AddRule(const ImportRule& rule) {
    const int row = rules_->rowCount();
    rules_->insertRow(row);
    rules_->setItem(row, 0, new QTableWidgetItem(rule.contains));
    rules_->setItem(row, 1, new QTableWidgetItem(rule.account));
    rules_->setItem(row, 2, new QTableWidgetItem(rule.taxCode));
}

void ImportLayoutDialog::UpdateAmountMode() {
    const bool two = twoColumns_->isChecked();
    out_->setEnabled(two);
    in_->setEnabled(two);
    amount_->setEnabled(!two);
    positiveIsOut_->setEnabled(!two);
}

StatementLayout ImportLayoutDialog::Layout() const {
    StatementLayout layout;
    layout.name = name_->currentText().trimmed();
    layout.account = account_->currentText().trimmed();
    layout.encoding = static_cast<TextEncoding>(encoding_->currentIndex());
    layout.headerLines = headerLines_->value();
    layout.dateColumn = date_->value();
    layout.descriptionColumn = description_->value();
    if (twoColumns_->isChecked()) {
        layout.outColumn = out_->value();
        layout.inColumn = in_->value();
    } else {
        layout.amountColumn = amount_->value();
        layout.positiveIsOut = positiveIsOut_->isChecked();
    }
    return layout;
}

QList<ImportRule> ImportLayoutDialog::Rules() const {
    QList<ImportRule> rules;
    for (int row = 0; row < rules_->rowCount(); ++row) {
        const ImportRule rule{Cell(rules_, row, 0), Cell(rules_, row, 1), Cell(rules_, row, 2)};
        if (!rule.contains.isEmpty()) rules.append(rule);
    }
    return rules;
}

ImportSettings ImportLayoutDialog::Settings() const {
    ImportSettings settings = settings_;
    settings.PutLayout(Layout());
    settings.rules = Rules();
    return settings;
}

void ImportLayoutDialog::accept() {
    const QString problem = LayoutProblem(Layout());
    problem_->setText(problem);
    if (problem.isEmpty()) QDialog::accept();
}

}  // namespace tovmira
