#include "shell/image_button.h"

#include <QMouseEvent>

#include "shell/icons.h"
#include "shell/ui_style.h"

namespace tovmira {

ImageButton::ImageButton(const QString& iconName, const QString& toolTip, QSize size,
                         QWidget* parent)
    : QToolButton(parent) {
    setFixedSize(size);
    const QSize iconSize = size - QSize(4, 4);
    setIcon(ProgramIcon(iconName, iconSize));
    setIconSize(iconSize);
    setToolTip(toolTip);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(ui::ImageButtonStyle());
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QToolButton::mousePressEvent(event);
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool inside = rect().contains(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        event->accept();
        if (inside && isEnabled()) emit releasedWith(Qt::RightButton);
        return;
    }
    QToolButton::mouseReleaseEvent(event);
    if (inside && isEnabled() && event->button() == Qt::LeftButton)
        emit releasedWith(Qt::LeftButton);
}

}  // namespace tovmira
