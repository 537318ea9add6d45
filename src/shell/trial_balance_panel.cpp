#include "shell/trial_balance_panel.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "books/tax_categories.h"
#include "shell/figure_font.h"
#include "shell/hover_frames.h"
#include "shell/image_button.h"
#include "shell/toolbar_button.h"
#include "shell/ui_style.h"
#include "shell/window_layout.h"

namespace tovmira {

namespace {

// Positions in millimetres. The statement page prints the panel at nine tenths of
// its height, so the rows are given as printed and stretched back here.
constexpr double kPrintScale = 0.9;
constexpr double kRightBlock = 91.017;
constexpr double kColumns[] = {0, 4.233, 29.633, 44.450, 59.267, 74.083};
constexpr double kAmountWidth = 15.081;
constexpr double kRuleLength = 90.164;
constexpr double kRowStep = 3.81;

struct Place {
    int block;  // 0 left, 1 right
    double printedRow;
};

int X(int block, double columnMm) {
    return int(std::lround(ui::PixelsFromMillimetres(block * kRightBlock + columnMm)));
}
int Y(double printedRow) {
    return int(std::lround(ui::PixelsFromMillimetres(printedRow / kPrintScale)));
}
const int kRowHeight = Y(kRowStep) - 1;
const int kFigureCellWidth = X(0, kAmountWidth) - 1;

Place SlotPlace(int slot) {
    if (slot < 20) return {0, 32.385 + kRowStep * slot};
    if (slot < 40) return {1, 32.385 + kRowStep * (slot - 20)};
    if (slot < 50) return {0, 133.350 + kRowStep * (slot - 40)};
    if (slot < 60) return {0, 175.260 + kRowStep * (slot - 50)};
    if (slot < 80) return {1, 133.350 + kRowStep * (slot - 60)};
    switch (slot) {
        case 80:
            return {1, 217.170};
        case 81:
            return {1, 220.980};
        case 82:
            return {1, 228.600};
        case 83:
            return {1, 232.410};
        case 84:
            return {1, 240.030};
        case 85:
            return {1, 251.460};
        default:
            // Slot 86 feeds no line and is not printed; it sits below the left
            // column of the profit-and-loss block.
            return {0, 220.980};
    }
}

const Place kGroupPlaces[kGroupCount] = {
    {0, 108.585}, {1, 116.205}, {0, 171.450}, {0, 213.360}, {1, 209.550},
    {0, 217.170}, {1, 213.360}, {1, 224.790}, {1, 236.220}, {1, 243.840},
    {1, 112.395}, {1, 108.585}, {1, 255.270},
};

const char* const kFieldNames[] = {"LabelKamoNo",   "LabelKamoName",  "LabelZenKuri",
                                   "LabelKarikata", "LabelKashikata", "LabelZan"};
const char* const kGroupFieldNames[] = {
    "", "LabelGoukei", "LabelZenKuriG", "LabelKarikataG", "LabelKashikataG", "LabelZanG"};

QFont CellFont(bool bold = false) {
    QFont font = ui::UiFont();
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

QLabel* Cell(QWidget* parent, const QString& name, const QRect& place, Qt::Alignment alignment,
             const QColor& background = QColor()) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setFont(CellFont());
    if (background.isValid()) ui::FillBackground(*label, background);
    return label;
}

// A figure cell keeps this many pixels clear on its right.
constexpr int kFigureIndent = 2;

QLabel* AmountCell(QWidget* parent, const QString& name, const QRect& place, const QFont& font) {
    QLabel* label = Cell(parent, name, place, Qt::AlignRight, Qt::white);
    label->setFont(font);
    label->setIndent(kFigureIndent);
    return label;
}

QRect AmountPlace(int block, int column, int y) {
    return {X(block, kColumns[column]), y, kFigureCellWidth, kRowHeight};
}

}  // namespace

TrialBalancePanel::TrialBalancePanel(HoverFrames& hover, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PictureTaiSon"));
    setFixedSize(layout::kTrialBalanceSize);
    ui::FillBackground(*this, ui::StripBackground());
    // The columns keep the printed page's places; the figures take the size at
    // which the widest of them is measured to fit its cell.
    figureFont_ = FigureFont(kFigureCellWidth - kFigureIndent);
    BuildHeadings();
    BuildSlots();
    BuildGroups();
    BuildCommands(hover);
    hover.AddClearer(this);
}

void TrialBalancePanel::BuildHeadings() {
    const Place titlePlaces[] = {{0, 24.765}, {0, 125.730}};
    for (int i = 0; i < 2; ++i) {
        titles_[i] =
            Cell(this, QStringLiteral("LabelQ(%1)").arg(i),
                 {X(0, 0), Y(titlePlaces[i].printedRow) - 4, 300, kRowHeight + 2}, Qt::AlignLeft);
        QFont font = CellFont(true);
        font.setPixelSize(13);
        titles_[i]->setFont(font);
        titles_[i]->setStyleSheet(QStringLiteral("color: %1;").arg(ui::AccentColor().name()));
    }
    const char* const headings[] = {"勘定科目", "前期繰越", "借方金額", "貸方金額", "当期残高"};
    for (const double row : {28.575, 129.540}) {
        for (int block = 0; block < 2; ++block) {
            for (int column = Name; column <= Balance; ++column) {
                const int left = X(block, kColumns[column]);
                const int right =
                    column == Name ? X(block, kColumns[Opening]) : left + X(0, kAmountWidth);
                auto* heading = Cell(this, QString(), {left, Y(row), right - left - 1, kRowHeight},
                                     Qt::AlignHCenter, ui::BandColor());
                heading->setText(QString::fromUtf8(headings[column - Name]));
                heading->setFont(CellFont(true));
            }
        }
    }
}

void TrialBalancePanel::BuildSlots() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Place place = SlotPlace(slot);
        const int y = Y(place.printedRow);
        auto& labels = slotLabels_[slot];
        const QString index = QString::number(slot);
        labels[Number] =
            Cell(this, QStringLiteral("%1(%2)").arg(QLatin1String(kFieldNames[Number]), index),
                 {X(place.block, kColumns[Number]), y, X(0, kColumns[Name]) - 1, kRowHeight},
                 Qt::AlignHCenter,
                 IsDebitNature(slot) ? ui::DebitNatureColor() : ui::CreditNatureColor());
        labels[Name] =
            Cell(this, QStringLiteral("%1(%2)").arg(QLatin1String(kFieldNames[Name]), index),
                 {X(place.block, kColumns[Name]) + 2, y,
                  X(0, kColumns[Opening] - kColumns[Name]) - 3, kRowHeight},
                 Qt::AlignLeft);
        for (int column = Opening; column <= Balance; ++column)
            labels[column] = AmountCell(
                this, QStringLiteral("%1(%2)").arg(QLatin1String(kFieldNames[column]), index),
                AmountPlace(place.block, column, y), figureFont_);
        labels[Name]->installEventFilter(this);
        labels[Opening]->installEventFilter(this);
        if (slot == 0 || slot == 20 || slot == 40 || slot == 60) ruleRows_.append(slot);
    }
}

