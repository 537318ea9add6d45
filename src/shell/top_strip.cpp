#include "shell/top_strip.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>

#include "model/app_state.h"
#include "shell/hover_frames.h"
#include "shell/image_button.h"
#include "shell/list_font.h"
#include "shell/notice_label.h"
#include "shell/ui_style.h"
#include "shell/window_layout.h"

namespace tovmira {

namespace {

// The buttons stand at fixed places, 720 x 720 twips each, 240 twips from the top.
struct ButtonPlace {
    ToolbarButton button;
    const char* icon;
    const char* toolTip;
    int leftTwips;
    int widthTwips;
};

const ButtonPlace kButtons[] = {
    {ToolbarButton::NewFile, "new", "新規", 0, 720},
    {ToolbarButton::OpenFile, "open", "開く", 720, 720},
    {ToolbarButton::Save, "save", "保存", 1440, 720},
    {ToolbarButton::ExportCsv, "csv", "エクセル：CSVファイルへエクスポート", 2160, 720},
    {ToolbarButton::Print, "print", "印刷", 2880, 720},
    {ToolbarButton::MonthlyTable, "monthly", "月次推移表：月ごとの表とグラフ", 3600, 720},
    {ToolbarButton::FixedAssets, "assets", "固定資産：台帳と減価償却明細", 4320, 720},
    {ToolbarButton::Statements, "statements", "決算書：決算書・収支内訳書・収支決算書", 5040, 720},
    {ToolbarButton::DeliverySlipProgram, "delivery-slip", "ソルベを起動します", 5880, 1230},
    {ToolbarButton::HomePage, "home-page", "zuvo softピコナホームページへアクセスします", 9480,
     720},
    {ToolbarButton::Manual, "manual", "説明書", 10200, 720},
};
constexpr int kButtonTopTwips = 240;
constexpr int kButtonHeightTwips = 720;

constexpr int kBandTop = 66;
constexpr int kControlTop = 69;
constexpr int kControlHeight = 26;

const char* const kScreens[] = {"【　仕　訳　日　記　帳　】", "【　総　勘　定　元　帳　】",
                                "【　　試　　算　　表　　】"};

}  // namespace

TopStrip::TopStrip(AppState& state, HoverFrames& hover, const QString& version, QWidget* parent)
    : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("PictureW"));
    setFixedHeight(layout::kTopStripHeight);
    ui::FillBackground(*this, ui::StripBackground());

    band_ = new QLabel(this);
    band_->setObjectName(QStringLiteral("Label2"));
    band_->setAutoFillBackground(true);
    QPalette bandPalette = band_->palette();
    bandPalette.setColor(QPalette::Window, ui::BandColor());
    band_->setPalette(bandPalette);

    version_ = new QLabel(version, this);
    version_->setObjectName(QStringLiteral("LabelVVer(0)"));
    version_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    version_->setStyleSheet(QStringLiteral("color: #6b7785;"));
    version_->setFont(ui::UiFont(8));

    brand_ = new QLabel(this);
    brand_->setTextFormat(Qt::RichText);
    brand_->setText(
        QStringLiteral("<span style='font-size:20pt; font-weight:bold; color:%1'>ミルダ</span>"
                       "<span style='font-size:10pt; color:#6b7785'>　会計・仕訳帳</span>")
            .arg(ui::AccentColor().name()));
    brand_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    brand_->setAttribute(Qt::WA_TransparentForMouseEvents);

    BuildButtons(hover);
    BuildSelectors();
    notice_ = new NoticeLabel(this);
    for (QWidget* clearer :
         std::initializer_list<QWidget*>{this, band_, version_, fileNameCaption_})
        hover.AddClearer(clearer);
}

void TopStrip::BuildButtons(HoverFrames& hover) {
    for (const ButtonPlace& place : kButtons) {
        auto* button = new ImageButton(
            QString::fromLatin1(place.icon), QString::fromUtf8(place.toolTip),
            QSize(ui::PixelsFromTwips(place.widthTwips), ui::PixelsFromTwips(kButtonHeightTwips)),
            this);
        button->setObjectName(QStringLiteral("Image1(%1)").arg(IndexOf(place.button)));
        button->move(ui::PixelsFromTwips(place.leftTwips), ui::PixelsFromTwips(kButtonTopTwips));
        hover.AddButton(button, HoverFrames::TopStrip);
        connect(button, &ImageButton::clicked, this,
                [this, index = IndexOf(place.button)] { emit imageClicked(index); });
        buttons_.append(button);
    }
}

