#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "books/account_chart.h"

namespace tovmira {

// The category list of the entry panel, in list order; the position is the index.
// Entry 0 "外　" means outside consumption tax and is never stored in a row.
// Entries 13-16 are the purchases without a qualified invoice, deductible only in
// part by the transitional rate of their date, and the returns on them; they come
// after the first thirteen so that the indexes templates store keep their meaning.
// Entries 17-18 are the recoveries of debts written off in an earlier period
// (貸倒回収), whose tax is owed again; they come last for the same reason.
inline constexpr int kTaxCategoryCount = 19;
inline constexpr int kOutsideTax = 0;

const QStringList& TaxCategoryTexts();
// The text of an index; empty for an index outside the list.
QString TaxCategoryText(int index);
// The index whose text equals text exactly; none when no entry does.
std::optional<int> TaxCategoryIndex(QStringView text);

// What a posting appends to its row: the chosen entry's text when the switch is on
// and the entry is not 0, nothing otherwise. The category list is usable exactly
// when the switch is on.
QString TaxCodeToStore(bool switchOn, int index);

// The note on the trial-balance panel explaining the account-name marks, its lines
// joined by CR LF.
QString TaxMarkNote();

enum class EntrySide { Debit, Credit };

// An account field brought to a list item when it loses the focus.
struct AccountFieldText {
    QString text;
    qsizetype itemIndex = -1;  // the selected item; -1 when the text stayed as typed
};

// The typed or chosen text of an account field becomes the list item of the slot
// its first two characters name; a text without a number that names exactly one
// account by its name (see ItemNamedBy) becomes that account's item. A number outside 0-85, a text
// that does not begin with a number, a hidden slot and a slot the list does not offer all become
// slot 00, so that only listed, visible accounts reach a posted row. When several items carry the
// number the last one is taken. Only an empty list leaves the text as it was.
AccountFieldText NormaliseAccountField(QStringView text, const QStringList& items,
                                       const AccountChart& chart);

// What the text of an account field fits, for deciding whether the field may be
// left: a number (read by NormaliseAccountField's rule for numbers, full-width
// digits too), the one account a name fits, several accounts a name fits (listed
// in list order, for the user to choose from: taking any of them would be a
// guess), or nothing (a name no account has, or an empty field).
struct AccountFieldFit {
    enum class Kind { Number, One, Several, None };
    Kind kind = Kind::None;
    QList<qsizetype> items;  // the item for Number and One; the matches for Several
};
AccountFieldFit FitAccountField(QStringView text, const QStringList& items,
                                const AccountChart& chart);

// The category proposed when an account field of one side is left; accountText is
// the field's text after NormaliseAccountField. The account number's range gives
// the category, a mark at the end of the account name overrides it, the switch off
// gives 0. The debit side always sets the proposal; the credit side only fills in
// a category when the current one is 0.
int ProposeTaxCategory(EntrySide side, QStringView accountText, bool switchOn, int currentIndex);

// Both steps of leaving an account field.
struct AccountFieldLeft {
    AccountFieldText account;
    int taxIndex = kOutsideTax;
};
AccountFieldLeft LeaveAccountField(EntrySide side, QStringView text, const QStringList& items,
                                   const AccountChart& chart, bool switchOn, int currentTaxIndex);

}  // namespace tovmira
