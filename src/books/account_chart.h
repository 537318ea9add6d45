#pragma once

#include <QString>
#include <QStringView>
#include <array>

#include "books/business_type.h"
#include "books/journal_row.h"

namespace tovmira {

inline constexpr int kGroupCount = 13;
// The name that marks a slot or statement line a business type does not use.
inline const QString kHiddenMark = QStringLiteral("＊");

// One of the 87 fixed account slots. Amounts are plain decimal texts; empty is 0.
struct AccountSlot {
    QString number = QStringLiteral("00");
    QString name;
    QString opening;
    QString debit;
    QString credit;
    QString balance;
    bool visible = true;
};

// One of the 13 statement lines.
struct GroupLine {
    QString caption;
    bool visible = true;
    QString opening;
    QString debit;
    QString credit;
    QString balance;
};

// The slot number fixes whether an account is of debit or credit nature.
bool IsDebitNature(int slot);

struct AccountChart {
    std::array<AccountSlot, kSlotCount> accounts;  // "slots" is a Qt keyword
    std::array<GroupLine, kGroupCount> groups;
    std::array<QString, 2> titles;
    // Characters in front of the account name in caption 10, which names slot 85.
    // The chart files write two (an indent and a mark); the built-in caption has
    // only its mark.
    int slot85NameOffset = 2;

    // The corporate chart in force before any chart definition is loaded.
    static AccountChart BuiltIn();

    // Slot 85's name as caption 10 gives it.
    QString Slot85NameFromCaption() const;
};

QString StatementTitle(int index, BusinessType type);

// The 12-character list text of an account: the two-digit slot number, then the
// name in full-width characters padded with U+3000 or cut to ten.
QString AccountItemText(int slot, QStringView name);

}  // namespace tovmira