void TrialBalancePanel::BuildGroups() {
    for (int line = 0; line < kGroupCount; ++line) {
        const Place place = kGroupPlaces[line];
        const int y = Y(place.printedRow);
        auto& labels = groupLabels_[line];
        const QString index = QString::number(line);
        // The captions of the totals and profit lines stand on light yellow; the
        // two copied lines (10 and 11) do not.
        const bool marked = line <= 9 || line == 12;
        labels[Name] =
            Cell(this, QStringLiteral("LabelGoukei(%1)").arg(index),
                 {X(place.block, kColumns[Number]), y, X(0, kColumns[Opening]) - 1, kRowHeight},
                 Qt::AlignLeft, marked ? ui::CaptionColor() : QColor());
        labels[Name]->setFont(CellFont(true));
        for (int column = Opening; column <= Balance; ++column) {
            labels[column] = AmountCell(
                this, QStringLiteral("%1(%2)").arg(QLatin1String(kGroupFieldNames[column]), index),
                AmountPlace(place.block, column, y), figureFont_);
        }
    }
}

void TrialBalancePanel::BuildCommands(HoverFrames& hover) {
    const int left = X(0, kColumns[Name]);
    struct Command {
        ToolbarButton button;
        const char* caption;
        const char* icon;
        const char* toolTip;
        double printedRow;
    };
    const Command commands[] = {
        {ToolbarButton::TaxSummary, "消費税関係計算：", "tax", "消費税関係の計算をします", 228.6},
        {ToolbarButton::CarryForward, "次年度繰越処理：", "carry-forward",
         "次年度ファイルを作成し繰越処理をします", 238.0},
    };
    for (const Command& command : commands) {
        const int y = Y(command.printedRow);
        auto* caption = Cell(this, QString(), {left, y + 8, 130, 22}, Qt::AlignLeft);
        caption->setText(QString::fromUtf8(command.caption));
        caption->setFont(CellFont(true));
        auto* button = new ImageButton(QString::fromLatin1(command.icon),
                                       QString::fromUtf8(command.toolTip), QSize(36, 36), this);
        button->setObjectName(QStringLiteral("Image1(%1)").arg(IndexOf(command.button)));
        button->move(left + 132, y);
        hover.AddButton(button, HoverFrames::TrialBalance);
        connect(button, &ImageButton::clicked, this,
                [this, index = IndexOf(command.button)] { emit imageClicked(index); });
        (command.button == ToolbarButton::TaxSummary ? taxButton_ : carryForwardButton_) = button;
    }
    note_ = new QLabel(TaxMarkNote().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    note_->setObjectName(QStringLiteral("LabelAutoTaxToolTip"));
    note_->setGeometry(left, Y(250.0), 320, 130);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note_->setFont(CellFont());
    note_->setStyleSheet(QStringLiteral("color: #0000c0; background: transparent;"));
}

QLabel* TrialBalancePanel::slotField(int slot, Column column) const {
    return slot >= 0 && slot < kSlotCount ? slotLabels_[slot][column] : nullptr;
}

QLabel* TrialBalancePanel::groupField(int line, Column column) const {
    return line >= 0 && line < kGroupCount ? groupLabels_[line][column] : nullptr;
}

void TrialBalancePanel::Refresh(const AccountChart& chart) {
    for (int i = 0; i < 2; ++i) titles_[i]->setText(chart.titles[i]);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const AccountSlot& account = chart.accounts[slot];
        const QString* texts[] = {&account.number, &account.name,   &account.opening,
                                  &account.debit,  &account.credit, &account.balance};
        for (int column = Number; column <= Balance; ++column) {
            QLabel* label = slotLabels_[slot][column];
            label->setText(*texts[column]);
            label->setVisible(account.visible);
        }
    }
    for (int line = 0; line < kGroupCount; ++line) {
        const GroupLine& group = chart.groups[line];
        const QString* texts[] = {nullptr,      &group.caption, &group.opening,
                                  &group.debit, &group.credit,  &group.balance};
        for (int column = Name; column <= Balance; ++column) {
            QLabel* label = groupLabels_[line][column];
            label->setText(*texts[column]);
            label->setVisible(group.visible);
        }
    }
    update();
}

void TrialBalancePanel::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(200, 208, 218));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // A rule above every statement line shown and above the first slot of each
    // column, as on the printed page.
    painter.setPen(QPen(ui::AccentColor(), 1));
    auto rule = [&](const Place& place) {
        const int y = Y(place.printedRow) - 1;
        painter.drawLine(X(place.block, 0), y, X(place.block, kRuleLength), y);
    };
    for (int slot : ruleRows_) rule(SlotPlace(slot));
    for (int line = 0; line < kGroupCount; ++line)
        if (groupLabels_[line][Balance]->isVisibleTo(this)) rule(kGroupPlaces[line]);
}

bool TrialBalancePanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (watched == slotLabels_[slot][Name]) emit accountNameClicked(slot);
            if (watched == slotLabels_[slot][Opening]) emit openingBalanceClicked(slot);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tovmira
