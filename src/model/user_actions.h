#pragma once

namespace tovmira {

// The fields of the window that operations move the focus to.
enum class Field {
    None,
    Date,
    Debit,
    Credit,
    Description,
    Amount,
    PostButton,
    TemplateList,
    LedgerAccount,
    PeriodEnd,
};

enum class PostingMode { Normal, Correction };
enum class Screen { Journal = 0, Ledger = 1, TrialBalance = 2 };
enum class ListButton { Copy = 0, Delete = 1, Search = 2, MoveUp = 3, MoveDown = 4, Templates = 5 };
enum class MouseButton { Left, Right, Other };
enum class ArrowKey { Up, Down };
// How leaving an account field ended: an account taken, or the field kept because
// its text fits several accounts (listed for the user) or none (told).
enum class AccountLeft { Taken, Several, None };

}  // namespace tovmira
