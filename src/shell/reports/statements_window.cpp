#include "shell/reports/statements_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/reports/report_window_parts.h"
#include "shell/reports/statement_entries.h"
#include "shell/reports/statements_page_table.h"
#include "statements/page_groups.h"
#include "statements/statements_form.h"

namespace tovmira {

namespace {

using statements::StatementForm;
using statements::StatementsForm;

const QString kEntriesTab = QStringLiteral("入力（内訳・予算）");

QString DeductionText(int tenThousandYen) {
    return tenThousandYen == 0 ? QStringLiteral("なし")
                               : QStringLiteral("%1万円").arg(tenThousandYen);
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
    // What the statements say about themselves (a depreciation that differs from
    // the asset register's schedule, say).
    notes_ = new QLabel(this);
    notes_->setObjectName(QStringLiteral("LabelNotes"));
    notes_->setWordWrap(true);
    notes_->setStyleSheet(QStringLiteral("color: #a00;"));
    layout->addWidget(notes_);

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

    PlaceReportWindow(*this, QSize(1100, 780));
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
    notes_->setText(shown.notes.join(u'\n'));
    notes_->setVisible(!shown.notes.isEmpty());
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
    if (!StatementEntries::Needed(form_)) return;
    entries_ = new StatementEntries(
        form_, [this] { RefreshPages(); }, tabs_);
    tabs_->addTab(entries_, kEntriesTab);
}

}  // namespace tovmira
