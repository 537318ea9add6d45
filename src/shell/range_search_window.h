#pragma once

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tovmira {

class AppState;
class LineListView;
class MainWindow;

// The search by range: dates, amounts, an account and a text, any of them, and
// the rows that pass all given with their totals. A double click on a match
// selects its row in the journal.
class RangeSearchWindow : public QDialog {
    Q_OBJECT

public:
    RangeSearchWindow(AppState& state, QWidget* parent = nullptr);

    // Shows the window with the account list of the books now open.
    void Open();
    void Search();
    void JumpTo(int line);

    QLineEdit* fromField() const { return from_; }
    QLineEdit* toField() const { return to_; }
    QLineEdit* minField() const { return min_; }
    QLineEdit* maxField() const { return max_; }
    QComboBox* accountField() const { return account_; }
    QLineEdit* textField() const { return text_; }
    LineListView* matches() const { return list_; }
    QLabel* summary() const { return summary_; }

private:
    void FillAccounts();

    AppState& state_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* min_;
    QLineEdit* max_;
    QComboBox* account_;
    QLineEdit* text_;
    QPushButton* search_;
    QLabel* heading_;
    LineListView* list_;
    QLabel* summary_;
    // The journal row of each match, line for line.
    std::vector<qsizetype> rows_;
    // The journal the matches were found in; a changed one is searched again
    // before a jump, since its rows may have moved.
    quint64 searchedStamp_ = 0;
};

// Opens the search window from the journal list's menu and by Ctrl+Shift+F.
RangeSearchWindow* InstallRangeSearch(MainWindow& window, AppState& state);

}  // namespace tovmira
