#pragma once

#include <QStringList>
#include <QWidget>

#include "model/app_state.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace tovmira {

class HoverFrames;
class ImageButton;

// The entry panel below the journal: date, debit and credit account, description,
// amount, the tax switch and category, the posting button with its menu, and the
// six list buttons. Enter moves from field to field; leaving the date field checks
// the date and leaving an account field brings it to an account and proposes a
// category. Typing a part of an account's name offers the accounts that have it.
class EntryPanelView : public QWidget {
    Q_OBJECT

public:
    EntryPanelView(AppState& state, HoverFrames& hover, QWidget* parent = nullptr);

    void Refresh();
    // Moves the focus as the model asks; false for a field that is not here.
    bool Focus(Field field);

    QLineEdit* dateField() const { return date_; }
    QComboBox* debitField() const { return debit_; }
    QComboBox* creditField() const { return credit_; }
    QLineEdit* descriptionField() const { return description_; }
    QLineEdit* amountField() const { return amount_; }
    QCheckBox* taxSwitch() const { return taxSwitch_; }
    QComboBox* taxCategory() const { return taxCategory_; }
    QPushButton* postButton() const { return post_; }
    ImageButton* listButton(int index) const { return listButtons_.value(index); }
    QMenu* postMenu() const { return postMenu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildFields();
    void BuildListButtons();
    void RefreshAccountItems();
    // The completion list of an account field over the accounts a typed part of a
    // name finds; OfferNames fills and shows it as the user types.
    void AddNameCompletion(QComboBox* account);
    void OfferNames(QComboBox* account, const QString& typed);
    // The accounts a left field's text fits, listed in the field for the user to
    // choose from while it still holds that text and the focus.
    void OfferChoices(Field field, const QStringList& items);
    void ShowChoices(QComboBox* account, const QStringList& items);
    // Escape in the field: its account from before the typing is shown again.
    void RestoreAccount(QComboBox* account);
    // An account chosen from the field's list or its completion list.
    void TakeItem(QComboBox* account, int item);
    QWidget* NextField(QObject* field) const;
    // The field whose leaving does work (date, debit, credit); Field::None for others.
    Field LeaveWorkField(QObject* field) const;
    void ShowPostMenu(const QPoint& at);

    AppState& state_;
    HoverFrames& hover_;
    QLineEdit* date_;
    QComboBox* debit_;
    QComboBox* credit_;
    QLineEdit* description_;
    QLineEdit* amount_;
    QCheckBox* taxSwitch_;
    QComboBox* taxCategory_;
    QPushButton* post_;
    QMenu* postMenu_;
    QList<ImageButton*> listButtons_;
    QStringList shownItems_;
    // The books have changed since the last refresh (a posting, an undo): the
    // typing that led to the change is over.
    bool booksChanged_ = false;
};

}  // namespace tovmira
