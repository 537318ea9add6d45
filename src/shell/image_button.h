#pragma once

#include <QToolButton>

namespace tovmira {

// A flat button that is only its picture, as the window's command buttons are.
// It reports which mouse button was released over it, the right one included.
class ImageButton : public QToolButton {
    Q_OBJECT

public:
    ImageButton(const QString& iconName, const QString& toolTip, QSize size,
                QWidget* parent = nullptr);

signals:
    void releasedWith(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tovmira
