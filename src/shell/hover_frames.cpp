#include "shell/hover_frames.h"

#include <QEvent>
#include <QFrame>

#include "shell/image_button.h"
#include "shell/ui_style.h"

namespace tovmira {

namespace {

constexpr int kFrameCount = 5;
const char* const kFrameProperty = "tovmiraHoverFrame";

}  // namespace

HoverFrames::HoverFrames(QObject* parent) : QObject(parent) {
    frames_.resize(kFrameCount, nullptr);
}

void HoverFrames::AddButton(ImageButton* button, Frame frame) {
    button->setProperty(kFrameProperty, int(frame));
    button->installEventFilter(this);
}

void HoverFrames::AddClearer(QWidget* widget) {
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

void HoverFrames::Hide() {
    if (shown_ >= 0 && frames_[shown_]) frames_[shown_]->hide();
}

bool HoverFrames::isVisible() const {
    return shown_ >= 0 && frames_[shown_] && frames_[shown_]->isVisible();
}

void HoverFrames::ShowOver(ImageButton* button, Frame frame) {
    QWidget* container = button->parentWidget();
    QWidget*& shape = frames_[frame];
    if (shape && shape->parentWidget() != container) {
        delete shape;
        shape = nullptr;
    }
    if (!shape) {
        auto* created = new QFrame(container);
        created->setObjectName(QStringLiteral("ShapeCMask(%1)").arg(int(frame)));
        created->setAttribute(Qt::WA_TransparentForMouseEvents);
        created->setStyleSheet(QStringLiteral("QFrame { border: 2px solid %1; border-radius: 4px; "
                                              "background: rgba(230, 140, 20, 28); }")
                                   .arg(ui::HoverFrameColor().name()));
        shape = created;
    }
    if (shown_ >= 0 && shown_ != frame && frames_[shown_]) frames_[shown_]->hide();
    shape->setGeometry(button->geometry());
    shape->show();
    shape->raise();
    shown_ = frame;
}

bool HoverFrames::eventFilter(QObject* watched, QEvent* event) {
    const QVariant frame = watched->property(kFrameProperty);
    if (frame.isValid()) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            if (auto* button = qobject_cast<ImageButton*>(watched); button && button->isEnabled())
                ShowOver(button, Frame(frame.toInt()));
    } else if (event->type() == QEvent::MouseMove) {
        Hide();
    }
    return false;
}

}  // namespace tovmira
