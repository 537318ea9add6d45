#include "shell/notice_label.h"

#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <algorithm>

#include "shell/ui_style.h"

namespace tovmira {

namespace {

constexpr int kHoldMs = 3000;
constexpr int kFadeMs = 800;
// Room the frame and the padding of the style below take from the text.
constexpr int kTextMargin = 20;

// The text in at most two lines of the width: the first as long as fits, broken
// after its last blank or folder separator while the line stays over half full,
// the rest cut in its middle (the end of a path, the file's name, stays readable).
QString FittedText(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    qsizetype first = 1;
    while (first < text.size() && metrics.horizontalAdvance(text.left(first + 1)) <= width) ++first;
    qsizetype rest = first;
    for (qsizetype i = first; i > first / 2; --i) {
        const QChar c = text[i - 1];
        if (c == u' ' || c == u'/' || c == u'\\') {
            rest = i;
            first = c == u' ' ? i - 1 : i;
            break;
        }
    }
    return text.left(first) + u'\n' + metrics.elidedText(text.mid(rest), Qt::ElideMiddle, width);
}

}  // namespace

NoticeLabel::NoticeLabel(QWidget* parent)
    : QLabel(parent),
      opacity_(new QGraphicsOpacityEffect(this)),
      fade_(new QPropertyAnimation(opacity_, "opacity", this)) {
    setObjectName(QStringLiteral("Notice"));
    setFont(ui::UiFont(9));
    setAlignment(Qt::AlignCenter);
    setStyleSheet(
        QStringLiteral("QLabel#Notice { background: #fffbe6; color: #3d3420;"
                       " border: 1px solid #e3c66b; border-radius: 4px;"
                       " padding: 2px 8px; }"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGraphicsEffect(opacity_);
    hide();

    hold_.setSingleShot(true);
    hold_.setInterval(kHoldMs);
    connect(&hold_, &QTimer::timeout, this, &NoticeLabel::StartFade);
    fade_->setDuration(kFadeMs);
    fade_->setStartValue(1.0);
    fade_->setEndValue(0.0);
    connect(fade_, &QPropertyAnimation::finished, this, &QWidget::hide);
}

void NoticeLabel::setTimes(int holdMs, int fadeMs) {
    hold_.setInterval(holdMs);
    fade_->setDuration(fadeMs);
}

void NoticeLabel::ShowNotice(const QString& text, const QRect& area) {
    fade_->stop();
    opacity_->setOpacity(1.0);
    text_ = text;
    setToolTip(text);
    const QFontMetrics metrics = fontMetrics();
    const QString shown = FittedText(text, metrics, area.width() - kTextMargin);
    setText(shown);
    const int lines = int(shown.count(u'\n')) + 1;
    int textWidth = 0;
    for (const QString& line : shown.split(u'\n'))
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    const int width = std::min(area.width(), textWidth + kTextMargin);
    const int height = std::min(area.height(), lines * metrics.lineSpacing() + kTextMargin / 2);
    setGeometry(area.right() + 1 - width, area.top() + (area.height() - height) / 2, width, height);
    show();
    raise();
    hold_.start();
}

void NoticeLabel::StartFade() {
    fade_->start();
}

}  // namespace tovmira
