#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <map>
#include <vector>

#include "storage/companion_keeper.h"

namespace tovmira {
struct Locations;
}

namespace tovmira::statements {

// A row of a breakdown the user enters: who was paid (名前・支払先), a detail
// (the months worked, the relationship, the property rented or the loan), the
// amount of the year in yen.
struct BreakdownRow {
    QString name;
    QString detail;
    std::int64_t amount = 0;

    friend bool operator==(const BreakdownRow&, const BreakdownRow&) = default;
};

// What the user chose and entered for the statements of one books file.
struct StatementsSettings {
    // The name printed on every page; empty: the books file's name without its year.
    QString company;
    // 青色申告特別控除 in units of 10,000 yen: 65, 55, 10, or 0 for none.
    int blueDeduction = 65;
    // Expense slots moved to another line of the individual forms: slot -> the
    // line's number on the blue form (8-24, 31, 38, 39).
    std::map<int, int> moves;
    std::vector<BreakdownRow> wages;        // 給料賃金の内訳 (detail: months worked)
    std::vector<BreakdownRow> familyWages;  // 専従者給与の内訳 (detail: months worked;
                                            // relationship after a space)
    std::vector<BreakdownRow> rent;         // 地代家賃の内訳 (detail: the property)
    std::vector<BreakdownRow> interest;     // 利子割引料の内訳 (detail: the loan)
    // Non-profit: the budget of the year and the one proposed for the next, by slot.
    std::map<int, std::int64_t> budget;
    std::map<int, std::int64_t> nextBudget;

    friend bool operator==(const StatementsSettings&, const StatementsSettings&) = default;
};

// The settings file: UTF-8 lines "key=value" after a comment line, LF line ends.
// Keys: company, deduction, move (SLOT:LINE), wage, family_wage, rent, interest
// (NAME<TAB>DETAIL<TAB>YEN), budget and next_budget (SLOT:YEN); yen are whole
// numbers of at most 13 digits. Tabs and line
// breaks inside a name or detail are written as spaces.
QByteArray FormatStatementsSettings(const StatementsSettings& settings);

struct StatementsSettingsRead {
    StatementsSettings settings;
    KeptRead kept;  // how the file read: whether it is there, the lines not taken

    bool found() const { return kept.found(); }
    // Why some or all of it was not taken, in words; empty when read whole.
    QString problem() const { return kept.Describe(); }
};
// A missing file gives the defaults and no problem; a line that is not understood
// is left out and named in problem, the rest is taken.
StatementsSettingsRead ParseStatementsSettings(QStringView text);
StatementsSettingsRead ReadStatementsSettings(const QString& path);

// The settings as a kind of kept file.
const KeptKind& StatementsSettingsKind();

// Replaces the file in one step through the keeper, its folder created when
// missing: a file there that did not read whole is set aside first (the notice
// says so), one that cannot be read is not replaced; on failure the reason.
KeptWrite WriteStatementsSettings(const QString& path, const StatementsSettings& settings,
                                  const QDateTime& now = QDateTime::currentDateTime());

// Where the settings of a books file live: its companion folder in the data folder,
// or for a books file given by its path, the companion folder beside it.
QString StatementsSettingsPath(const Locations& locations, const QString& booksName);
QString StatementsSettingsPathBeside(const QString& booksPath);

// The company printed when none is set: the books file's name less a year of four
// digits at its end and the blanks before it ("山田商店2024" -> "山田商店").
QString CompanyFromFileName(QStringView fileName);

// Whether a line number is one an expense slot may be moved to.
bool IsMoveTarget(int blueLine);

}  // namespace tovmira::statements
