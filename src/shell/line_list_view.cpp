#include "shell/line_list_view.h"

#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace tovmira {

// Every item has the size the view sets: the height of the line spacing, and a
// width that holds the longest line, so the list scrolls sideways in a narrow window.
class LineItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return size; }
    QSize size{800, 20};
};

namespace {

// The longest lines: a ledger line with a tax code is 88 characters, up to 113
// half-width cells wide when its texts are full-width.
constexpr int kWidestLineCells = 118;

}  // namespace

LineListView::LineListView(QWidget* parent) : QListView(parent) {
    delegate_ = new LineItemDelegate(this);
    setItemDelegate(delegate_);
    setModel(&model_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

void LineListView::ShowJournal(const Journal& journal) {
    quiet_ = true;
    model_.ShowJournal(journal);
    quiet_ = false;
    SelectQuietly(journal.Selected());
}

void LineListView::SelectQuietly(qsizetype row) {
    quiet_ = true;
    if (row >= 0 && row < model_.rowCount()) {
        const QModelIndex index = model_.index(int(row));
        if (currentIndex() != index || !selectionModel()->isSelected(index)) {
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
            scrollTo(index);
        }
    } else if (selectionModel()->hasSelection() || currentIndex().isValid()) {
        selectionModel()->clearSelection();
        selectionModel()->clearCurrentIndex();
    }
    quiet_ = false;
}

qsizetype LineListView::selectedRow() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void LineListView::SetListFont(const QFont& font) {
    setFont(font);
    UpdateItemWidth();
}

void LineListView::SetItemHeight(int pixels) {
    delegate_->size.setHeight(pixels);
    UpdateItemWidth();
}

int LineListView::itemHeight() const {
    return delegate_->size.height();
}

void LineListView::UpdateItemWidth() {
    delegate_->size.setWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * kWidestLineCells);
    // The view keeps the size of its first item: make it ask again.
    emit delegate_->sizeHintChanged(model_.index(0));
    scheduleDelayedItemsLayout();
}

void LineListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    if (!quiet_ && current.isValid()) emit rowSelectedByUser(current.row());
}

void LineListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        emit rightButtonPressed(event->globalPosition().toPoint());
        return;
    }
    // A click on the line that is already selected is a selection all the same:
    // it loads that line again.
    const QModelIndex pressed = indexAt(event->position().toPoint());
    const bool again =
        pressed.isValid() && pressed == currentIndex() && selectionModel()->isSelected(pressed);
    QListView::mousePressEvent(event);
    if (again && event->button() == Qt::LeftButton) emit rowSelectedByUser(pressed.row());
}

}  // namespace tovmira
