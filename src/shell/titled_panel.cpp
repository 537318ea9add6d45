#include "shell/titled_panel.h"

#include <QLabel>
#include <QPainter>

#include "shell/ui_style.h"

namespace tovmira {

TitledPanel::TitledPanel(const QString& objectName, const QString& title, QSize size,
                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    setFixedSize(size);
    ui::FillBackground(*this, ui::StripBackground());

    auto* bar = new QLabel(title, this);
    bar->setGeometry(0, 0, width(), kTitleHeight);
    QFont titleFont = ui::UiFont(10);
    titleFont.setBold(true);
    bar->setFont(titleFont);
    bar->setStyleSheet(
        QStringLiteral("color: white; background: %1;").arg(ui::TitleBarColor().name()));
}

void TitledPanel::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(ui::TitleBarColor());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace tovmira
