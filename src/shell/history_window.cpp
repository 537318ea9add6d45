#include "shell/history_window.h"

#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "books/tax_categories.h"
#include "model/app_state.h"
#include "model/history_export.h"
#include "platform/date_input.h"
#include "platform/numeric_value.h"
#include "platform/text.h"
#include "posting/quick_entry_template.h"
#include "shell/list_font.h"

namespace tovmira {

namespace {

enum Column { kSavedColumn, kChanged, kKind, kPlace, kSide, kText, kColumns };

// The half-width cells of a journal row with its tax code, as the journal shows it.
constexpr int kRowCells = 118;

// A template as the user registered it, on one line: its name, the accounts, the
// description, the amount and the category, instead of its name and the text the
// file stores it as.
QString ReadableTemplate(const QString& name, const QString& stored, const AppState& state) {
    const TemplateFields fields = SplitTemplateText(stored);
    const auto account = [&state](const std::optional<QString>& slot) {
        if (!slot) return QStringLiteral("－");
        const qsizetype item = state.entryPanel().ItemOfSlotText(*slot);
        return item >= 0 ? state.entryPanel().accountLists().items[item].trimmed() : *slot;
    };
    QString text = QStringLiteral("%1　借方 %2　貸方 %3")
                       .arg(name, account(fields.debitSlot), account(fields.creditSlot));
    if (fields.description && !Trim(*fields.description).isEmpty())
        text += QStringLiteral("　摘要 ") + Trim(*fields.description);
    if (fields.amount) text += QStringLiteral("　金額 ") + *fields.amount;
    if (fields.taxIndex) {
        const QString category = TaxCategoryText(static_cast<int>(NumericValue(*fields.taxIndex)));
        if (!category.isEmpty()) text += QStringLiteral("　区分 ") + category.trimmed();
    }
    return text;
}

// The records as the window lists them: a template's two lines made one.
QList<ChangeRecord> ReadableRecords(QList<ChangeRecord> records, const AppState& state) {
    for (ChangeRecord& record : records) {
        if (record.kind != ChangeKind::TemplateAdded && record.kind != ChangeKind::TemplateDeleted)
            continue;
        for (QStringList* lines : {&record.oldLines, &record.newLines})
            if (lines->size() == 2) *lines = {ReadableTemplate(lines->at(0), lines->at(1), state)};
    }
    return records;
}

}  // namespace

void HistoryTableModel::SetLines(QList<HistoryLine> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    shown_.clear();
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const HistoryLine& line = lines_[i];
        if (!line.oldText.isEmpty() || line.newText.isEmpty()) shown_.append({i, true});
        if (!line.newText.isEmpty()) shown_.append({i, false});
    }
    endResetModel();
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_.size()) return {};
    const Shown& shown = shown_[index.row()];
    const HistoryLine& line = lines_[shown.line];
    // The lines of a damaged file that could not be read stand out in red.
    if (role == Qt::ForegroundRole && line.damaged) return QColor(Qt::red);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case kSavedColumn:
            return line.saved;
        case kChanged:
            return line.changed;
        case kKind:
            return line.label;
        case kPlace:
            return line.place;
        case kSide:
            if (line.damaged || (line.oldText.isEmpty() && line.newText.isEmpty())) return {};
            return shown.old ? QStringLiteral("旧") : QStringLiteral("新");
        case kText:
            return shown.old ? line.oldText : line.newText;
    }
    return {};
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    static const QString kTitles[kColumns] = {
        QStringLiteral("保存日時"), QStringLiteral("変更日時"), QStringLiteral("種類"),
        QStringLiteral("行"),       QStringLiteral(""),         QStringLiteral("内容")};
    return section >= 0 && section < kColumns ? kTitles[section] : QVariant();
}

