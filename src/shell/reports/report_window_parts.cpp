#include "shell/reports/report_window_parts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace tovmira {

void AddReportNote(QDialog& window, QBoxLayout& layout, const QString& note,
                   const QString& objectName) {
    if (note.isEmpty()) return;
    auto* label = new QLabel(note, &window);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #a04000;"));
    layout.addWidget(label);
}

void AddReportButtons(QDialog& window, QBoxLayout& layout, const QString& csvText,
                      const QString& printText, std::function<void()> pressCsv,
                      std::function<void()> pressPrint) {
    auto* buttons = new QHBoxLayout;
    auto* csv = new QPushButton(csvText, &window);
    csv->setObjectName(QStringLiteral("CommandCsv"));
    auto* print = new QPushButton(printText, &window);
    print->setObjectName(QStringLiteral("CommandPrint"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), &window);
    close->setObjectName(QStringLiteral("CommandClose"));
    buttons->addStretch(1);
    for (QPushButton* button : {csv, print, close}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout.addLayout(buttons);
    QObject::connect(csv, &QPushButton::clicked, &window, std::move(pressCsv));
    QObject::connect(print, &QPushButton::clicked, &window, std::move(pressPrint));
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::accept);
}

void PlaceReportWindow(QDialog& window, QSize preferred) {
    window.resize(preferred);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        window.resize(window.size().boundedTo(available.size() - QSize(40, 60)));
        window.move(available.center() - QPoint(window.width(), window.height()) / 2);
    }
}

}  // namespace tovmira
