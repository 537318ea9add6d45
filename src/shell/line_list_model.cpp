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

void LineListModel::ShowJournal(const Journal& journal) {
    const quint64 stamp = journal.Stamp();
    if (stamp == journalStamp_ && journal.Count() == lines_.size()) return;
    if (!FollowEdit(journal)) {
        beginResetModel();
        // An own list: sharing the journal's would make its next change copy it.
        const QList<QString>& rows = journal.Rows();
        lines_ = QList<QString>(rows.cbegin(), rows.cend());
        endResetModel();
    }
    journalStamp_ = stamp;
}

bool LineListModel::FollowEdit(const Journal& journal) {
    const JournalEdit& edit = journal.LastEdit();
    if (journalStamp_ == 0 || edit.before != journalStamp_) return false;
    const qsizetype count = lines_.size();
    const int first = int(edit.first);
    switch (edit.kind) {
        case JournalEdit::Kind::Inserted:
            if (journal.Count() != count + 1 || first < 0 || first > count) return false;
            beginInsertRows({}, first, first);
            lines_.insert(first, journal.At(first));
            endInsertRows();
            return true;
        case JournalEdit::Kind::Removed:
            if (journal.Count() != count - 1 || first < 0 || first >= count) return false;
            beginRemoveRows({}, first, first);
            lines_.removeAt(first);
            endRemoveRows();
            return true;
        case JournalEdit::Kind::Replaced:
            if (journal.Count() != count || first < 0 || edit.last >= count || first > edit.last)
                return false;
            for (qsizetype i = first; i <= edit.last; ++i) lines_[i] = journal.At(i);
            emit dataChanged(index(first), index(int(edit.last)));
            return true;
        case JournalEdit::Kind::Other:
            break;
    }
    return false;
}

void LineListModel::SetLines(const QList<QString>& lines) {
    journalStamp_ = 0;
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
