#include "shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>

#include "model/output_commands.h"
#include "model/year_end.h"
#include "shell/entry_panel.h"
#include "shell/file_panel.h"
#include "shell/history_commands.h"
#include "shell/hover_frames.h"
#include "shell/import_menu.h"
#include "shell/key_actions.h"
#include "shell/line_list_view.h"
#include "shell/list_screen.h"
#include "shell/template_panel.h"
#include "shell/toolbar_commands.h"
#include "shell/top_strip.h"
#include "shell/trial_balance_panel.h"
#include "shell/trial_balance_screen.h"
#include "shell/ui_style.h"
#include "shell/window_layout.h"
#include "shell/window_shortcuts.h"

namespace tovmira {

namespace {

const QString kJournalHeading = QStringLiteral(
    "日　　付　 　借方金額   借方科目　　　　　　 摘　　要　　　　　　　　　　　   "
    "貸方科目　　　　　"
    "　 　貸方金額");
const QString kLedgerHeading = QStringLiteral(
    "日　　付　 　相手科目　　　　　　 摘　　要　　　　　　　　　　　 　借方金額 　貸方金額　 残　"
    "　高");

}  // namespace

MainWindow::MainWindow(AppState& state, ToolbarCommands& commands, const QString& version,
                       QWidget* parent)
    : QWidget(parent), state_(state), commands_(commands) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kMainWindowCaption);
    ui::FillBackground(*this, ui::WindowBackground());
    // Below this outer size the window would not be laid out any more; narrower
    // than the trial-balance panel beside the scroll bar, figures would be hidden.
    setMinimumSize(
        std::max(ui::PixelsFromTwips(layout::kMinimumOuterWidth), layout::kMinimumClientWidth),
        ui::PixelsFromTwips(layout::kMinimumOuterHeight) - 30);
    resize(1024, 720);

    hover_ = new HoverFrames(this);
    hover_->AddClearer(this);
    BuildScreens();
    strip_ = new TopStrip(state_, *hover_, version, this);
    strip_->raise();
    files_->raise();

    connect(strip_, &TopStrip::imageClicked, this, &MainWindow::ImageClicked);
    connect(strip_, &TopStrip::fileNameClicked, this, &MainWindow::ChooseFileName);
    connect(&state_, &AppState::changed, this, &MainWindow::Refresh);
    connect(&state_, &AppState::noticeRequested, strip_, &TopStrip::ShowNotice);
    // Focus moves are applied once the operation that asked for them has ended,
    // never inside the focus events of another field.
    connect(&state_, &AppState::focusRequested, this, &MainWindow::ApplyFocus,
            Qt::QueuedConnection);
    qApp->installEventFilter(this);

    InstallWindowShortcuts(*this, state_);
    InstallImportMenu(*this, state_);
    InstallHistoryCommands(*this, state_);

    ApplyListFontSize(layout::kToggleListFontSize);
    SetListItemHeight(journalList());
    SetListItemHeight(ledgerList());
    Refresh();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
}

