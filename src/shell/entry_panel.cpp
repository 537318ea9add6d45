#include "shell/entry_panel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStringListModel>
#include <QTimer>
#include <QValidator>
#include <utility>

#include "books/tax_categories.h"
#include "shell/hover_frames.h"
#include "shell/image_button.h"
#include "shell/key_actions.h"
#include "shell/list_font.h"
#include "shell/ui_style.h"
#include "shell/window_layout.h"

namespace tovmira {

namespace {

// What the user may type into a field; text the program puts there is not cut.
class MaxLengthValidator : public QValidator {
public:
    MaxLengthValidator(int length, QObject* parent) : QValidator(parent), length_(length) {}
    State validate(QString& input, int&) const override {
        return input.size() <= length_ ? Acceptable : Invalid;
    }

private:
    int length_;
};

constexpr int kCaptionTop = 3;
constexpr int kFirstFieldTop = 18;
constexpr int kSecondCaptionTop = 50;
constexpr int kSecondFieldTop = 65;
constexpr int kFieldHeight = 26;

QLabel* Caption(const QString& text, int x, int y, int width, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, width, 15);
    return label;
}

void SetTextKeepingCursor(QLineEdit* field, const QString& text) {
    if (field->text() != text) field->setText(text);
}

// Drops a field's own undo and redo, keeping its text, cursor and selection: the
// undo key then reaches the books.
void ForgetTyping(QLineEdit* field) {
    if (!field->isUndoAvailable() && !field->isRedoAvailable()) return;
    const int cursor = field->cursorPosition();
    const int start = field->selectionStart();
    const int length = int(field->selectedText().size());
    const QSignalBlocker blocker(field);
    // Setting the text, even the same, clears the history.
    field->setText(field->text());
    if (start < 0)
        field->setCursorPosition(cursor);
    else if (cursor == start)
        field->setSelection(start + length, -length);
    else
        field->setSelection(start, length);
}

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A focus that leaves for another window, or for a pop-up of the field itself, has
// not left the field; coming back from them has not entered it.
bool LeavesField(const QFocusEvent* focus) {
    return focus->reason() != Qt::ActiveWindowFocusReason &&
           focus->reason() != Qt::PopupFocusReason;
}

struct ListButtonPlace {
    const char* icon;
    const char* toolTip;
    QRect place;
};

const ListButtonPlace kListButtons[] = {
    {"copy", "行をクリップボードへコピーします", {458, kFirstFieldTop, 28, 26}},
    {"delete", "行を削除します", {506, kFirstFieldTop, 28, 26}},
    {"search", "検索します", {554, kFirstFieldTop, 28, 26}},
    {"up", "行移動　上へ", {458, kSecondFieldTop, 28, 26}},
    {"down", "行移動　下へ", {488, kSecondFieldTop, 28, 26}},
    {"templates", "マウスの左ボタンで引用/右ボタンで登録", {532, 48, 60, 44}},
};

}  // namespace

EntryPanelView::EntryPanelView(AppState& state, HoverFrames& hover, QWidget* parent)
    : QWidget(parent), state_(state), hover_(hover) {
    setObjectName(QStringLiteral("Picture2(0)"));
    setFixedSize(layout::kEntryPanelSize);
    ui::FillBackground(*this, ui::WindowBackground());
    BuildFields();
    BuildListButtons();
    hover_.AddClearer(this);
    // A change of the books ends the typing that led to it: Ctrl+Z right after a
    // posting takes back the posting, not the last keys typed before it.
    connect(&state_.document(), &BooksDocument::changed, this, [this] { booksChanged_ = true; });
    Refresh();
}

