#include "shell/trial_balance_screen.h"

#include <QScrollBar>
#include <QWheelEvent>

#include "shell/hover_frames.h"
#include "shell/trial_balance_panel.h"
#include "shell/ui_style.h"
#include "shell/window_layout.h"

namespace tovmira {

TrialBalanceScreen::TrialBalanceScreen(HoverFrames& hover, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture1(2)"));
    ui::FillBackground(*this, ui::WindowBackground());

    panel_ = new TrialBalancePanel(hover, this);
    panel_->move(0, 0);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName(QStringLiteral("VScroll1"));
    scrollBar_->setSingleStep(layout::kScrollSmallStep);
    scrollBar_->setPageStep(layout::kScrollLargeStep);
    scrollBar_->setRange(0, 0);
    scrollBar_->setValue(0);
    scrollBar_->installEventFilter(this);
    connect(scrollBar_, &QScrollBar::valueChanged, this,
            [this](int value) { panel_->move(panel_->x(), -value); });
    hover.AddClearer(this);
}

void TrialBalanceScreen::Relayout(int stripHeight) {
    panel_->move((width() - panel_->width()) / 2, -scrollBar_->value());
    scrollBar_->setGeometry(width() - layout::kScrollBarWidth, stripHeight, layout::kScrollBarWidth,
                            std::max(height() - stripHeight, 0));
    const int maximum = layout::TrialBalanceScrollMaximum(panel_->height(), height());
    // A smaller maximum pulls a value above it down, which moves the panel too.
    scrollBar_->setMaximum(maximum);
    scrollBar_->setEnabled(maximum > 0);
    scrollBar_->raise();
}

void TrialBalanceScreen::Wheel(int delta) {
    if (!scrollBar_->isEnabled()) return;
    scrollBar_->setValue(
        layout::WheelScrollValue(scrollBar_->value(), delta, scrollBar_->maximum()));
}

bool TrialBalanceScreen::eventFilter(QObject* watched, QEvent* event) {
    // Over the scroll bar too the wheel moves the panel by its own step.
    if (watched == scrollBar_ && event->type() == QEvent::Wheel) {
        Wheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tovmira
