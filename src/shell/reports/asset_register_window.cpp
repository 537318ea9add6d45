#include "shell/reports/asset_register_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "assets/fiscal_period.h"
#include "model/app_state.h"
#include "model/asset_register_form.h"
#include "shell/reports/asset_edit_dialog.h"

namespace tovmira {

namespace {

using namespace tovmira::assets;

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setAutoDefault(false);
    return button;
}

// The columns set right: quantity, cost, life, share, opening, proceeds.
bool RightAligned(int column) {
    return column == 2 || column == 5 || column == 7 || column == 8 || column == 9 || column == 12;
}

}  // namespace

AssetRegisterWindow::AssetRegisterWindow(AssetRegisterForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName(QStringLiteral("FormAssetRegister"));
    setWindowTitle(AssetRegisterForm::kCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);

    auto* heading = new QHBoxLayout;
    year_ = new QSpinBox(this);
    year_->setObjectName(QStringLiteral("RegisterYear"));
    year_->setRange(1900, 9999);
    year_->setValue(form.year());
    firstMonth_ = new QSpinBox(this);
    firstMonth_->setRange(1, 12);
    firstMonth_->setSuffix(QStringLiteral(" 月"));
    firstMonth_->setValue(form.assets().firstMonth);
    blueReturn_ = new QCheckBox(QStringLiteral("青色申告"), this);
    blueReturn_->setChecked(form.assets().blueReturn);
    auto* apply = Button(QStringLiteral("設定"), "CommandHeading", this);
    heading->addWidget(new QLabel(QStringLiteral("年度"), this));
    heading->addWidget(year_);
    heading->addWidget(new QLabel(QStringLiteral("期首の月"), this));
    heading->addWidget(firstMonth_);
    heading->addWidget(blueReturn_);
    heading->addWidget(apply);
    heading->addStretch(1);
    layout->addLayout(heading);
    connect(apply, &QPushButton::clicked, this, [this] {
        form_.SetHeading(year_->value(), firstMonth_->value(), blueReturn_->isChecked());
        Refresh();
    });

    list_ = new QTableWidget(this);
    list_->setObjectName(QStringLiteral("AssetList"));
    list_->setColumnCount(int(AssetRegisterForm::ListHeader().size()));
    list_->setHorizontalHeaderLabels(AssetRegisterForm::ListHeader());
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setWordWrap(false);
    layout->addWidget(list_, 1);
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { EditAsset(); });

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("RegisterStatus"));
    status_->setWordWrap(true);
    layout->addWidget(status_);

    auto* buttons = new QHBoxLayout;
    auto* add = Button(QStringLiteral("追加"), "CommandAdd", this);
    auto* edit = Button(QStringLiteral("変更"), "CommandEdit", this);
    auto* remove = Button(QStringLiteral("削除"), "CommandDelete", this);
    auto* dispose = Button(QStringLiteral("除却・売却"), "CommandDispose", this);
    auto* import = Button(QStringLiteral("CSV取込"), "CommandImport", this);
    auto* post = Button(QStringLiteral("減価償却費を記帳"), "CommandPost", this);
    auto* schedule = Button(QStringLiteral("減価償却明細"), "CommandSchedule", this);
    auto* close = Button(QStringLiteral("閉じる"), "CommandClose", this);
    for (QPushButton* button : {add, edit, remove, dispose, import}) buttons->addWidget(button);
    buttons->addStretch(1);
    for (QPushButton* button : {post, schedule, close}) buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &AssetRegisterWindow::AddAsset);
    connect(edit, &QPushButton::clicked, this, &AssetRegisterWindow::EditAsset);
    connect(remove, &QPushButton::clicked, this, &AssetRegisterWindow::DeleteAsset);
    connect(dispose, &QPushButton::clicked, this, &AssetRegisterWindow::DisposeAsset);
    connect(import, &QPushButton::clicked, this, &AssetRegisterWindow::ImportCsv);
    connect(post, &QPushButton::clicked, this, [this] {
        form_.PostDepreciation();
        Refresh();
    });
    connect(schedule, &QPushButton::clicked, this, [this] { form_.PressSchedule(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    chooseImportFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("固定資産台帳のCSVを取り込む"),
                                            QString(), QStringLiteral("CSV (*.csv);;すべて (*)"));
    };

    Refresh();
    resize(1200, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(size().boundedTo(available.size() - QSize(40, 60)));
        move(available.center() - QPoint(width(), height()) / 2);
    }
}

void AssetRegisterWindow::Refresh() {
    const qsizetype selected = Selected();
    const qsizetype count = qsizetype(form_.assets().assets.size());
    list_->setRowCount(int(count));
    for (qsizetype row = 0; row < count; ++row) {
        const QStringList texts = form_.ListRow(row);
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            if (RightAligned(column)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            list_->setItem(int(row), column, item);
        }
    }
    list_->resizeColumnsToContents();
    if (selected >= 0 && selected < count) list_->selectRow(int(selected));
    year_->setValue(form_.year());
    firstMonth_->setValue(form_.assets().firstMonth);
    blueReturn_->setChecked(form_.assets().blueReturn);
    status_->setText(QStringLiteral("%1年度　%2 件　（%3）")
                         .arg(form_.year())
                         .arg(count)
                         .arg(QDir::toNativeSeparators(form_.path())));
}

qsizetype AssetRegisterWindow::Selected() const {
    const QList<QTableWidgetItem*> items = list_->selectedItems();
    return items.isEmpty() ? -1 : items.first()->row();
}

void AssetRegisterWindow::AddAsset() {
    Asset asset;
    asset.acquired = QDate(form_.year(), form_.assets().firstMonth, 1);
    asset.inUse = asset.acquired;
    asset.method = form_.type() == kIndividual ? Method::StraightLine : Method::DecliningBalance;
    AssetEditDialog dialog(asset, form_.chart(), this);
    if (runDialog(dialog) != QDialog::Accepted) return;
    if (form_.Add(dialog.asset())) {
        Refresh();
        list_->selectRow(list_->rowCount() - 1);
    }
}

void AssetRegisterWindow::EditAsset() {
    const qsizetype index = Selected();
    if (index < 0) return;
    AssetEditDialog dialog(form_.assets().assets[std::size_t(index)], form_.chart(), this);
    if (runDialog(dialog) != QDialog::Accepted) return;
    if (form_.Replace(index, dialog.asset())) Refresh();
}

void AssetRegisterWindow::DeleteAsset() {
    const qsizetype index = Selected();
    if (index < 0) return;
    if (form_.Remove(index)) Refresh();
}

void AssetRegisterWindow::DisposeAsset() {
    const qsizetype index = Selected();
    if (index < 0) return;
    const Asset& asset = form_.assets().assets[std::size_t(index)];
    // Today, or the nearest day of the register's year.
    const FiscalPeriod period = PeriodOfYear(form_.year(), form_.assets().firstMonth);
    const QDate suggested = asset.disposal
                                ? asset.disposal->date
                                : std::clamp(QDate::currentDate(), period.first, period.last);
    AssetDisposalDialog dialog(asset.name, suggested, form_.chart(), this);
    if (runDialog(dialog) != QDialog::Accepted) return;
    form_.Dispose(index, dialog.disposal(), dialog.proceedsSlot());
    Refresh();
}

void AssetRegisterWindow::ImportCsv() {
    const QString path = chooseImportFile ? chooseImportFile() : QString();
    if (path.isEmpty()) return;
    form_.ImportFile(path);
    Refresh();
}

}  // namespace tovmira
