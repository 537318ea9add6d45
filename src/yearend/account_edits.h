#pragma once

#include <QString>
#include <optional>

#include "books/account_chart.h"
#include "books/business_type.h"

namespace tovmira {

inline constexpr int kMaxAccountNameLength = 7;
inline const QString kRenameTitle = QStringLiteral("勘定科目名称変更");
inline const QString kOpeningBalanceTitle = QStringLiteral("前期繰越額変更");

// Slots whose role depends on their name staying as the chart defines it: 79 and 85
// always, and for individual books the owner's accounts 19, 38 and 39.
bool IsNameFixed(int slot, BusinessType type);

// What an answer of the rename box does to the name.
struct RenameAnswer {
    enum class Kind { Unchanged, Erase, Rename };
    Kind kind = Kind::Unchanged;
    QString name;  // the new name for Rename
};

// Empty text (Cancel) changes nothing; one blank alone erases the name; anything
// else is cut to seven characters, with the double quote turned into "’" and both
// commas into "、", which the data file and the lists cannot hold. Control
// characters are dropped first: a line break inside a name would split the line
// of the data file that holds it.
RenameAnswer InterpretRenameAnswer(const QString& answer);

// The opening balance an answer gives, as plain decimal text: the first ten
// characters, full-width forms narrowed, commas removed, then its numeric value
// ("0" when it does not begin with a number). Empty text (Cancel) gives nothing.
std::optional<QString> OpeningBalanceFromAnswer(const QString& answer);

QString RenameRefusalText(const AccountSlot& slot);
QString RenamePrompt(const AccountSlot& slot);
QString OpeningBalancePrompt(const AccountSlot& slot);

}  // namespace tovmira
