#include "shell/import_preview_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "books/tax_categories.h"
#include "shell/import_preview_model.h"

namespace tovmira {

namespace {

// An editable list for a field of a fixed set of texts (accounts, tax categories):
// the user picks one or types a number or a part of a name.
class ChoiceDelegate : public QStyledItemDelegate {
public:
    ChoiceDelegate(QStringList choices, QObject* parent)
        : QStyledItemDelegate(parent), choices_(std::move(choices)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->addItems(choices_);
        box->setInsertPolicy(QComboBox::NoInsert);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    QStringList choices_;
};

QString EncodingText(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("CP932");
}

}  // namespace

ImportPreviewDialog::ImportPreviewDialog(ImportJob& job, const QStringList& accountItems,
                                         const QString& fileName, QWidget* parent)
    : QDialog(parent), job_(job), model_(new ImportPreviewModel(job, this)), fileName_(fileName) {
    setObjectName(QStringLiteral("ImportPreview"));
    setWindowTitle(job.isStatement() ? QStringLiteral("明細の取り込み：確認")
                                     : QStringLiteral("仕訳帳CSVの取り込み：確認"));
    auto* layout = new QVBoxLayout(this);

    // The file's line, with the encoding to read it in: a file valid in both is
    // read as the bytes show, and the user may read it again in the other.
    auto* fileLine = new QHBoxLayout;
    file_ = new QLabel(this);
    file_->setObjectName(QStringLiteral("ImportFile"));
    file_->setWordWrap(true);
    fileLine->addWidget(file_, 1);
    auto* encodingCaption = new QLabel(QStringLiteral("文字コード"), this);
    fileLine->addWidget(encodingCaption);
    encoding_ = new QComboBox(this);
    encoding_->setObjectName(QStringLiteral("ImportEncoding"));
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Cp932})
        encoding_->addItem(EncodingText(encoding), static_cast<int>(encoding));
    encoding_->setCurrentIndex(encoding_->findData(static_cast<int>(job.encoding())));
    encodingCaption->setBuddy(encoding_);
    fileLine->addWidget(encoding_);
    layout->addLayout(fileLine);
    connect(encoding_, &QComboBox::activated, this, &ImportPreviewDialog::ChooseEncoding);
    counts_ = new QLabel(this);
    counts_->setObjectName(QStringLiteral("ImportCounts"));
    layout->addWidget(counts_);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("ImportLines"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // Every line is one text line high: a file of a hundred thousand lines scrolls
    // without measuring each.
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    const int widths[] = {56, 56, 96, 150, 150, 220, 96, 64};
    for (int i = 0; i < static_cast<int>(std::size(widths)); ++i)
        table_->setColumnWidth(i, widths[i]);
    if (job.isStatement()) {
        QStringList items;
        for (const QString& item : accountItems) items << item.trimmed();
        table_->setItemDelegateForColumn(ImportPreviewModel::Debit,
                                         new ChoiceDelegate(items, this));
        table_->setItemDelegateForColumn(ImportPreviewModel::Credit,
                                         new ChoiceDelegate(items, this));
        QStringList codes = TaxCategoryTexts();
        codes[kOutsideTax].clear();
        table_->setItemDelegateForColumn(ImportPreviewModel::TaxCode,
                                         new ChoiceDelegate(codes, this));
    }
    layout->addWidget(table_, 1);

    if (job.isStatement()) {
        auto* hint = new QLabel(QStringLiteral("明細の行は、欄をダブルクリックして直せます。"
                                               "相手科目が空の行は、選ぶまで取り込まれません。"),
                                this);
        layout->addWidget(hint);
    }
    duplicates_ = new QCheckBox(QStringLiteral("仕訳帳と同じ行（重複）も取り込む"), this);
    duplicates_->setObjectName(QStringLiteral("IncludeDuplicates"));
    layout->addWidget(duplicates_);

    auto* buttons = new QDialogButtonBox(this);
    import_ = buttons->addButton(QStringLiteral("取り込む"), QDialogButtonBox::AcceptRole);
    import_->setObjectName(QStringLiteral("ImportButton"));
    buttons->addButton(QStringLiteral("取り込まない"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(duplicates_, &QCheckBox::toggled, this, &ImportPreviewDialog::UpdateCounts);
    connect(model_, &ImportPreviewModel::linesEdited, this, &ImportPreviewDialog::UpdateCounts);

    resize(1160, 600);
    UpdateFileLabel();
    UpdateCounts();
}

void ImportPreviewDialog::ChooseEncoding(int index) {
    const auto encoding = static_cast<TextEncoding>(encoding_->itemData(index).toInt());
    if (encoding == job_.encoding()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_->ReadAgain(encoding);
    QApplication::restoreOverrideCursor();
    UpdateFileLabel();
    UpdateCounts();
}

void ImportPreviewDialog::UpdateFileLabel() {
    const QString encoding = EncodingText(job_.encoding());
    if (!job_.FileProblem().isEmpty()) {
        file_->setText(QStringLiteral("%1\n%2 としては読めません：%3")
                           .arg(fileName_, encoding, job_.FileProblem()));
        return;
    }
    if (job_.UnreadableLines() > 0) {
        file_->setText(
            QStringLiteral("%1（%2 として読めない行が %3 行あります。文字コードを選び直せます）")
                .arg(fileName_, encoding)
                .arg(job_.UnreadableLines()));
        return;
    }
    file_->setText(QStringLiteral("%1（%2 として読み込みました）").arg(fileName_, encoding));
}

bool ImportPreviewDialog::includeDuplicates() const {
    return duplicates_->isChecked();
}

QList<QString> ImportPreviewDialog::Rows() const {
    return job_.Rows(includeDuplicates());
}

void ImportPreviewDialog::UpdateCounts() {
    const ImportJob::Counts counts = job_.Count();
    counts_->setText(
        QStringLiteral("取り込める行 %1　重複 %2　相手科目が未定 %3　取り込めない行 %4")
            .arg(counts.ready)
            .arg(counts.duplicates)
            .arg(counts.incomplete)
            .arg(counts.refused) +
        (job_.RefusalsNotKept() > 0 ? QStringLiteral("（一覧は最初の %1 行まで、ほか %2 行）")
                                          .arg(ImportJob::kKeptRefusals)
                                          .arg(job_.RefusalsNotKept())
                                    : QString()));
    const qsizetype rows = counts.ready + (includeDuplicates() ? counts.duplicates : 0);
    import_->setText(QStringLiteral("%1 行を取り込む").arg(rows));
    import_->setEnabled(rows > 0);
}

}  // namespace tovmira
