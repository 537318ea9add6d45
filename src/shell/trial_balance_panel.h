#pragma once

#include <QList>
#include <QWidget>
#include <array>

#include "books/account_chart.h"

class QLabel;

namespace tovmira {

class HoverFrames;
class ImageButton;

// The trial balance laid out as balance sheet and profit-and-loss statement: one
// row per account slot and statement line at fixed positions in millimetres, the
// same positions the statement page prints at nine tenths of their height. A slot
// or line the chart hides leaves its row empty.
class TrialBalancePanel : public QWidget {
    Q_OBJECT

public:
    enum Column { Number, Name, Opening, Debit, Credit, Balance };

    TrialBalancePanel(HoverFrames& hover, QWidget* parent = nullptr);

    void Refresh(const AccountChart& chart);

    // The label of a slot's or a statement line's field (Name is the caption of a
    // line; a line has no Number).
    QLabel* slotField(int slot, Column column) const;
    QLabel* groupField(int line, Column column) const;
    ImageButton* taxButton() const { return taxButton_; }
    ImageButton* carryForwardButton() const { return carryForwardButton_; }

signals:
    void imageClicked(int index);
    void accountNameClicked(int slot);
    void openingBalanceClicked(int slot);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildSlots();
    void BuildGroups();
    void BuildHeadings();
    void BuildCommands(HoverFrames& hover);

    std::array<std::array<QLabel*, 6>, kSlotCount> slotLabels_{};
    std::array<std::array<QLabel*, 6>, kGroupCount> groupLabels_{};
    std::array<QLabel*, 2> titles_{};
    QFont figureFont_;
    QLabel* note_ = nullptr;
    ImageButton* taxButton_ = nullptr;
    ImageButton* carryForwardButton_ = nullptr;
    QList<int> ruleRows_;
};

}  // namespace tovmira
