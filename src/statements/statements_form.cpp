#include "statements/statements_form.h"

#include <QDir>
#include <algorithm>

#include "platform/dialogs.h"
#include "platform/text.h"
#include "statements/individual_lines.h"
#include "statements/page_builder.h"

namespace tovmira::statements {

namespace {

constexpr int kMaxDigits = 13;
// The non-profit's income-and-expenditure slots and the profit brought forward.
constexpr int kFirstBudgetSlot = 40;
constexpr int kLastBudgetSlot = 85;

}  // namespace

StatementsForm::StatementsForm(Context context, StatementsSettings settings)
    : context_(std::move(context)),
      form_(DefaultForm(context_.type)),
      settings_(std::move(settings)),
      kept_(settings_) {
    Recompute();
}

std::vector<StatementForm> StatementsForm::Forms() const {
    if (context_.type == kIndividual) return {StatementForm::Blue, StatementForm::White};
    return {DefaultForm(context_.type)};
}

void StatementsForm::SetForm(StatementForm form) {
    const std::vector<StatementForm> forms = Forms();
    if (form == form_ || std::find(forms.begin(), forms.end(), form) == forms.end()) return;
    form_ = form;
    Recompute();
}

QString StatementsForm::FormTitle(StatementForm form) {
    switch (form) {
        case StatementForm::Blue:
            return QStringLiteral("青色申告決算書（一般用）");
        case StatementForm::White:
            return QStringLiteral("収支内訳書（一般用）");
        case StatementForm::Corporate:
            return QStringLiteral("決算報告書");
        case StatementForm::NonProfit:
            return QStringLiteral("収支決算書");
    }
    return {};
}

void StatementsForm::Recompute() {
    if (context_.compute) statements_ = context_.compute(form_, settings_);
}

// --- the entries -------------------------------------------------------------------

void StatementsForm::SetCompany(const QString& company) {
    const QString trimmed = Trim(company);
    // The name already printed (the one from the file name too) is no edit.
    if (trimmed == settings_.company || trimmed == statements_.company) return;
    settings_.company = trimmed;
    Recompute();
}

const std::vector<int>& StatementsForm::DeductionChoices() {
    static const std::vector<int> kChoices = {65, 55, 10, 0};
    return kChoices;
}

bool StatementsForm::SetDeduction(int tenThousandYen) {
    const std::vector<int>& choices = DeductionChoices();
    if (std::find(choices.begin(), choices.end(), tenThousandYen) == choices.end()) return false;
    if (settings_.blueDeduction != tenThousandYen) {
        settings_.blueDeduction = tenThousandYen;
        Recompute();
    }
    return true;
}

std::vector<Breakdown> StatementsForm::Breakdowns() const {
    switch (form_) {
        case StatementForm::Blue:
            return {Breakdown::Wages, Breakdown::FamilyWages, Breakdown::Rent, Breakdown::Interest};
        case StatementForm::White:
            return {Breakdown::Wages, Breakdown::FamilyWages, Breakdown::Rent};
        default:
            return {};
    }
}

QString StatementsForm::BreakdownTitle(Breakdown breakdown) {
    switch (breakdown) {
        case Breakdown::Wages:
            return QStringLiteral("給料賃金の内訳");
        case Breakdown::FamilyWages:
            return QStringLiteral("専従者給与の内訳");
        case Breakdown::Rent:
            return QStringLiteral("地代家賃の内訳");
        case Breakdown::Interest:
            return QStringLiteral("利子割引料の内訳");
    }
    return {};
}

QString StatementsForm::DetailCaption(Breakdown breakdown) {
    switch (breakdown) {
        case Breakdown::Wages:
            return QStringLiteral("従事月数");
        case Breakdown::FamilyWages:
            return QStringLiteral("従事月数・続柄");
        case Breakdown::Rent:
            return QStringLiteral("賃借物件");
        case Breakdown::Interest:
            return QStringLiteral("期末現在の借入金等の金額など");
    }
    return {};
}

std::vector<BreakdownRow>& StatementsForm::MutableRows(Breakdown breakdown) {
    switch (breakdown) {
        case Breakdown::Wages:
            return settings_.wages;
        case Breakdown::FamilyWages:
            return settings_.familyWages;
        case Breakdown::Rent:
            return settings_.rent;
        case Breakdown::Interest:
            break;
    }
    return settings_.interest;
}

const std::vector<BreakdownRow>& StatementsForm::Rows(Breakdown breakdown) const {
    return const_cast<StatementsForm*>(this)->MutableRows(breakdown);
}

void StatementsForm::AddRow(Breakdown breakdown) {
    // A blank row adds nothing to the statements: they stay as they are.
    MutableRows(breakdown).push_back({});
}

void StatementsForm::RemoveRow(Breakdown breakdown, int row) {
    std::vector<BreakdownRow>& rows = MutableRows(breakdown);
    if (row < 0 || row >= int(rows.size())) return;
    rows.erase(rows.begin() + row);
    Recompute();
}

QString StatementsForm::SetRowText(Breakdown breakdown, int row, int field, const QString& text) {
    std::vector<BreakdownRow>& rows = MutableRows(breakdown);
    if (row < 0 || row >= int(rows.size()) || field < 0 || field > 2)
        return QStringLiteral("その欄はありません");
    BreakdownRow changed = rows[size_t(row)];
    if (field == 0) {
        changed.name = Trim(text);
    } else if (field == 1) {
        changed.detail = Trim(text);
    } else {
        const std::optional<std::int64_t> amount =
            Trim(text).isEmpty() ? std::optional<std::int64_t>(0) : ParseYen(text, false);
        if (!amount)
            return QStringLiteral("金額は13桁までの円単位の数字で入力してください：") + text;
        changed.amount = *amount;
    }
    if (changed == rows[size_t(row)]) return {};
    rows[size_t(row)] = changed;
    Recompute();
    return {};
}

std::vector<int> StatementsForm::MovableSlots() const {
    std::vector<int> movable;
    if (form_ != StatementForm::Blue && form_ != StatementForm::White) return movable;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (IsIndividualExpenseSlot(slot) && context_.chart.accounts[size_t(slot)].visible)
            movable.push_back(slot);
    return movable;
}

std::vector<StatementsForm::MoveTarget> StatementsForm::MoveTargets() {
    std::vector<MoveTarget> targets;
    for (const ExpenseLine& line : ExpenseLines())
        if (IsMoveTarget(line.blue)) targets.push_back({line.blue, line.caption});
    return targets;
}

std::optional<int> StatementsForm::MovedTo(int slot) const {
    const auto moved = settings_.moves.find(slot);
    if (moved == settings_.moves.end()) return std::nullopt;
    return moved->second;
}

bool StatementsForm::SetMove(int slot, std::optional<int> line) {
    const std::vector<int> movable = MovableSlots();
    if (std::find(movable.begin(), movable.end(), slot) == movable.end()) return false;
    if (line && !IsMoveTarget(*line)) return false;
    if (MovedTo(slot) == line) return true;
    if (line)
        settings_.moves[slot] = *line;
    else
        settings_.moves.erase(slot);
    Recompute();
    return true;
}

std::vector<int> StatementsForm::BudgetSlots() const {
    std::vector<int> shown;
    for (int slot = kFirstBudgetSlot; slot <= kLastBudgetSlot; ++slot)
        if (context_.chart.accounts[size_t(slot)].visible) shown.push_back(slot);
    return shown;
}

QString StatementsForm::SlotName(int slot) const {
    return SlotCaption(context_.chart, slot);
}

std::optional<std::int64_t> StatementsForm::Budget(int slot, bool next) const {
    const std::map<int, std::int64_t>& budget = next ? settings_.nextBudget : settings_.budget;
    const auto found = budget.find(slot);
    if (found == budget.end()) return std::nullopt;
    return found->second;
}

QString StatementsForm::SetBudgetText(int slot, bool next, const QString& text) {
    if (slot < kFirstBudgetSlot || slot > kLastBudgetSlot)
        return QStringLiteral("予算を入力できない科目です");
    std::map<int, std::int64_t>& budget = next ? settings_.nextBudget : settings_.budget;
    if (Trim(text).isEmpty()) {
        if (budget.erase(slot) > 0) Recompute();
        return {};
    }
    const std::optional<std::int64_t> amount = ParseYen(text, true);
    if (!amount) return QStringLiteral("予算額は13桁までの円単位の数字で入力してください：") + text;
    const auto found = budget.find(slot);
    if (found != budget.end() && found->second == *amount) return {};
    budget[slot] = *amount;
    Recompute();
    return {};
}

std::optional<std::int64_t> StatementsForm::ParseYen(const QString& text, bool negativeAllowed) {
    QString plain = ToNarrow(Trim(text));
    plain.remove(u',');
    plain.remove(u' ');
    bool negative = false;
    if (!plain.isEmpty() && (plain.front() == u'-' || plain.front() == u'△' ||
                             plain.front() == u'▲' || plain.front() == u'−')) {
        negative = true;
        plain.remove(0, 1);
    }
    if (plain.isEmpty() || plain.size() > kMaxDigits || (negative && !negativeAllowed))
        return std::nullopt;
    std::int64_t value = 0;
    for (QChar c : plain) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return negative ? -value : value;
}

QString StatementsForm::YenText(std::int64_t amount) {
    const std::uint64_t magnitude =
        amount < 0 ? std::uint64_t(0) - std::uint64_t(amount) : std::uint64_t(amount);
    QString digits = QString::number(magnitude);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, u',');
    return amount < 0 ? QStringLiteral("△") + digits : digits;
}

