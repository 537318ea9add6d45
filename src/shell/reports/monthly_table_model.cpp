#include "shell/reports/monthly_table_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "monthly/grouped_amount.h"
#include "monthly/monthly_table.h"

namespace tovmira {

MonthlyTableModel::MonthlyTableModel(const MonthlyTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

int MonthlyTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(table_.lines.size());
}

int MonthlyTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.monthCount + 2;
}

QVariant MonthlyTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const MonthlyLine& line = table_.lines[index.row()];
    const int column = index.column();
    const bool statement = line.kind == MonthlyLine::Kind::Statement;
    const QString& amount = column == 0                   ? line.label
                            : column <= table_.monthCount ? line.months[column - 1]
                                                          : line.total;
    switch (role) {
        case Qt::DisplayRole:
            return column == 0 ? line.label : GroupedAmount(amount);
        case Qt::TextAlignmentRole:
            return column == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter)
                               : int(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            if (column > 0 && amount.startsWith(u'-')) return QBrush(QColor(0xc0, 0x20, 0x20));
            return {};
        case Qt::BackgroundRole:
            if (statement) return QBrush(QColor(0xff, 0xf8, 0xd0));
            if (column == table_.monthCount + 1) return QBrush(QColor(0xf2, 0xf5, 0xf9));
            return {};
        case Qt::FontRole:
            if (statement) {
                QFont font;
                font.setBold(true);
                return font;
            }
            return {};
        case Qt::ToolTipRole:
            if (column == 0)
                return line.movement ? QStringLiteral("各月の発生額")
                                     : QStringLiteral("各月末の残高");
            return {};
        default:
            return {};
    }
}

QVariant MonthlyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole)
        return section == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter)
                            : int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    if (section == 0) return QStringLiteral("科目");
    if (section <= table_.monthCount) return table_.MonthText(section - 1);
    return QStringLiteral("合計");
}

}  // namespace tovmira
