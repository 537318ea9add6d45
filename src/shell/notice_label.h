#pragma once

#include <QLabel>
#include <QTimer>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace tovmira {

// A short notice that asks for nothing: it shows at once over its place, stays a
// few seconds, then fades out. A newer notice replaces the one shown. It takes no
// clicks, so what lies beneath stays usable.
class NoticeLabel : public QLabel {
    Q_OBJECT

public:
    explicit NoticeLabel(QWidget* parent);

    // Shows the text inside the area (the parent's coordinates), against its right
    // edge and centred from top to bottom: on one line when it fits, else on two,
    // the second cut in its middle.
    void ShowNotice(const QString& text, const QRect& area);
    // The whole text of the last notice (the tool tip shows it too).
    const QString& noticeText() const { return text_; }
    // How long a notice stays before it fades, and how long the fade takes.
    void setTimes(int holdMs, int fadeMs);

private:
    void StartFade();

    QString text_;
    QTimer hold_;
    QGraphicsOpacityEffect* opacity_;
    QPropertyAnimation* fade_;
};

}  // namespace tovmira
