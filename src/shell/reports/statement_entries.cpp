#include "shell/reports/statement_entries.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "statements/statements_form.h"

namespace tovmira {

namespace {

using statements::Breakdown;
using statements::StatementForm;
using statements::StatementsForm;

QTableWidgetItem* EditableCell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

QTableWidgetItem* FixedCell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

QString BudgetText(const StatementsForm& form, int slot, bool next) {
    const std::optional<std::int64_t> budget = form.Budget(slot, next);
    return budget ? StatementsForm::YenText(*budget) : QString();
}

}  // namespace

bool StatementEntries::Needed(const StatementsForm& form) {
    return !form.Breakdowns().empty() || form.form() == StatementForm::NonProfit;
}

StatementEntries::StatementEntries(StatementsForm& form, std::function<void()> changed,
                                   QWidget* parent)
    : QScrollArea(parent), form_(form), changed_(std::move(changed)) {
    const std::vector<Breakdown> breakdowns = form_.Breakdowns();
    const bool budgets = form_.form() == StatementForm::NonProfit;
    setObjectName(QStringLiteral("StatementEntries"));
    setWidgetResizable(true);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    auto* note = new QLabel(
        budgets ? QStringLiteral(
                      "予算額は科目ごとに入力します（空欄は未入力）。次年度予算額の空欄には"
                      "本年度の決算額が提案されます。「保存」でこのファイルの設定に保存します")
                : QStringLiteral(
                      "帳簿にない内訳（氏名・月数・金額など）を入力します。帳簿の金額との差は"
                      "「その他」に表示されます。「保存」でこのファイルの設定に保存します"),
        body);
    note->setWordWrap(true);
    column->addWidget(note);
    for (Breakdown breakdown : breakdowns) column->addWidget(BreakdownEditor(breakdown));
    if (!form_.MovableSlots().empty()) column->addWidget(MoveEditor());
    if (budgets) column->addWidget(BudgetEditor());
    column->addStretch(1);
    setWidget(body);
}

QWidget* StatementEntries::BreakdownEditor(Breakdown breakdown) {
    auto* box = new QGroupBox(StatementsForm::BreakdownTitle(breakdown));
    box->setObjectName(QStringLiteral("Breakdown%1").arg(int(breakdown)));
    auto* layout = new QVBoxLayout(box);
    auto* table = new QTableWidget(0, 3, box);
    table->setObjectName(QStringLiteral("BreakdownRows"));
    table->setHorizontalHeaderLabels({QStringLiteral("氏名・支払先"),
                                      StatementsForm::DetailCaption(breakdown),
                                      QStringLiteral("金額（円）")});
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table->setColumnWidth(0, 220);
    table->setColumnWidth(2, 150);
    const auto fill = [this, table, breakdown] {
        const QSignalBlocker blocker(table);
        const std::vector<statements::BreakdownRow>& rows = form_.Rows(breakdown);
        table->setRowCount(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r) {
            const statements::BreakdownRow& row = rows[size_t(r)];
            table->setItem(r, 0, EditableCell(row.name));
            table->setItem(r, 1, EditableCell(row.detail));
            table->setItem(r, 2, EditableCell(StatementsForm::YenText(row.amount), Qt::AlignRight));
        }
        table->setMinimumHeight(std::min(12, std::max(3, int(rows.size()) + 1)) *
                                (table->fontMetrics().height() + 10));
    };
    fill();
    connect(table, &QTableWidget::itemChanged, this,
            [this, breakdown, table](QTableWidgetItem* item) {
                const int r = item->row();
                const int field = item->column();
                const QString problem = form_.SetRowText(breakdown, r, field, item->text());
                if (!problem.isEmpty()) Warn(problem);
                // The cell shows what was taken; the item is changed in place, as it
                // is still being edited.
                const std::vector<statements::BreakdownRow>& rows = form_.Rows(breakdown);
                if (r >= 0 && r < int(rows.size())) {
                    const statements::BreakdownRow& row = rows[size_t(r)];
                    const QSignalBlocker blocker(table);
                    item->setText(field == 0   ? row.name
                                  : field == 1 ? row.detail
                                               : StatementsForm::YenText(row.amount));
                }
                changed_();
            });
    layout->addWidget(table);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("行を追加"), box);
    add->setObjectName(QStringLiteral("CommandAddRow"));
    auto* remove = new QPushButton(QStringLiteral("選択行を削除"), box);
    remove->setObjectName(QStringLiteral("CommandRemoveRow"));
    for (QPushButton* button : {add, remove}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this, breakdown, fill, table] {
        form_.AddRow(breakdown);
        fill();
        table->setCurrentCell(table->rowCount() - 1, 0);
        table->editItem(table->currentItem());
    });
    connect(remove, &QPushButton::clicked, this, [this, breakdown, fill, table] {
        form_.RemoveRow(breakdown, table->currentRow());
        fill();
        changed_();
    });
    return box;
}