void MainWindow::BuildScreens() {
    journal_ = new ListScreen(QStringLiteral("Picture1(0)"), QStringLiteral("LabelU(0)"),
                              kJournalHeading, QStringLiteral("List1"), this);
    entry_ = new EntryPanelView(state_, *hover_, journal_);
    templates_ = new TemplatePanel(state_, *hover_, journal_);
    ledger_ = new ListScreen(QStringLiteral("Picture1(1)"), QStringLiteral("LabelU(1)"),
                             kLedgerHeading, QStringLiteral("List2"), this);
    trial_ = new TrialBalanceScreen(*hover_, this);
    files_ = new FilePanel(state_, *hover_, this);
    files_->move(0, layout::kTopStripHeight);
    files_->hide();
    for (QWidget* screen : std::initializer_list<QWidget*>{journal_, ledger_})
        hover_->AddClearer(screen);

    listMenu_ = new QMenu(QStringLiteral("リストの表示メニュー"), this);
    listMenu_->setObjectName(QStringLiteral("ListOption"));
    listMenu_->addAction(QStringLiteral("文字サイズ切り替え"), this,
                         &MainWindow::ToggleListFontSize);
    listMenu_->addAction(QStringLiteral("行間あり/なし切り替え"), this,
                         &MainWindow::ToggleLineSpacing);

    LineListView* journal = journalList();
    connect(journal, &LineListView::rowSelectedByUser, this, [this](qsizetype row) {
        // Normally done when the click took the focus from the field.
        state_.entryPanel().FinishFieldEdit();
        state_.journalList().SelectRow(row);
    });
    // The Delete key asks to delete the selected row, as the delete button does.
    OnKeys(journal, {QKeySequence(Qt::Key_Delete)}, [this] {
        state_.entryPanel().FinishFieldEdit();
        state_.journalList().PressListButton(ListButton::Delete);
    });
    connect(journal, &LineListView::rightButtonPressed, this,
            [this](const QPoint& at) { listMenu_->popup(at); });
    connect(journal, &LineListView::doubleClicked, this, &MainWindow::ToggleListFontSize);
    // A posted row is brought into view; the selection stays where it was.
    connect(&journal->lines(), &QAbstractItemModel::rowsInserted, this,
            [journal](const QModelIndex&, int first) {
                journal->scrollTo(journal->lines().index(first));
            });
    LineListView* ledger = ledgerList();
    connect(ledger, &LineListView::rowSelectedByUser, this,
            [this](qsizetype line) { state_.screens().ClickLedgerLine(line); });
    connect(ledger, &LineListView::doubleClicked, this, &MainWindow::ToggleListFontSize);

    connect(templates_, &TemplatePanel::imageClicked, this, &MainWindow::ImageClicked);
    connect(trial_->panel(), &TrialBalancePanel::imageClicked, this, &MainWindow::ImageClicked);
    connect(trial_->panel(), &TrialBalancePanel::accountNameClicked, this, [this](int slot) {
        if (!yearEnd_) return;
        state_.entryPanel().FinishFieldEdit();
        yearEnd_->RenameAccount(slot);
        Refresh();
    });
    connect(trial_->panel(), &TrialBalancePanel::openingBalanceClicked, this, [this](int slot) {
        if (!yearEnd_) return;
        state_.entryPanel().FinishFieldEdit();
        yearEnd_->EditOpeningBalance(slot);
        Refresh();
    });
}

LineListView* MainWindow::journalList() const {
    return journal_->list();
}

LineListView* MainWindow::ledgerList() const {
    return ledger_->list();
}

int MainWindow::listFontSize() const {
    return journal_->listFontSize();
}

void MainWindow::Refresh() {
    if (refreshing_) return;
    refreshing_ = true;
    const Screen screen = state_.screens().screen();
    journal_->setVisible(screen == Screen::Journal);
    ledger_->setVisible(screen == Screen::Ledger);
    trial_->setVisible(screen == Screen::TrialBalance);

    strip_->Refresh();
    entry_->Refresh();
    templates_->Refresh();
    const Journal& journal = state_.books().journal;
    journalList()->ShowJournal(journal);
    ledgerList()->lines().SetLines(state_.screens().ledgerLines());
    if (screen == Screen::TrialBalance) trial_->panel()->Refresh(state_.books().chart);

    const bool fileOpen = state_.files().filePanelVisible();
    files_->setVisible(fileOpen);
    strip_->setEnabled(!fileOpen);
    for (QWidget* panel : std::initializer_list<QWidget*>{journal_, ledger_, trial_})
        panel->setEnabled(!fileOpen);
    refreshing_ = false;
}