void TopStrip::BuildSelectors() {
    fileNameCaption_ = new QLabel(QStringLiteral("ファイル名称："), band_);
    fileNameCaption_->setObjectName(QStringLiteral("Label1"));
    fileNameCaption_->setGeometry(10, kControlTop - kBandTop, 92, kControlHeight);

    fileName_ = new QLineEdit(this);
    fileName_->setObjectName(QStringLiteral("TextFileName"));
    fileName_->setReadOnly(true);
    fileName_->setCursor(Qt::PointingHandCursor);
    fileName_->setToolTip(QStringLiteral("クリックすると、会社名と年度でファイル名を付け直します"));
    fileName_->setGeometry(102, kControlTop, 236, kControlHeight - 1);
    fileName_->installEventFilter(this);

    screen_ = new QComboBox(this);
    screen_->setObjectName(QStringLiteral("ComboGamen"));
    for (const char* text : kScreens) screen_->addItem(QString::fromUtf8(text));
    screen_->setGeometry(348, kControlTop - 1, 236, kControlHeight);
    QFont screenFont = ui::UiFont(10);
    screenFont.setBold(true);
    screen_->setFont(screenFont);
    connect(screen_, &QComboBox::activated, this,
            [this](int index) { state_.screens().SelectScreen(static_cast<Screen>(index)); });

    ledgerAccount_ = new QComboBox(this);
    ledgerAccount_->setObjectName(QStringLiteral("ComboMototyou"));
    ledgerAccount_->setGeometry(594, kControlTop - 1, 190, kControlHeight);
    ledgerAccount_->setFont(ListFont(9));
    ledgerAccount_->setMaxVisibleItems(24);
    connect(ledgerAccount_, &QComboBox::activated, this,
            [this](int item) { state_.screens().SelectLedgerItem(item); });

    periodCaption_ = new QLabel(QStringLiteral("期　　首　　～"), this);
    periodCaption_->setObjectName(QStringLiteral("LabelPrt(2)"));
    periodCaption_->setGeometry(596, kControlTop, 92, kControlHeight);
    periodEnd_ = new QLineEdit(this);
    periodEnd_->setObjectName(QStringLiteral("TextPrt(2)"));
    periodEnd_->setGeometry(690, kControlTop, 104, kControlHeight - 1);
    periodEnd_->installEventFilter(this);
    connect(periodEnd_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.screens().SetPeriodEnd(text); });
}

ImageButton* TopStrip::imageButton(int index) const {
    for (ImageButton* button : buttons_)
        if (button->objectName() == QStringLiteral("Image1(%1)").arg(index)) return button;
    return nullptr;
}

void TopStrip::Relayout(int width) {
    resize(width, layout::kTopStripHeight);
    band_->setGeometry(0, kBandTop, width, layout::kTopStripHeight - kBandTop);
    version_->setGeometry(0, 0, width, 16);
    // The name of the program stands right of the buttons where there is room.
    const int buttonsEnd = ui::PixelsFromTwips(10200 + 720);
    const int brandWidth = 240;
    brand_->setGeometry(width - brandWidth - 16, 16, brandWidth, 48);
    brand_->setVisible(width - brandWidth - 16 > buttonsEnd + 16);
}

void TopStrip::ShowNotice(const QString& text) {
    // The free stretches of the button row, between their buttons' edges.
    const int top = ui::PixelsFromTwips(kButtonTopTwips);
    const int height = ui::PixelsFromTwips(kButtonHeightTwips);
    const int gap = 6;
    const QRect beforeDeliverySlip(QPoint(ui::PixelsFromTwips(3600 + 720) + gap, top),
                                   QPoint(ui::PixelsFromTwips(5880) - gap - 1, top + height - 1));
    // A window below the smallest laid-out size shows less of the strip than its width.
    const int shown = std::min(width(), parentWidget() ? parentWidget()->width() : width());
    // The program's name, where it is shown, stays readable: the notice ends before it.
    int right = shown - gap - 1;
    if (!brand_->isHidden()) right = std::min(right, brand_->geometry().left() - gap - 1);
    const QRect afterButtons(QPoint(ui::PixelsFromTwips(10200 + 720) + gap, top),
                             QPoint(right, top + height - 1));
    notice_->ShowNotice(text, afterButtons.width() >= beforeDeliverySlip.width()
                                  ? afterButtons
                                  : beforeDeliverySlip);
}

void TopStrip::Refresh() {
    if (fileName_->text() != state_.document().fileName())
        fileName_->setText(state_.document().fileName());
    const Screen screen = state_.screens().screen();
    if (screen_->currentIndex() != int(screen)) screen_->setCurrentIndex(int(screen));

    const QStringList& items = state_.entryPanel().accountLists().items;
    if (items != shownItems_) {
        const QSignalBlocker blocker(ledgerAccount_);
        shownItems_ = items;
        ledgerAccount_->clear();
        ledgerAccount_->addItems(items);
    }
    const qsizetype ledgerItem = state_.entryPanel().accountLists().ledgerSelected;
    if (ledgerAccount_->currentIndex() != ledgerItem) {
        const QSignalBlocker blocker(ledgerAccount_);
        ledgerAccount_->setCurrentIndex(int(ledgerItem));
    }
    if (periodEnd_->text() != state_.screens().periodEnd())
        periodEnd_->setText(state_.screens().periodEnd());

    ledgerAccount_->setVisible(screen == Screen::Ledger);
    periodCaption_->setVisible(screen == Screen::TrialBalance);
    periodEnd_->setVisible(screen == Screen::TrialBalance);
}

bool TopStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fileName_ && event->type() == QEvent::MouseButtonPress) {
        emit fileNameClicked();
        return true;
    }
    if (watched == periodEnd_ && event->type() == QEvent::KeyPress) {
        // Every key recomputes the totals before it changes the field; the arrows
        // step the date by a day, or by a month with a modifier held.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        const bool modifier =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        std::optional<ArrowKey> step;
        if (arrow) step = key->key() == Qt::Key_Up ? ArrowKey::Up : ArrowKey::Down;
        state_.screens().PeriodKey(step, modifier);
        if (arrow) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TopStrip::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(ui::AccentColor());
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

}  // namespace tovmira
