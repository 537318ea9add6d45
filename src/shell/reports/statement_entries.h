#pragma once

#include <QScrollArea>
#include <functional>

namespace tovmira {

namespace statements {
class StatementsForm;
enum class Breakdown;
}  // namespace statements

// The entries tab of the statements window: what the forms take and the books do
// not hold, edited in tables: the breakdown rows of the individual forms, the line
// an expense slot is shown on, a non-profit's budgets. Each change is handed to the
// form's model at once; `changed` then refreshes the pages.
class StatementEntries : public QScrollArea {
    Q_OBJECT

public:
    StatementEntries(statements::StatementsForm& form, std::function<void()> changed,
                     QWidget* parent = nullptr);

    // Whether the form shown takes entries at all.
    static bool Needed(const statements::StatementsForm& form);

private:
    QWidget* BreakdownEditor(statements::Breakdown breakdown);
    QWidget* BudgetEditor();
    QWidget* MoveEditor();
    void Warn(const QString& problem);

    statements::StatementsForm& form_;
    std::function<void()> changed_;
};

}  // namespace tovmira