void EntryPanelView::BuildFields() {
    Caption(QStringLiteral("日　　付"), 10, kCaptionTop, 96, this);
    date_ = new QLineEdit(this);
    date_->setObjectName(QStringLiteral("TextDay"));
    date_->setGeometry(8, kFirstFieldTop, 100, kFieldHeight);

    const QFont accountFont = ListFont(9);
    Caption(QStringLiteral("借　　方"), 116, kCaptionTop, 160, this);
    Caption(QStringLiteral("貸　　方"), 286, kCaptionTop, 160, this);
    debit_ = new QComboBox(this);
    debit_->setObjectName(QStringLiteral("ComboKarikata"));
    debit_->setGeometry(114, kFirstFieldTop, 166, kFieldHeight);
    credit_ = new QComboBox(this);
    credit_->setObjectName(QStringLiteral("ComboKashikata"));
    credit_->setGeometry(284, kFirstFieldTop, 166, kFieldHeight);
    for (QComboBox* account : {debit_, credit_}) {
        account->setEditable(true);
        account->setInsertPolicy(QComboBox::NoInsert);
        account->setFont(accountFont);
        account->setMaxVisibleItems(20);
        AddNameCompletion(account);
    }

    Caption(QStringLiteral("摘　　要"), 10, kSecondCaptionTop, 200, this);
    description_ = new QLineEdit(this);
    description_->setObjectName(QStringLiteral("TextTekiyou"));
    description_->setGeometry(8, kSecondFieldTop, 216, kFieldHeight);
    description_->setValidator(new MaxLengthValidator(15, description_));

    Caption(QStringLiteral("金　　額"), 232, kSecondCaptionTop, 96, this);
    amount_ = new QLineEdit(this);
    amount_->setObjectName(QStringLiteral("TextKingaku"));
    amount_->setGeometry(230, kSecondFieldTop, 100, kFieldHeight);
    amount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amount_->setValidator(new MaxLengthValidator(10, amount_));

    taxSwitch_ = new QCheckBox(QStringLiteral("消費税区分"), this);
    taxSwitch_->setObjectName(QStringLiteral("CheckZei"));
    taxSwitch_->setGeometry(336, kSecondCaptionTop - 3, 110, 18);
    taxCategory_ = new QComboBox(this);
    taxCategory_->setObjectName(QStringLiteral("ComboZei"));
    taxCategory_->addItems(TaxCategoryTexts());
    taxCategory_->setGeometry(338, kSecondFieldTop, 96, kFieldHeight);
    taxCategory_->setFont(ListFont(9));

    post_ = new QPushButton(QStringLiteral("記　　帳"), this);
    post_->setObjectName(QStringLiteral("Command1"));
    post_->setToolTip(QStringLiteral("マウスの左ボタンで通常記帳//右ボタンで修正記帳も可能"));
    post_->setGeometry(604, 10, 88, 82);
    QFont postFont = ui::UiFont(11);
    postFont.setBold(true);
    post_->setFont(postFont);
    post_->setAutoDefault(false);

    postMenu_ = new QMenu(QStringLiteral("記帳メニュー"), this);
    postMenu_->setObjectName(QStringLiteral("KityouOption"));
    postMenu_->addAction(QStringLiteral("通常記帳"), this,
                         [this] { state_.entryPanel().Post(PostingMode::Normal); });
    postMenu_->addAction(QStringLiteral("修正記帳"), this,
                         [this] { state_.entryPanel().PostCorrectionFromMenu(); });

    // The menu's keys on the posting button: the Menu key and Shift+F10.
    OnKeys(post_, {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)},
           [this] { ShowPostMenu(post_->mapToGlobal(post_->rect().center())); });

    setTabOrder(date_, debit_);
    setTabOrder(debit_, credit_);
    setTabOrder(credit_, description_);
    setTabOrder(description_, amount_);
    setTabOrder(amount_, post_);
    for (QWidget* field :
         std::initializer_list<QWidget*>{date_, debit_, credit_, description_, amount_, post_})
        field->installEventFilter(this);

    connect(date_, &QLineEdit::textEdited, this, [this](const QString& text) {
        state_.entryPanel().Type(Field::Date, text);
        state_.entryPanel().BeginFieldEdit(Field::Date);
    });
    connect(description_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.entryPanel().Type(Field::Description, text); });
    connect(amount_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.entryPanel().Type(Field::Amount, text); });
    connect(debit_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        state_.entryPanel().Type(Field::Debit, text);
        state_.entryPanel().BeginFieldEdit(Field::Debit);
        OfferNames(debit_, text);
    });
    connect(credit_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        state_.entryPanel().Type(Field::Credit, text);
        state_.entryPanel().BeginFieldEdit(Field::Credit);
        OfferNames(credit_, text);
    });
    connect(debit_, &QComboBox::activated, this, [this](int item) { TakeItem(debit_, item); });
    connect(credit_, &QComboBox::activated, this, [this](int item) { TakeItem(credit_, item); });
    connect(taxSwitch_, &QCheckBox::clicked, this,
            [this](bool on) { state_.entryPanel().SetTaxSwitch(on, true); });
    connect(taxCategory_, &QComboBox::activated, this,
            [this](int index) { state_.entryPanel().SelectTaxCategory(index); });
    connect(post_, &QPushButton::clicked, this,
            [this] { state_.entryPanel().Post(PostingMode::Normal); });
    // Offered once the focus has come back to the field (focus moves are queued).
    connect(&state_, &AppState::accountChoicesOffered, this, &EntryPanelView::OfferChoices,
            Qt::QueuedConnection);
}

