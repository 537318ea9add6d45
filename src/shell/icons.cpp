#include "shell/icons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tovmira {

namespace {

QPixmap Render(QSvgRenderer& renderer, QSize size, qreal ratio) {
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace

QIcon ProgramIcon(const QString& name, QSize size) {
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    QIcon icon;
    if (!renderer.isValid()) return icon;
    for (const qreal ratio : {1.0, 2.0}) icon.addPixmap(Render(renderer, size, ratio));
    return icon;
}

}  // namespace tovmira