// --- the buttons -------------------------------------------------------------------

bool StatementsForm::PressSave() {
    if (!modified()) return true;
    if (context_.settingsPath.isEmpty()) {
        context_.dialogs.ShowMessage(
            Notice(QStringLiteral("ファイル名が付いていないため、入力内容を保存できません\r\n"
                                  "帳簿を保存してから、もう一度入力してください"),
                   kTitle, MessageIcon::Warning));
        return false;
    }
    const KeptWrite written =
        WriteStatementsSettings(context_.settingsPath, settings_, QDateTime::currentDateTime());
    if (!written.notice.isEmpty())
        context_.dialogs.ShowMessage(Notice(written.notice, kTitle, MessageIcon::Warning));
    if (!written.ok) {
        context_.dialogs.ShowMessage(Notice(
            QDir::toNativeSeparators(context_.settingsPath) +
                QStringLiteral(" に決算書の入力内容を保存できませんでした\r\n") + written.error,
            kTitle, MessageIcon::Critical));
        return false;
    }
    kept_ = settings_;
    return true;
}

bool StatementsForm::ConfirmClose() {
    if (!modified()) return true;
    const Message question{QStringLiteral("決算書の入力内容が保存されていません。保存しますか？"),
                           MessageIcon::Question, MessageButtons::YesNoCancel, MessageAnswer::Yes,
                           kTitle};
    switch (context_.dialogs.ShowMessage(question)) {
        case MessageAnswer::Yes:
            return PressSave();
        case MessageAnswer::No:
            return true;
        default:
            return false;
    }
}

}  // namespace tovmira::statements
