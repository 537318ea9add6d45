#include "shell/reports/asset_schedule_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/asset_schedule_form.h"
#include "monthly/grouped_amount.h"
#include "shell/reports/report_window_parts.h"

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

    AddReportNote(*this, *layout, form.Note(), QStringLiteral("ScheduleNote"));
    AddReportButtons(
        *this, *layout, AssetScheduleForm::kCsvButton, AssetScheduleForm::kPrintButton,
        [&form] { form.PressCsv(); }, [&form] { form.PressPrint(); });
    PlaceReportWindow(*this, QSize(1340, 600));
}

}  // namespace tovmira
