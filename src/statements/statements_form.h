#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "books/account_chart.h"
#include "books/business_type.h"
#include "statements/statement.h"
#include "statements/statements_settings.h"

namespace tovmira {
class Dialogs;
}

namespace tovmira::statements {

// The breakdowns of the individual forms whose rows the user enters.
enum class Breakdown { Wages, FamilyWages, Rent, Interest };

// The statements window as a model: the form shown, the statements computed from
// the books with the settings as the user edits them, and the buttons. Every edit
// computes the statements anew; the settings are kept for the books file when
// saved, and closing with edits not yet saved asks first.
class StatementsForm {
public:
    static inline const QString kCaption = QStringLiteral("決算書 -ミルダ");
    static inline const QString kTitle = QStringLiteral("決算書");
    static inline const QString kSaveButton = QStringLiteral("保　存");
    static inline const QString kPrintButton = QStringLiteral("印　刷");
    static inline const QString kCsvButton = QStringLiteral("CSV出力");
    static inline const QString kCloseButton = QStringLiteral("閉じる");

    // The statements of a form for the settings given, from the books the window
    // was opened for.
    using Compute = std::function<Statements(StatementForm, const StatementsSettings&)>;

    struct Context {
        Compute compute;
        BusinessType type = kIndividual;
        AccountChart chart;    // the slots' names, for the budget lines
        QString fileName;      // the books file's name, for the printout and the CSV
        QString settingsPath;  // where the settings are kept; empty: not kept
        Dialogs& dialogs;
        QString readProblem;  // what could not be taken of the settings file
    };

    StatementsForm(Context context, StatementsSettings settings);

    // --- what is shown ---------------------------------------------------------
    // The forms the books' business type files: the blue and the white form for an
    // individual, else the type's own one.
    std::vector<StatementForm> Forms() const;
    StatementForm form() const { return form_; }
    void SetForm(StatementForm form);
    const Statements& statements() const { return statements_; }
    const StatementsSettings& settings() const { return settings_; }
    const QString& fileName() const { return context_.fileName; }
    const QString& settingsPath() const { return context_.settingsPath; }
    bool modified() const { return settings_ != kept_; }

    // The name of a form as printed at the top of its pages.
    static QString FormTitle(StatementForm form);

    // --- the entries ------------------------------------------------------------
    void SetCompany(const QString& company);
    // 65, 55, 10 or 0 (none); false for any other.
    bool SetDeduction(int tenThousandYen);
    static const std::vector<int>& DeductionChoices();

    // The breakdowns the form shown takes entries for, with their titles and the
    // caption of their detail column.
    std::vector<Breakdown> Breakdowns() const;
    static QString BreakdownTitle(Breakdown breakdown);
    static QString DetailCaption(Breakdown breakdown);
    const std::vector<BreakdownRow>& Rows(Breakdown breakdown) const;
    void AddRow(Breakdown breakdown);
    void RemoveRow(Breakdown breakdown, int row);
    // A cell of a row as typed: 0 the name, 1 the detail, 2 the amount. Empty when
    // taken, else why not (the row stays as it was).
    QString SetRowText(Breakdown breakdown, int row, int field, const QString& text);

    // The expense slots of the individual forms the user may move to another line
    // of the blue form (the white form follows the same lines), the lines they may
    // go to (number and caption), and where a slot was moved; nothing: its own line.
    struct MoveTarget {
        int line;
        QString caption;
    };
    std::vector<int> MovableSlots() const;
    static std::vector<MoveTarget> MoveTargets();
    std::optional<int> MovedTo(int slot) const;
    // False for a slot that cannot move or a line that takes none.
    bool SetMove(int slot, std::optional<int> line);

    // The non-profit's budget lines: the visible income-and-expenditure slots and
    // the profit brought forward, with their names.
    std::vector<int> BudgetSlots() const;
    QString SlotName(int slot) const;
    // This year's budget (next false) or the next year's (true) of a slot; nothing
    // when none is entered.
    std::optional<std::int64_t> Budget(int slot, bool next) const;
    // A budget as typed; blank removes it. Empty when taken, else why not.
    QString SetBudgetText(int slot, bool next, const QString& text);

    // A whole number of yen as typed: digits (full-width ones too), group commas,
    // a leading minus or △ when negative allowed; at most 13 digits.
    static std::optional<std::int64_t> ParseYen(const QString& text, bool negativeAllowed);
    // An amount as the forms show it: grouped by threes, △ before a negative one.
    static QString YenText(std::int64_t amount);

    // --- the buttons ------------------------------------------------------------
    // Keeps the settings for the books file; a failure is told in words. True when
    // kept (or nothing was to be kept).
    bool PressSave();
    // Asks whether to keep the edits not yet saved: true when the window may
    // close (saved, or the edits are dropped), false to stay open.
    bool ConfirmClose();

    std::function<void()> print;
    std::function<void()> exportCsv;
    void PressPrint() {
        if (print) print();
    }
    void PressCsv() {
        if (exportCsv) exportCsv();
    }

private:
    void Recompute();
    std::vector<BreakdownRow>& MutableRows(Breakdown breakdown);

    Context context_;
    StatementForm form_;
    StatementsSettings settings_;
    StatementsSettings kept_;
    Statements statements_;
};

}  // namespace tovmira::statements
