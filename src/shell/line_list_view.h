#pragma once

#include <QListView>

#include "shell/line_list_model.h"

namespace tovmira {

class LineItemDelegate;

// A list of fixed-width lines (the journal or the ledger) in the list font, every
// item of one height, over its own LineListModel: a million lines open at once.
// Selections made by the user are reported; those the program makes are not.
class LineListView : public QListView {
    Q_OBJECT

public:
    explicit LineListView(QWidget* parent = nullptr);

    LineListModel& lines() { return model_; }
    // Shows the journal's rows and its selected row, without reporting it.
    void ShowJournal(const Journal& journal);
    void SelectQuietly(qsizetype row);
    qsizetype selectedRow() const;

    void SetListFont(const QFont& font);
    void SetItemHeight(int pixels);
    int itemHeight() const;

signals:
    void rowSelectedByUser(qsizetype row);
    void rightButtonPressed(const QPoint& globalPosition);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void UpdateItemWidth();

    LineListModel model_;
    LineItemDelegate* delegate_;
    bool quiet_ = false;
};

}  // namespace tovmira