HistoryWindow::HistoryWindow(AppState& state, QWidget* parent)
    : QDialog(parent), state_(state), model_(this) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QStringLiteral("修正履歴"));

    from_ = new QLineEdit(this);
    to_ = new QLineEdit(this);
    text_ = new QLineEdit(this);
    for (QLineEdit* date : {from_, to_}) {
        date->setPlaceholderText(QStringLiteral("yyyy/mm/dd"));
        date->setMaximumWidth(120);
    }
    text_->setPlaceholderText(QStringLiteral("行・科目・摘要などの文字"));
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("変更日"), this));
    filter->addWidget(from_);
    filter->addWidget(new QLabel(QStringLiteral("～"), this));
    filter->addWidget(to_);
    filter->addSpacing(16);
    filter->addWidget(new QLabel(QStringLiteral("文字"), this));
    filter->addWidget(text_, 1);

    table_ = new QTableView(this);
    table_->setModel(&model_);
    // The rows line up by character cells, as in the journal.
    table_->setFont(ListFont(10));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideNone);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(table_->font()).height() + 4);
    table_->horizontalHeader()->setStretchLastSection(true);
    const QFontMetrics metrics(table_->font());
    const int cell = metrics.horizontalAdvance(u'0');
    // The content column holds a whole journal row; the window is as wide as the
    // columns where the screen allows, and scrolls sideways where it does not.
    const int widths[kColumns] = {20, 20, 20, 9, 3, kRowCells + 2};
    int tableWidth = 0;
    for (int column = 0; column < kColumns; ++column) {
        table_->setColumnWidth(column, widths[column] * cell);
        tableWidth += widths[column] * cell;
    }
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    resize(tableWidth + 60, 600);

    status_ = new QLabel(this);
    auto* exportButton = new QPushButton(QStringLiteral("CSV出力"), this);
    exportButton->setObjectName(QStringLiteral("HistoryExport"));
    auto* closeButton = new QPushButton(QStringLiteral("閉じる"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(exportButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    for (QLineEdit* box : {from_, to_, text_})
        connect(box, &QLineEdit::textChanged, this, &HistoryWindow::ApplyFilter);
    connect(exportButton, &QPushButton::clicked, this,
            [this] { ExportHistoryCsv(state_, model_.lines()); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

void HistoryWindow::Reload() {
    const HistoryLoad load = ReadOpenHistory(state_);
    records_ = load.records;
    damaged_ = load.damaged;
    ApplyFilter();
    QString status;
    if (load.status == HistoryLoad::Status::Damaged && load.damaged.isEmpty())
        status = QStringLiteral("修正履歴を読めません：") + load.error;
    else if (load.status == HistoryLoad::Status::Damaged)
        status = QStringLiteral(
                     "修正履歴が壊れています。読めた変更 %1 件を表示し、読めない行を赤で"
                     "示しています（%2）")
                     .arg(load.records.size())
                     .arg(DescribeDamage(load.damaged, 1));
    else if (state_.document().history().path().isEmpty())
        status = QStringLiteral("この帳簿の修正履歴は記録されていません");
    const qsizetype unsaved = state_.document().history().Unsaved().size();
    if (unsaved > 0)
        status +=
            (status.isEmpty() ? QString() : QStringLiteral("　")) +
            QStringLiteral("保存していない変更 %1 件は、保存したときに記録されます").arg(unsaved);
    status_->setText(status);
}

void HistoryWindow::ApplyFilter() {
    HistoryFilter filter;
    const QDate today = state_.system().Today();
    // A box whose text is not a date leaves that end of the range open.
    if (!from_->text().trimmed().isEmpty()) filter.from = ParseDateInput(from_->text(), today);
    if (!to_->text().trimmed().isEmpty()) filter.to = ParseDateInput(to_->text(), today);
    filter.text = text_->text();
    model_.SetLines(HistoryLines(ReadableRecords(records_, state_), damaged_, filter));
    setWindowTitle(QStringLiteral("修正履歴 - %1（%2 件）")
                       .arg(state_.document().fileName())
                       .arg(model_.lines().size()));
}

}  // namespace tovmira