QWidget* StatementEntries::BudgetEditor() {
    auto* box = new QGroupBox(QStringLiteral("予算（収支予算書）"));
    box->setObjectName(QStringLiteral("Budgets"));
    auto* layout = new QVBoxLayout(box);
    const std::vector<int> lines = form_.BudgetSlots();
    auto* table = new QTableWidget(int(lines.size()), 3, box);
    table->setObjectName(QStringLiteral("BudgetRows"));
    table->setHorizontalHeaderLabels(
        {QStringLiteral("科目"), QStringLiteral("本年度予算額"), QStringLiteral("次年度予算額")});
    table->verticalHeader()->hide();
    table->setColumnWidth(0, 260);
    table->setColumnWidth(1, 160);
    table->setColumnWidth(2, 160);
    {
        const QSignalBlocker blocker(table);
        for (int r = 0; r < int(lines.size()); ++r) {
            table->setItem(r, 0, FixedCell(form_.SlotName(lines[size_t(r)])));
            for (int c = 1; c <= 2; ++c)
                table->setItem(
                    r, c,
                    EditableCell(BudgetText(form_, lines[size_t(r)], c == 2), Qt::AlignRight));
        }
    }
    table->setMinimumHeight(std::min(24, int(lines.size()) + 1) *
                            (table->fontMetrics().height() + 10));
    connect(table, &QTableWidget::itemChanged, this, [this, table, lines](QTableWidgetItem* item) {
        if (item->column() < 1 || item->row() < 0 || item->row() >= int(lines.size())) return;
        const int slot = lines[size_t(item->row())];
        const bool next = item->column() == 2;
        const QString problem = form_.SetBudgetText(slot, next, item->text());
        if (!problem.isEmpty()) Warn(problem);
        const QSignalBlocker blocker(table);
        item->setText(BudgetText(form_, slot, next));
        changed_();
    });
    layout->addWidget(table);
    return box;
}

QWidget* StatementEntries::MoveEditor() {
    auto* box = new QGroupBox(QStringLiteral("経費の科目を表示する行（青色申告決算書の番号）"));
    box->setObjectName(QStringLiteral("Moves"));
    auto* layout = new QVBoxLayout(box);
    const std::vector<int> movable = form_.MovableSlots();
    auto* table = new QTableWidget(int(movable.size()), 2, box);
    table->setObjectName(QStringLiteral("MoveRows"));
    table->setHorizontalHeaderLabels({QStringLiteral("科目"), QStringLiteral("表示する行")});
    table->verticalHeader()->hide();
    table->setColumnWidth(0, 260);
    table->setColumnWidth(1, 260);
    const std::vector<StatementsForm::MoveTarget> targets = StatementsForm::MoveTargets();
    for (int r = 0; r < int(movable.size()); ++r) {
        const int slot = movable[size_t(r)];
        table->setItem(r, 0, FixedCell(form_.SlotName(slot)));
        auto* choice = new QComboBox(table);
        choice->addItem(QStringLiteral("既定の行"), 0);
        for (const StatementsForm::MoveTarget& target : targets)
            choice->addItem(QStringLiteral("%1 %2").arg(target.line).arg(target.caption),
                            target.line);
        if (const std::optional<int> line = form_.MovedTo(slot))
            choice->setCurrentIndex(std::max(0, choice->findData(*line)));
        connect(choice, &QComboBox::activated, this, [this, slot, choice] {
            const int line = choice->currentData().toInt();
            form_.SetMove(slot, line == 0 ? std::nullopt : std::optional<int>(line));
            changed_();
        });
        table->setCellWidget(r, 1, choice);
    }
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 14);
    table->setMinimumHeight(std::min(24, int(movable.size()) + 1) *
                            (table->fontMetrics().height() + 14));
    layout->addWidget(table);
    return box;
}

void StatementEntries::Warn(const QString& problem) {
    QMessageBox::warning(this, StatementsForm::kTitle, problem);
}

}  // namespace tovmira
