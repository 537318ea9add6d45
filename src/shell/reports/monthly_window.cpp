#include "shell/reports/monthly_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "monthly/monthly_form.h"
#include "shell/reports/fixed_pitch_font.h"
#include "shell/reports/monthly_chart_view.h"
#include "shell/reports/monthly_table_model.h"
#include "shell/reports/report_window_parts.h"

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

    AddReportNote(*this, *layout, form.Note(), QStringLiteral("MonthlyNote"));
    AddReportButtons(
        *this, *layout, MonthlyForm::kCsvButton, MonthlyForm::kPrintButton,
        [&form] { form.PressCsv(); }, [&form] { form.PressPrint(); });
    PlaceReportWindow(*this, QSize(1340, 760));
}

}  // namespace tovmira
