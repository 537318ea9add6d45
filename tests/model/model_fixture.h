#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include "model/app_state.h"
#include "support/books_setup.h"
#include "support/fixed_date_system.h"
#include "support/scripted_dialogs.h"
#include "support/test_support.h"

namespace tovmira::model_test {

// The fixed today of the system services.
inline const QString kToday = QStringLiteral("2024/06/15");

inline Message WarningBox(const QString& text, const QString& title) {
    return {text, MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok, title};
}
inline Message PlainBox(const QString& text, const QString& title) {
    return {text, MessageIcon::None, MessageButtons::Ok, MessageAnswer::Ok, title};
}
inline Message YesNoBox(const QString& text, const QString& title,
                        MessageIcon icon = MessageIcon::None) {
    return {text, icon, MessageButtons::YesNo, MessageAnswer::Yes, title};
}

// The application model on the built-in corporate chart, past loading (the books
// are saved), with nothing asked of the user unless a test scripts it.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { test::SetModifiedState(state, kSaved); }

    // The list item of a slot as the account lists show it.
    QString Item(int slot) const {
        for (const QString& item : state.entryPanel().accountLists().items)
            if (item.left(2).toInt() == slot) return item;
        ADD_FAILURE() << "no item for slot " << slot;
        return {};
    }

    // A row written out field by field: date (padded to ten), amount (right-aligned
    // in ten), debit item, description (padded with U+3000 to 15), credit item,
    // amount again, tax code.
    QString Row(const QString& date, const QString& amount, int debit, const QString& description,
                int credit, const QString& code = {}) const {
        const QString amount10 = QString(amount).rightJustified(10, u' ');
        const QString description15 = QString(description).leftJustified(15, QChar(0x3000));
        return QString(date).leftJustified(10, u' ') + u' ' + amount10 + u' ' + Item(debit) + u' ' +
               description15 + u' ' + Item(credit) + u' ' + amount10 + code;
    }

    void SetJournal(const QStringList& rows, qsizetype selected = -1) {
        test::EditBooks(state, [&](Books& books) {
            books.journal.Clear();
            for (const QString& row : rows) books.journal.Append(row);
            books.journal.SetSelected(selected);
        });
    }
    const QList<QString>& Rows() const { return state.books().journal.Rows(); }
    qsizetype Selected() const { return state.books().journal.Selected(); }

    // Fills the entry panel as the user would leave it: accounts chosen from the list.
    void Fill(const QString& date, int debit, int credit, const QString& description,
              const QString& amount) {
        test::TypeEntry(state, date, Item(debit), Item(credit), description, amount);
    }

    test::ScriptedDialogs dialogs;
    test::FixedDateSystem system;
    AppState state{dialogs, system, test::BinDir()};
};

}  // namespace tovmira::model_test
