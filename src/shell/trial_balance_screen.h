#pragma once

#include <QWidget>

class QScrollBar;

namespace tovmira {

class HoverFrames;
class TrialBalancePanel;

// The trial-balance screen: the panel, centred, and the scroll bar along the right
// edge that moves it up as its value grows.
class TrialBalanceScreen : public QWidget {
    Q_OBJECT

public:
    TrialBalanceScreen(HoverFrames& hover, QWidget* parent = nullptr);

    TrialBalancePanel* panel() const { return panel_; }
    QScrollBar* scrollBar() const { return scrollBar_; }

    // Lays out panel and scroll bar for the screen's size; the scroll bar starts
    // below the top strip.
    void Relayout(int stripHeight);
    // One notch of the mouse wheel.
    void Wheel(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TrialBalancePanel* panel_;
    QScrollBar* scrollBar_;
};

}  // namespace tovmira
