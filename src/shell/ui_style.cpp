#include "shell/ui_style.h"

#include <QFontDatabase>
#include <QStringList>
#include <QWidget>

namespace tovmira::ui {

QColor WindowBackground() {
    return QColor(236, 240, 245);
}
QColor StripBackground() {
    return QColor(248, 249, 251);
}
QColor BandColor() {
    return QColor(214, 225, 238);
}
QColor AccentColor() {
    return QColor(31, 78, 121);
}
QColor TitleBarColor() {
    return QColor(52, 101, 146);
}
QColor DebitNatureColor() {
    return QColor(128, 255, 255);
}
QColor CreditNatureColor() {
    return QColor(255, 192, 192);
}
QColor CaptionColor() {
    return QColor(255, 255, 192);
}
QColor HoverFrameColor() {
    return QColor(230, 140, 20);
}

void FillBackground(QWidget& widget, const QColor& color) {
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    widget.setPalette(palette);
}

QFont UiFont(double points) {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* face :
             {"Meiryo UI", "Yu Gothic UI", "Noto Sans CJK JP", "IPAPGothic", "IPAGothic"})
            if (installed.contains(QString::fromLatin1(face), Qt::CaseInsensitive))
                return QString::fromLatin1(face);
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

const QString& ImageButtonStyle() {
    static const QString style = QStringLiteral(
        "QToolButton { border: none; background: transparent; padding: 0px; }"
        "QToolButton:pressed { background: rgba(31, 78, 121, 40); border-radius: 3px; }"
        "QToolButton:disabled { background: transparent; }");
    return style;
}

}  // namespace tovmira::ui
