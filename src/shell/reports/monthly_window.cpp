#include "shell/reports/monthly_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "monthly/monthly_form.h"
#include "shell/reports/fixed_pitch_font.h"
#include "shell/reports/monthly_chart_view.h"
#include "shell/reports/monthly_table_model.h"

namespace tovmira {

MonthlyWindow::MonthlyWindow(MonthlyForm& form, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormMonthly"));
    setWindowTitle(MonthlyForm::kCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);

    auto* title = new QLabel(
        form.ChartTitle().replace(QStringLiteral("月次推移グラフ"), QStringLiteral("月次推移表")),
        this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    title->setFont(titleFont);
    layout->addWidget(title);

    tabs_ = new QTabWidget(this);
    table_ = new QTableView(tabs_);
    table_->setObjectName(QStringLiteral("MonthlyTable"));
    table_->setModel(new MonthlyTableModel(form.table(), table_));
    table_->setFont(FixedPitchJapaneseFont(9));
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->resizeColumnsToContents();
    chart_ = new MonthlyChartView(form, tabs_);
    tabs_->addTab(table_, QStringLiteral("表"));
    tabs_->addTab(chart_, QStringLiteral("グラフ"));
    layout->addWidget(tabs_, 1);

    if (const QString note = form.Note(); !note.isEmpty()) {
        auto* label = new QLabel(note, this);
        label->setObjectName(QStringLiteral("MonthlyNote"));
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("color: #a04000;"));
        layout->addWidget(label);
    }

    auto* buttons = new QHBoxLayout;
    auto* csv = new QPushButton(MonthlyForm::kCsvButton, this);
    csv->setObjectName(QStringLiteral("CommandCsv"));
    auto* print = new QPushButton(MonthlyForm::kPrintButton, this);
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

    resize(1340, 760);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(size().boundedTo(available.size() - QSize(40, 60)));
        move(available.center() - QPoint(width(), height()) / 2);
    }
}

}  // namespace tovmira
