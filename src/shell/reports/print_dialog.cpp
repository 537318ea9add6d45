#include "shell/reports/print_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "output/print_form.h"
#include "shell/reports/twips.h"

namespace tovmira {

namespace {

// A caption as wide as its text measures in its font.
QLabel* Label(QWidget* parent, const QString& name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(Twips(left), Twips(top));
    label->adjustSize();
    return label;
}

// A control that follows a caption on its row starts behind the caption's measured
// text, and no further left than its place on the form: no font hides a caption's
// last character under the control.
void PlaceBehind(const QWidget* caption, QWidget* control) {
    constexpr int kGap = 3;
    control->move(std::max(control->x(), caption->geometry().right() + 1 + kGap), control->y());
}

// The red advice keeps its place on the form; its font gets as small as it takes
// for every line of the wrapped text to show within that place.
void FitWrapped(QLabel* label) {
    constexpr int kSmallestPixels = 8;
    QFont font = label->font();
    int pixels = QFontInfo(font).pixelSize();
    const auto height = [&] {
        return QFontMetrics(font)
            .boundingRect(QRect(0, 0, label->contentsRect().width(), 10000), Qt::TextWordWrap,
                          label->text())
            .height();
    };
    while (pixels > kSmallestPixels && height() > label->contentsRect().height()) {
        --pixels;
        font.setPixelSize(pixels);
    }
    label->setFont(font);
    // A face that does not fit even then takes the height it needs.
    if (height() > label->contentsRect().height())
        label->resize(label->width(), height() + label->height() - label->contentsRect().height());
}

}  // namespace

PrintDialog::PrintDialog(PrintForm& form, QWidget* parent) : QDialog(parent), form_(form) {
    setWindowTitle(PrintForm::kCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Twips(5415), Twips(3210));

    Label(this, QStringLiteral("LabelPrt(0)"), QStringLiteral("プリンタ名"), 240, 120);
    printers_ = new QComboBox(this);
    printers_->setObjectName(QStringLiteral("ComboPrt"));
    printers_->setGeometry(TwipsRect(240, 360, 4935, 405));
    QFont listFont(QStringLiteral("ＭＳ Ｐゴシック"));
    listFont.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                          QStringLiteral("Noto Sans CJK JP")});
    listFont.setPointSizeF(14.25);
    printers_->setFont(listFont);

    auto* advice = new QLabel(
        QStringLiteral(
            "プリンタがフチなし印刷に対応している場合、フチなし印刷は解除しておいて下さい→"),
        this);
    advice->setObjectName(QStringLiteral("LabelF(1)"));
    advice->setGeometry(TwipsRect(360, 840, 3450, 420));
    advice->setWordWrap(true);
    advice->setStyleSheet(QStringLiteral("color: red;"));
    FitWrapped(advice);
    auto* properties = new QPushButton(QStringLiteral("プロパティ"), this);
    properties->setGeometry(TwipsRect(3840, 840, 1215, 375));
    properties->setObjectName(QStringLiteral("Command2"));
    properties->setAutoDefault(false);

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(TwipsRect(120, 1305, 5160, 30));

    periodEntry_ = new QWidget(this);
    periodEntry_->setObjectName(QStringLiteral("PictureKikan(0)"));
    periodEntry_->setGeometry(TwipsRect(960, 1560, 4335, 280));
    QLabel* periodCaptions[] = {
        Label(periodEntry_, QStringLiteral("LabelPrt(1)"), QStringLiteral("期間："), 0, 0),
        Label(periodEntry_, QStringLiteral("LabelPrt(7)"), QStringLiteral("～"), 1920, 0)};
    for (int i = 0; i < 2; ++i) {
        periodFields_[i] = new QLineEdit(periodEntry_);
        periodFields_[i]->setObjectName(QStringLiteral("TextPrt(%1)").arg(i));
        periodFields_[i]->setGeometry(TwipsRect(i == 0 ? 480 : 2280, 0, 1215, 270));
        PlaceBehind(periodCaptions[i], periodFields_[i]);
        if (i == 0) PlaceBehind(periodFields_[0], periodCaptions[1]);
        periodFields_[i]->installEventFilter(this);
        connect(periodFields_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            (i == 0 ? form_.periodStart : form_.periodEnd) = text;
        });
    }
    auto* whole = new QPushButton(QStringLiteral("首～末"), periodEntry_);
    whole->setGeometry(TwipsRect(3600, 0, 735, 255));
    whole->setObjectName(QStringLiteral("CommandKikan"));
    whole->setAutoDefault(false);
    PlaceBehind(periodFields_[1], whole);

    fixedPeriod_ = new QWidget(this);
    fixedPeriod_->setObjectName(QStringLiteral("PictureKikan(1)"));
    fixedPeriod_->setGeometry(TwipsRect(960, 1560, 4335, 280));
    QLabel* fixedCaption = Label(fixedPeriod_, QStringLiteral("LabelPrt(3)"),
                                 QStringLiteral("期間：　　　　　期　　首　　～"), 0, 0);
    fixedPeriodEnd_ = new QLabel(fixedPeriod_);
    fixedPeriodEnd_->setObjectName(QStringLiteral("LabelKikan"));
    fixedPeriodEnd_->setGeometry(TwipsRect(2280, 0, 1215, 255));
    fixedPeriodEnd_->setFrameShape(QFrame::Box);
    PlaceBehind(fixedCaption, fixedPeriodEnd_);

    allAccounts_ = new QCheckBox(QStringLiteral("すべての勘定科目を印刷する"), this);
    allAccounts_->setGeometry(TwipsRect(960, 2040, 2655, 255));
    allAccounts_->setObjectName(QStringLiteral("CheckPrt"));
    allAccounts_->resize(std::max(allAccounts_->width(), allAccounts_->sizeHint().width()),
                         allAccounts_->height());
    // A period row pushed right by its captions takes the room it needs.
    for (QWidget* row : {periodEntry_, fixedPeriod_})
        row->resize(std::max(row->width(), row->childrenRect().right() + 1), row->height());

    start_ = new QPushButton(QStringLiteral("印刷開始"), this);
    start_->setGeometry(TwipsRect(2640, 2520, 1215, 495));
    start_->setDefault(true);
    start_->setObjectName(QStringLiteral("CommandPrt(0)"));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setGeometry(TwipsRect(3960, 2520, 1215, 495));
    cancel->setAutoDefault(false);
    cancel->setObjectName(QStringLiteral("CommandPrt(1)"));

    ShowForm();

    connect(printers_, &QComboBox::activated, this,
            [this](int index) { form_.SelectPrinter(index); });
    connect(properties, &QPushButton::clicked, this, [this] { form_.PressProperties(); });
    form_.focusStartButton = [this] { start_->setFocus(); };
    connect(whole, &QPushButton::clicked, this, [this] {
        form_.PressWholePeriod();
        ShowForm();
    });
    connect(allAccounts_, &QCheckBox::toggled, this,
            [this](bool checked) { form_.allAccounts = checked; });
    connect(start_, &QPushButton::clicked, this, [this] {
        form_.PressStart();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &PrintDialog::reject);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

PrintDialog::~PrintDialog() {
    form_.focusStartButton = nullptr;
}

void PrintDialog::ShowForm() {
    if (printers_->count() != form_.printerNames().size()) {
        printers_->clear();
        printers_->addItems(form_.printerNames());
    }
    printers_->setCurrentIndex(static_cast<int>(form_.selectedPrinter()));
    periodFields_[0]->setText(form_.periodStart);
    periodFields_[1]->setText(form_.periodEnd);
    periodEntry_->setVisible(form_.periodEntryShown);
    fixedPeriod_->setVisible(!form_.periodEntryShown);
    fixedPeriodEnd_->setText(form_.fixedPeriodEnd);
    allAccounts_->setVisible(form_.allAccountsShown);
    allAccounts_->setChecked(form_.allAccounts);
}

void PrintDialog::reject() {
    // The close box and Esc end here as well.
    form_.PressCancel();
    QDialog::reject();
}

bool PrintDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            const int field = watched == periodFields_[0] ? 0 : 1;
            const bool withModifier =
                key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
            form_.PeriodKey(
                field, key->key() == Qt::Key_Up ? PrintForm::Arrow::Up : PrintForm::Arrow::Down,
                withModifier);
            periodFields_[field]->setText(field == 0 ? form_.periodStart : form_.periodEnd);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tovmira