void EntryPanelView::AddNameCompletion(QComboBox* account) {
    // The list offers the accounts whose name holds the typed part; the model
    // decides which those are, so the completer shows its rows unfiltered.
    auto* completer = new QCompleter(new QStringListModel(account), account);
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->popup()->setFont(account->font());
    completer->popup()->setObjectName(account->objectName() + QStringLiteral("Names"));
    account->setCompleter(completer);
    // Enter or a click on the list takes the account and leaves the focus in the
    // field: the keys of the list never reach the field's own Enter.
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this, account](const QString& item) {
                TakeItem(account, int(state_.entryPanel().accountLists().items.indexOf(item)));
            });
    // Moving through the list shows the account in the field; the model follows,
    // so that leaving the field takes what it shows.
    connect(completer, qOverload<const QString&>(&QCompleter::highlighted), this,
            [this, account](const QString& text) {
                state_.entryPanel().Type(account == debit_ ? Field::Debit : Field::Credit, text);
            });
}

void EntryPanelView::OfferNames(QComboBox* account, const QString& typed) {
    ShowChoices(account, state_.entryPanel().ItemsMatchingName(typed));
}

void EntryPanelView::ShowChoices(QComboBox* account, const QStringList& items) {
    QCompleter* completer = account->completer();
    auto* names = static_cast<QStringListModel*>(completer->model());
    if (names->stringList() != items) names->setStringList(items);
    if (items.isEmpty())
        completer->popup()->hide();
    else
        completer->complete();
}

void EntryPanelView::OfferChoices(Field field, const QStringList& items) {
    QComboBox* account = field == Field::Debit ? debit_ : credit_;
    const QString& text =
        field == Field::Debit ? state_.entry().debitText : state_.entry().creditText;
    // An action since (a row selected, the field left for another window) has put
    // an account into the field or taken the focus: nothing is left to choose.
    if (!account->hasFocus() || state_.entryPanel().accountLists().items.contains(text)) return;
    ShowChoices(account, items);
}

void EntryPanelView::RestoreAccount(QComboBox* account) {
    state_.entryPanel().RestoreAccountField(account == debit_ ? EntrySide::Debit
                                                              : EntrySide::Credit);
    Refresh();
    account->lineEdit()->selectAll();
}

void EntryPanelView::TakeItem(QComboBox* account, int item) {
    if (item < 0) return;
    if (account == debit_) {
        state_.entryPanel().SelectDebitItem(item);
        state_.entryPanel().BeginFieldEdit(Field::Debit);
    } else {
        state_.entryPanel().SelectCreditItem(item);
        state_.entryPanel().BeginFieldEdit(Field::Credit);
    }
    Refresh();
}

void EntryPanelView::BuildListButtons() {
    const char* const captions[] = {"コピー", "削 除", "検 索"};
    for (int i = 0; i < 3; ++i) {
        const QRect place = kListButtons[i].place;
        auto* caption =
            Caption(QString::fromUtf8(captions[i]), place.center().x() - 24, kCaptionTop, 48, this);
        caption->setAlignment(Qt::AlignCenter);
    }
    auto* moveCaption = Caption(QStringLiteral("行移動"), 458, kSecondCaptionTop, 58, this);
    moveCaption->setAlignment(Qt::AlignCenter);

    for (int i = 0; i < 6; ++i) {
        const ListButtonPlace& spec = kListButtons[i];
        auto* button = new ImageButton(QString::fromLatin1(spec.icon),
                                       QString::fromUtf8(spec.toolTip), spec.place.size(), this);
        button->setObjectName(QStringLiteral("Image2(%1)").arg(i));
        button->move(spec.place.topLeft());
        hover_.AddButton(button, HoverFrames::EntryArea);
        connect(button, &ImageButton::releasedWith, this, [this, i](Qt::MouseButton mouse) {
            hover_.Hide();
            // The buttons take no focus: the field being edited is left here.
            state_.entryPanel().FinishFieldEdit();
            state_.journalList().PressListButton(
                static_cast<ListButton>(i),
                mouse == Qt::RightButton ? MouseButton::Right : MouseButton::Left);
        });
        listButtons_.append(button);
    }
}

void EntryPanelView::RefreshAccountItems() {
    const QStringList& items = state_.entryPanel().accountLists().items;
    if (items == shownItems_) return;
    shownItems_ = items;
    for (QComboBox* account : {debit_, credit_}) {
        const QSignalBlocker blocker(account);
        account->clear();
        account->addItems(items);
    }
}

