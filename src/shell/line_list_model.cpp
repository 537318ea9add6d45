#include "shell/line_list_model.h"

namespace tovmira {

namespace {

bool SameLine(const QString& a, const QString& b) {
    return a.constData() == b.constData() && a.size() == b.size();
}

// Whether old[from...] and now[to...] hold the same lines to their ends.
bool SameTail(const QList<QString>& old, qsizetype from, const QList<QString>& now, qsizetype to) {
    if (old.size() - from != now.size() - to) return false;
    for (; from < old.size(); ++from, ++to)
        if (!SameLine(old[from], now[to])) return false;
    return true;
}

}  // namespace

void LineListModel::SetLines(const QList<QString>& lines) {
    if (lines.constData() == lines_.constData() && lines.size() == lines_.size()) return;
    const qsizetype oldCount = lines_.size();
    const qsizetype newCount = lines.size();
    if (oldCount == 0 || newCount == 0) {
        beginResetModel();
        lines_ = lines;
        endResetModel();
        return;
    }
    const qsizetype common = std::min(oldCount, newCount);
    qsizetype first = 0;
    while (first < common && SameLine(lines_[first], lines[first])) ++first;

    if (newCount == oldCount + 1 && SameTail(lines_, first, lines, first + 1)) {
        beginInsertRows({}, int(first), int(first));
        lines_ = lines;
        endInsertRows();
    } else if (newCount == oldCount - 1 && SameTail(lines_, first + 1, lines, first)) {
        beginRemoveRows({}, int(first), int(first));
        lines_ = lines;
        endRemoveRows();
    } else if (newCount == oldCount) {
        qsizetype last = newCount - 1;
        while (last > first && SameLine(lines_[last], lines[last])) --last;
        lines_ = lines;
        if (first < newCount) emit dataChanged(index(int(first)), index(int(last)));
    } else {
        beginResetModel();
        lines_ = lines;
        endResetModel();
    }
}

int LineListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(lines_.size());
}

QVariant LineListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= lines_.size()) return {};
    return lines_[index.row()];
}

}  // namespace tovmira