void MainWindow::ImageClicked(int index) {
    hover_->Hide();
    // The image buttons take no focus: the field being edited is left here, before
    // the command runs.
    state_.entryPanel().FinishFieldEdit();
    switch (static_cast<ToolbarButton>(index)) {
        case ToolbarButton::NewFile:
            if (!state_.files().AskToSave()) state_.files().NewAccountingFile();
            break;
        case ToolbarButton::OpenFile:
            ShowFilePanel();
            break;
        case ToolbarButton::Save:
            commands_.Save();
            break;
        case ToolbarButton::CarryForward:
            if (yearEnd_) yearEnd_->CarryForwardCommand();
            break;
        case ToolbarButton::Manual:
            commands_.OpenManual();
            break;
        case ToolbarButton::HomePage:
            commands_.OpenHomePage();
            break;
        case ToolbarButton::Print:
            if (output_) output_->PrintReport();
            break;
        case ToolbarButton::DeliverySlipProgram:
            commands_.StartDeliverySlipProgram();
            break;
        case ToolbarButton::ExportCsv:
            if (output_) output_->ExportCsv();
            break;
        case ToolbarButton::TaxSummary:
            if (output_) output_->ShowTaxSummary();
            break;
        case ToolbarButton::MonthlyTable:
            if (output_) output_->ShowMonthlyTable();
            break;
        case ToolbarButton::FixedAssets:
            ShowFixedAssetsMenu();
            break;
        case ToolbarButton::Statements:
            if (output_) output_->ShowStatements();
            break;
        case ToolbarButton::CloseTemplatePanel:
            state_.entryPanel().CloseTemplatePanel();
            break;
        case ToolbarButton::DeleteTemplate:
            state_.entryPanel().DeleteTemplate();
            break;
    }
    Refresh();
}

void MainWindow::ShowFixedAssetsMenu() {
    if (!output_) return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("FixedAssetsMenu"));
    const QAction* showRegister = menu.addAction(QStringLiteral("固定資産台帳"));
    const QAction* showSchedule = menu.addAction(QStringLiteral("減価償却明細"));
    const QWidget* button = strip_->findChild<QWidget*>(
        QStringLiteral("Image1(%1)").arg(IndexOf(ToolbarButton::FixedAssets)));
    const QPoint at = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    const QAction* chosen = menu.exec(at);
    if (chosen == showRegister) output_->ShowAssetRegister();
    if (chosen == showSchedule) output_->ShowAssetSchedule();
}

void MainWindow::ShowFilePanel() {
    files_->RefreshFiles();
    state_.files().ShowFilePanel();
    files_->raise();
    files_->files()->setFocus();
}

void MainWindow::ChooseFileName() {
    state_.entryPanel().FinishFieldEdit();
    // The box is hidden while the dialog names the file.
    strip_->fileNameBox()->hide();
    state_.files().ChooseFileName();
    strip_->fileNameBox()->show();
    Refresh();
}

void MainWindow::ApplyFocus(Field field) {
    switch (field) {
        case Field::TemplateList:
            templates_->names()->setFocus(Qt::OtherFocusReason);
            return;
        case Field::LedgerAccount:
            strip_->ledgerAccount()->setFocus(Qt::OtherFocusReason);
            return;
        case Field::PeriodEnd:
            strip_->periodEnd()->setFocus(Qt::OtherFocusReason);
            strip_->periodEnd()->end(false);
            return;
        default:
            entry_->Focus(field);
    }
}

void MainWindow::RestoreCentred() {
    showNormal();
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    raise();
    activateWindow();
}

void MainWindow::BringToFront() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

int MainWindow::OuterHeightTwips() const {
    return ui::TwipsFromPixels(frameGeometry().height());
}

void MainWindow::ApplyListFontSize(int points) {
    journal_->ApplyListFont(points);
    ledger_->ApplyListFont(points);
}

void MainWindow::SetListItemHeight(LineListView* list) {
    const ListScreen* screen = list == journalList() ? journal_ : ledger_;
    list->SetItemHeight(
        layout::ListItemHeight(screen->listFontSize(), state_.files().settings().listLineSpacing));
    // The selected line is brought back into view. It is not selected again as
    // the user would: that would load its row into the entry fields and replace
    // what is typed there, or an entry just handed over (whose window restore is a
    // resize), at every change of the window's size.
    const qsizetype selected = list->selectedRow();
    if (selected >= 0) list->scrollTo(list->lines().index(selected));
}

