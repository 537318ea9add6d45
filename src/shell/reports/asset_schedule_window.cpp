#include "shell/reports/asset_schedule_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/asset_schedule_form.h"
#include "monthly/grouped_amount.h"

namespace tovmira {

AssetScheduleWindow::AssetScheduleWindow(AssetScheduleForm& form, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FormAssetSchedule"));
    setWindowTitle(AssetScheduleForm::kCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);

    auto* title = new QLabel(form.Title(), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    title->setFont(titleFont);
    layout->addWidget(title);

    const QStringList header = form.Header();
    const QList<QStringList>& lines = form.Lines();
    table_ = new QTableWidget(int(lines.size()), int(header.size()), this);
    table_->setObjectName(QStringLiteral("ScheduleTable"));
    table_->setHorizontalHeaderLabels(header);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    for (qsizetype row = 0; row < lines.size(); ++row) {
        const bool total = row == lines.size() - 1;
        for (qsizetype column = 0; column < header.size() && column < lines[row].size(); ++column) {
            const bool amount = form.IsAmountColumn(column);
            auto* item = new QTableWidgetItem(amount ? GroupedAmount(lines[row][column])
                                                     : lines[row][column]);
            if (amount) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (total) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            table_->setItem(int(row), int(column), item);
        }
    }
    table_->resizeColumnsToContents();
    layout->addWidget(table_, 1);

    if (const QString note = form.Note(); !note.isEmpty()) {
        auto* label = new QLabel(note, this);
        label->setObjectName(QStringLiteral("ScheduleNote"));
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("color: #a04000;"));
        layout->addWidget(label);
    }

    auto* buttons = new QHBoxLayout;
    auto* csv = new QPushButton(AssetScheduleForm::kCsvButton, this);
    csv->setObjectName(QStringLiteral("CommandCsv"));
    auto* print = new QPushButton(AssetScheduleForm::kPrintButton, this);
    print->setObjectName(QStringLiteral("CommandPrint"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("CommandClose"));
    for (QPushButton* button : {csv, print, close}) button->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(csv);
    buttons->addWidget(print);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(csv, &QPushButton::clicked, this, [&form] { form.PressCsv(); });
    connect(print, &QPushButton::clicked, this, [&form] { form.PressPrint(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    resize(1340, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(size().boundedTo(available.size() - QSize(40, 60)));
        move(available.center() - QPoint(width(), height()) / 2);
    }
}

}  // namespace tovmira