void EntryPanelView::Refresh() {
    RefreshAccountItems();
    const auto& entry = state_.entry();
    SetTextKeepingCursor(date_, entry.date);
    SetTextKeepingCursor(description_, entry.description);
    SetTextKeepingCursor(amount_, entry.amount);
    const struct {
        QComboBox* box;
        qsizetype item;
        const QString& text;
    } accounts[] = {{debit_, entry.debitItem, entry.debitText},
                    {credit_, entry.creditItem, entry.creditText}};
    for (const auto& account : accounts) {
        const QSignalBlocker blocker(account.box);
        if (account.item >= 0 && account.item < account.box->count() &&
            account.box->currentIndex() != account.item)
            account.box->setCurrentIndex(int(account.item));
        if (account.box->currentText() != account.text) account.box->setEditText(account.text);
    }
    const bool taxOn = state_.books().taxCategoriesOn;
    taxSwitch_->setChecked(taxOn);
    taxCategory_->setEnabled(taxOn);
    if (taxCategory_->currentIndex() != entry.taxIndex) {
        const QSignalBlocker blocker(taxCategory_);
        taxCategory_->setCurrentIndex(entry.taxIndex);
    }
    if (std::exchange(booksChanged_, false))
        for (QLineEdit* field :
             {date_, debit_->lineEdit(), credit_->lineEdit(), description_, amount_})
            ForgetTyping(field);
}

bool EntryPanelView::Focus(Field field) {
    QWidget* target = nullptr;
    switch (field) {
        case Field::Date:
            target = date_;
            break;
        case Field::Debit:
            target = debit_;
            break;
        case Field::Credit:
            target = credit_;
            break;
        case Field::Description:
            target = description_;
            break;
        case Field::Amount:
            target = amount_;
            break;
        case Field::PostButton:
            target = post_;
            break;
        default:
            return false;
    }
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

QWidget* EntryPanelView::NextField(QObject* field) const {
    if (field == date_) return debit_;
    if (field == debit_) return credit_;
    if (field == credit_) return description_;
    if (field == description_) return amount_;
    if (field == amount_) return post_;
    return nullptr;
}

Field EntryPanelView::LeaveWorkField(QObject* field) const {
    if (field == date_) return Field::Date;
    if (field == debit_) return Field::Debit;
    if (field == credit_) return Field::Credit;
    return Field::None;
}

void EntryPanelView::ShowPostMenu(const QPoint& at) {
    post_->setFocus(Qt::MouseFocusReason);
    postMenu_->popup(at);
}

bool EntryPanelView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Escape in an account field (the first one closes an open list of
            // names) brings back the account shown before the typing.
            if (key->key() == Qt::Key_Escape && (watched == debit_ || watched == credit_)) {
                RestoreAccount(static_cast<QComboBox*>(watched));
                return true;
            }
            if (watched == post_ && IsEnter(key)) {
                post_->click();
                return true;
            }
            if (IsEnter(key)) {
                if (QWidget* next = NextField(watched)) {
                    next->setFocus(Qt::TabFocusReason);
                    return true;
                }
            }
            if (watched == date_ && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                const bool modifier =
                    key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
                state_.entryPanel().Type(Field::Date, date_->text());
                state_.entryPanel().DateKey(
                    key->key() == Qt::Key_Up ? ArrowKey::Up : ArrowKey::Down, modifier);
                Refresh();
                date_->selectAll();
                return true;
            }
            break;
        }
        case QEvent::FocusIn: {
            // Entering the date or an account field makes its leaving work owed.
            if (const Field field = LeaveWorkField(watched);
                field != Field::None && LeavesField(static_cast<QFocusEvent*>(event)))
                state_.entryPanel().BeginFieldEdit(field);
            // Entering the date or the amount selects the whole text, so that typing
            // replaces it; the description too, unless it is the mark "※" alone.
            if (watched == date_ || watched == amount_ ||
                (watched == description_ && description_->text() != QStringLiteral("※"))) {
                auto* field = static_cast<QLineEdit*>(watched);
                QTimer::singleShot(0, field, [field] {
                    if (field->hasFocus()) field->selectAll();
                });
            }
            break;
        }
        case QEvent::FocusOut:
            // The work is done here, before the event that moved the focus (a click
            // on a row, on the posting button, a key) is handled: that event may put
            // other texts into the panel, which late work would overwrite. A message
            // it shows lets that event go on once it is answered.
            if (LeaveWorkField(watched) != Field::None &&
                LeavesField(static_cast<QFocusEvent*>(event)))
                state_.entryPanel().FinishFieldEdit();
            break;
        case QEvent::ContextMenu:
            // The menu a keyboard asks for on the button is its own menu.
            if (watched == post_ &&
                static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
                ShowPostMenu(post_->mapToGlobal(post_->rect().center()));
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (watched == post_ && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
                ShowPostMenu(QCursor::pos());
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void EntryPanelView::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(190, 200, 212));
    painter.drawLine(0, 0, width(), 0);
    painter.drawRoundedRect(rect().adjusted(1, 2, -2, -2), 4, 4);
}

}  // namespace tovmira