void MainWindow::ToggleListFontSize() {
    ApplyListFontSize(listFontSize() == layout::kToggleListFontSize
                          ? layout::ListFontSizeForHeight(OuterHeightTwips())
                          : layout::kToggleListFontSize);
    SetListItemHeight(journalList());
    SetListItemHeight(ledgerList());
}

void MainWindow::ToggleLineSpacing() {
    state_.files().setListLineSpacing(state_.files().settings().listLineSpacing == 1 ? 0 : 1);
    SetListItemHeight(journalList());
    SetListItemHeight(ledgerList());
}

void MainWindow::Relayout() {
    if (!layout::IsLaidOut(ui::TwipsFromPixels(frameGeometry().width()), OuterHeightTwips()))
        return;
    const int w = width();
    const int h = height();
    strip_->Relayout(w);
    journal_->setGeometry(0, 0, w, h);
    ApplyListFontSize(layout::ListFontSizeForHeight(OuterHeightTwips()));
    const QSize entrySize = layout::kEntryPanelSize;
    const int entryTop = h - entrySize.height();
    const int entryLeft = (w - entrySize.width()) / 2;
    const int listHeight = h - layout::kListTop - entrySize.height();
    entry_->move(entryLeft, entryTop);
    journal_->PlaceList(w, listHeight);
    ledger_->setGeometry(0, 0, w, h);
    ledger_->PlaceList(w, listHeight);
    trial_->setGeometry(0, 0, w, h);
    trial_->Relayout(layout::kTopStripHeight);
    templates_->move(entryLeft,
                     entryTop + entrySize.height() - layout::kTemplatePanelSize.height());
    SetListItemHeight(journalList());
    SetListItemHeight(ledgerList());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

void MainWindow::ApplyPlacement(const Settings& settings) {
    // The window system's record brings back the inner area itself, whatever frame
    // the window manager draws and however late it reports it.
    if (!settings.windowGeometry.isEmpty() && restoreGeometry(settings.windowGeometry)) {
        if (settings.windowState == kWindowNormal)
            showNormal();
        else
            showMaximized();
        return;
    }
    if (settings.windowState == kWindowNormal) {
        resize(ui::PixelsFromTwips(settings.width), ui::PixelsFromTwips(settings.height));
        move(ui::PixelsFromTwips(settings.left), ui::PixelsFromTwips(settings.top));
        showNormal();
        // The size remembered is the outer one: take the frame off once it is known.
        const QSize frame = frameGeometry().size() - size();
        if (!frame.isEmpty()) resize(size() - frame);
    } else {
        showMaximized();
    }
}

std::optional<Settings> MainWindow::CurrentPlacement() const {
    if (!isVisible() || isMinimized()) return std::nullopt;
    Settings placement;
    placement.windowState = isMaximized() ? kWindowMaximised : kWindowNormal;
    const QRect outer = frameGeometry();
    placement.width = ui::TwipsFromPixels(outer.width());
    placement.height = ui::TwipsFromPixels(outer.height());
    placement.left = ui::TwipsFromPixels(outer.x());
    placement.top = ui::TwipsFromPixels(outer.y());
    placement.windowGeometry = saveGeometry();
    return placement;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    state_.entryPanel().FinishFieldEdit();
    if (!state_.files().RequestClose(CurrentPlacement())) {
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        state_.files().Activate(isMinimized());
}

void MainWindow::wheelEvent(QWheelEvent* event) {
    // Wheel turns that no control took move the trial-balance panel while it is
    // shown.
    if (state_.screens().screen() == Screen::TrialBalance) trial_->Wheel(event->angleDelta().y());
    event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The window sees every key before the focused control does; a key is
    // delivered once from the window system, and only that delivery counts.
    if (event->type() == QEvent::KeyPress && event->spontaneous() && keyHandler_) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (keyHandler_(key->key(), key->modifiers())) return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tovmira
