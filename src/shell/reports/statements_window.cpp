#include "shell/reports/statements_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/reports/statements_page_table.h"
#include "statements/page_groups.h"
#include "statements/statements_form.h"

namespace tovmira {

namespace {

using statements::Breakdown;
using statements::StatementForm;
using statements::StatementsForm;

const QString kEntriesTab = QStringLiteral("入力（内訳・予算）");

QString DeductionText(int tenThousandYen) {
    return tenThousandYen == 0 ? QStringLiteral("なし")
                               : QStringLiteral("%1万円").arg(tenThousandYen);
}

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

StatementsWindow::StatementsWindow(StatementsForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName(QStringLiteral("FormStatements"));
    setWindowTitle(StatementsForm::kCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("様式："), this));
    formBox_ = new QComboBox(this);
    formBox_->setObjectName(QStringLiteral("ComboForm"));
    for (StatementForm shown : form_.Forms())
        formBox_->addItem(StatementsForm::FormTitle(shown), int(shown));
    formBox_->setCurrentIndex(formBox_->findData(int(form_.form())));
    formBox_->setEnabled(formBox_->count() > 1);
    top->addWidget(formBox_);
    top->addSpacing(16);
    top->addWidget(new QLabel(QStringLiteral("会社名・屋号："), this));
    company_ = new QLineEdit(form_.statements().company, this);
    company_->setObjectName(QStringLiteral("TextCompany"));
    company_->setMinimumWidth(220);
    top->addWidget(company_);
    top->addSpacing(16);
    deductionCaption_ = new QLabel(QStringLiteral("青色申告特別控除："), this);
    top->addWidget(deductionCaption_);
    deductionBox_ = new QComboBox(this);
    deductionBox_->setObjectName(QStringLiteral("ComboDeduction"));
    for (int choice : StatementsForm::DeductionChoices())
        deductionBox_->addItem(DeductionText(choice), choice);
    deductionBox_->setCurrentIndex(deductionBox_->findData(form_.settings().blueDeduction));
    top->addWidget(deductionBox_);
    top->addStretch(1);
    period_ = new QLabel(this);
    top->addWidget(period_);
    layout->addLayout(top);

    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_, 1);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(StatementsForm::kSaveButton, this);
    save->setObjectName(QStringLiteral("CommandSave"));
    auto* csv = new QPushButton(StatementsForm::kCsvButton, this);
    csv->setObjectName(QStringLiteral("CommandCsv"));
    auto* print = new QPushButton(StatementsForm::kPrintButton, this);
    print->setObjectName(QStringLiteral("CommandPrint"));
    auto* close = new QPushButton(StatementsForm::kCloseButton, this);
    close->setObjectName(QStringLiteral("CommandClose"));
    buttons->addStretch(1);
    for (QPushButton* button : {save, csv, print, close}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    connect(formBox_, &QComboBox::activated, this, [this] {
        form_.SetForm(StatementForm(formBox_->currentData().toInt()));
        RefreshEntries();
        RefreshPages();
    });
    connect(company_, &QLineEdit::editingFinished, this, [this] {
        form_.SetCompany(company_->text());
        RefreshPages();
    });
    connect(deductionBox_, &QComboBox::activated, this, [this] {
        form_.SetDeduction(deductionBox_->currentData().toInt());
        RefreshPages();
    });
    connect(save, &QPushButton::clicked, this, [this] { form_.PressSave(); });
    connect(csv, &QPushButton::clicked, this, [this] { form_.PressCsv(); });
    connect(print, &QPushButton::clicked, this, [this] { form_.PressPrint(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    RefreshEntries();
    RefreshPages();
    tabs_->setCurrentIndex(0);

    resize(1100, 780);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(size().boundedTo(available.size() - QSize(40, 60)));
        move(available.center() - QPoint(width(), height()) / 2);
    }
}

QTableWidget* StatementsWindow::pageTable(int tab) const {
    return tab >= 0 && tab < int(pageTables_.size()) ? pageTables_[size_t(tab)] : nullptr;
}

void StatementsWindow::done(int result) {
    // Edits typed but not yet taken are taken first, then kept or dropped as asked.
    form_.SetCompany(company_->text());
    if (!form_.ConfirmClose()) return;
    QDialog::done(result);
}

void StatementsWindow::RefreshPages() {
    const int current = tabs_->currentIndex();
    const bool onEntries = entries_ && tabs_->currentWidget() == entries_;
    for (QTableWidget* table : pageTables_) {
        tabs_->removeTab(tabs_->indexOf(table));
        delete table;
    }
    pageTables_.clear();
    const statements::Statements& shown = form_.statements();
    const QString title = StatementsForm::FormTitle(form_.form());
    int at = 0;
    for (const statements::PageGroup& page : statements::GroupPages(shown, title)) {
        QTableWidget* table = NewStatementPageTable(page, tabs_);
        tabs_->insertTab(at++, table, page.tab);
        pageTables_.push_back(table);
    }
    if (onEntries)
        tabs_->setCurrentWidget(entries_);
    else
        tabs_->setCurrentIndex(std::min(std::max(current, 0), int(pageTables_.size()) - 1));
    period_->setText(shown.PeriodText());
    const bool blue = form_.form() == StatementForm::Blue;
    deductionCaption_->setVisible(blue);
    deductionBox_->setVisible(blue);
}

void StatementsWindow::RefreshEntries() {
    if (entries_) {
        tabs_->removeTab(tabs_->indexOf(entries_));
        delete entries_;
        entries_ = nullptr;
    }
    const std::vector<Breakdown> breakdowns = form_.Breakdowns();
    const bool budgets = form_.form() == StatementForm::NonProfit;
    if (breakdowns.empty() && !budgets) return;
    auto* scroll = new QScrollArea(tabs_);
    scroll->setObjectName(QStringLiteral("StatementEntries"));
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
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
    scroll->setWidget(body);
    entries_ = scroll;
    tabs_->addTab(entries_, kEntriesTab);
}

QWidget* StatementsWindow::BreakdownEditor(Breakdown breakdown) {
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
                RefreshPages();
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
        RefreshPages();
    });
    return box;
}

QWidget* StatementsWindow::BudgetEditor() {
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
        RefreshPages();
    });
    layout->addWidget(table);
    return box;
}

QWidget* StatementsWindow::MoveEditor() {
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
            RefreshPages();
        });
        table->setCellWidget(r, 1, choice);
    }
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 14);
    table->setMinimumHeight(std::min(24, int(movable.size()) + 1) *
                            (table->fontMetrics().height() + 14));
    layout->addWidget(table);
    return box;
}

void StatementsWindow::Warn(const QString& problem) {
    QMessageBox::warning(this, StatementsForm::kTitle, problem);
}

}  // namespace tovmira
