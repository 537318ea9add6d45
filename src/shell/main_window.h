#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "model/app_state.h"

class QMenu;

namespace tovmira {

class EntryPanelView;
class FilePanel;
class HoverFrames;
class LineListView;
class ListScreen;
class OutputCommands;
class TemplatePanel;
class ToolbarCommands;
class TopStrip;
class TrialBalanceScreen;
class YearEnd;

// The main window: the top strip above three screens stacked in the same place
// (journal, ledger, trial balance) and the file panel. It shows the model's state,
// forwards every event to it, lays itself out on every resize, and asks to save
// before it closes.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    MainWindow(AppState& state, ToolbarCommands& commands, const QString& version,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The commands that live outside the window: the year-end (carry-forward button,
    // clicks on the trial balance's names and opening balances) and the outputs
    // (printing, the CSV export, the tax summary). Without them those do nothing.
    void setYearEnd(YearEnd* yearEnd) { yearEnd_ = yearEnd; }
    void setOutputCommands(OutputCommands* output) { output_ = output; }

    // Every image button of the window, by its index; an index without a command
    // does nothing.
    void ImageClicked(int index);
    // Keys seen before the focused control: the window's own shortcuts. The
    // handler gets every key going down in the window and says whether it used it.
    void setKeyHandler(std::function<bool(int key, Qt::KeyboardModifiers modifiers)> handler) {
        keyHandler_ = std::move(handler);
    }
    // Moves the focus to a field, as the model asks.
    void ApplyFocus(Field field);
    // Back from minimised or maximised, centred on its screen.
    void RestoreCentred();
    // In front of the other windows, out of the minimised state, placed as it was.
    void BringToFront();
    // Places the window as the settings remember it (sizes in 1/1440 inch).
    void ApplyPlacement(const Settings& settings);
    std::optional<Settings> CurrentPlacement() const;

    void Refresh();
    void ToggleListFontSize();
    void ToggleLineSpacing();

    TopStrip* topStrip() const { return strip_; }
    ListScreen* journalScreen() const { return journal_; }
    ListScreen* ledgerScreen() const { return ledger_; }
    LineListView* journalList() const;
    LineListView* ledgerList() const;
    EntryPanelView* entryPanel() const { return entry_; }
    TemplatePanel* templatePanel() const { return templates_; }
    TrialBalanceScreen* trialBalanceScreen() const { return trial_; }
    FilePanel* filePanel() const { return files_; }
    HoverFrames* hoverFrames() const { return hover_; }
    QMenu* listMenu() const { return listMenu_; }
    int listFontSize() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildScreens();
    void Relayout();
    void ApplyListFontSize(int points);
    void SetListItemHeight(LineListView* list);
    void ChooseFileName();
    void ShowFilePanel();
    // The fixed-asset button's menu: the register window or the schedule window.
    void ShowFixedAssetsMenu();
    int OuterHeightTwips() const;

    AppState& state_;
    ToolbarCommands& commands_;
    HoverFrames* hover_;
    TopStrip* strip_ = nullptr;
    ListScreen* journal_ = nullptr;
    ListScreen* ledger_ = nullptr;
    EntryPanelView* entry_ = nullptr;
    TemplatePanel* templates_ = nullptr;
    TrialBalanceScreen* trial_ = nullptr;
    FilePanel* files_ = nullptr;
    QMenu* listMenu_ = nullptr;
    YearEnd* yearEnd_ = nullptr;
    OutputCommands* output_ = nullptr;
    std::function<bool(int, Qt::KeyboardModifiers)> keyHandler_;
    bool refreshing_ = false;
};

}  // namespace tovmira
