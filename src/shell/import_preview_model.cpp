#include "shell/import_preview_model.h"

#include <QBrush>
#include <QColor>

#include "platform/text.h"

namespace tovmira {

namespace {

const char* const kHeaders[] = {
    "行", "結果", "日付", "借方科目", "貸方科目", "摘要", "金額", "区分", "理由・相手科目の出所"};
static_assert(std::size(kHeaders) == ImportPreviewModel::Count);

std::optional<ImportJob::Column> EditedColumn(int column) {
    switch (column) {
        case ImportPreviewModel::Date:
            return ImportJob::Column::Date;
        case ImportPreviewModel::Debit:
            return ImportJob::Column::Debit;
        case ImportPreviewModel::Credit:
            return ImportJob::Column::Credit;
        case ImportPreviewModel::Description:
            return ImportJob::Column::Description;
        case ImportPreviewModel::Amount:
            return ImportJob::Column::Amount;
        case ImportPreviewModel::TaxCode:
            return ImportJob::Column::TaxCode;
        default:
            return std::nullopt;
    }
}

QColor StatusColour(LineStatus status) {
    switch (status) {
        case LineStatus::Ready:
            return QColor(0xE8, 0xF5, 0xE9);
        case LineStatus::Duplicate:
            return QColor(0xEE, 0xEE, 0xEE);
        case LineStatus::Incomplete:
            return QColor(0xFF, 0xF3, 0xE0);
        case LineStatus::Refused:
            return QColor(0xFF, 0xEB, 0xEE);
    }
    return {};
}

}  // namespace

ImportPreviewModel::ImportPreviewModel(ImportJob& job, QObject* parent)
    : QAbstractTableModel(parent), job_(job) {}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(job_.Lines().size());
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count;
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= job_.Lines().size()) return {};
    const ImportLine& line = job_.Lines()[index.row()];
    if (role == Qt::BackgroundRole) return QBrush(StatusColour(line.status));
    if (role == Qt::TextAlignmentRole && (index.column() == Number || index.column() == Amount))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole) return {};
    const ImportEntry& entry = line.entry;
    switch (index.column()) {
        case Number:
            return QString::number(line.number);
        case Status:
            return StatusText(line.status);
        case Date:
            return entry.date;
        case Debit:
            return entry.debit;
        case Credit:
            return entry.credit;
        case Description:
            return entry.description;
        case Amount:
            return entry.amount;
        case TaxCode:
            return entry.taxCode;
        case Note:
            if (line.status == LineStatus::Duplicate)
                return QStringLiteral("仕訳帳に同じ行があります");
            return line.reason.isEmpty() ? line.source : line.reason;
        default:
            return {};
    }
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= Count)
        return {};
    return QString::fromUtf8(kHeaders[section]);
}

Qt::ItemFlags ImportPreviewModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.row() < job_.Lines().size() &&
        job_.Lines()[index.row()].editable && EditedColumn(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ImportPreviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const std::optional<ImportJob::Column> column = EditedColumn(index.column());
    if (!column) return false;
    job_.Edit(index.row(), *column, value.toString());
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), Count - 1));
    emit linesEdited();
    return true;
}

void ImportPreviewModel::ReadAgain(TextEncoding encoding) {
    beginResetModel();
    job_.ReadAgain(encoding);
    job_.Run();
    endResetModel();
}

}  // namespace tovmira
