#pragma once

#include <QAbstractListModel>
#include <QDialog>
#include <QList>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace tovmira {

class AppState;
class MainWindow;

// The journal rows a search by range found, as a list model. It keeps the rows'
// texts (shared, not copied) and their places in the journal.
class RangeMatchesModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;
    void SetMatches(QList<QString> lines, std::vector<qsizetype> rows);
    qsizetype JournalRow(int line) const;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<QString> lines_;
    std::vector<qsizetype> rows_;
};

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
    QListView* matches() const { return list_; }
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
    QListView* list_;
    QLabel* summary_;
    RangeMatchesModel model_;
    // The journal the matches were found in; a changed one is searched again
    // before a jump, since its rows may have moved.
    quint64 searchedStamp_ = 0;
};

// Opens the search window from the journal list's menu and by Ctrl+Shift+F.
RangeSearchWindow* InstallRangeSearch(MainWindow& window, AppState& state);

}  // namespace tovmira
