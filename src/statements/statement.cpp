#include "statements/statement.h"

namespace tovmira::statements {

namespace {

QString JapaneseDate(const QDate& date) {
    if (!date.isValid()) return {};
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

}  // namespace

QString FormKey(StatementForm form) {
    switch (form) {
        case StatementForm::Blue:
            return QStringLiteral("blue");
        case StatementForm::White:
            return QStringLiteral("white");
        case StatementForm::Corporate:
            return QStringLiteral("corporate");
        case StatementForm::NonProfit:
            return QStringLiteral("nonprofit");
    }
    return {};
}

std::optional<StatementForm> FormFromKey(QStringView key) {
    for (StatementForm form : {StatementForm::Blue, StatementForm::White, StatementForm::Corporate,
                               StatementForm::NonProfit})
        if (key == FormKey(form)) return form;
    return std::nullopt;
}

StatementForm DefaultForm(BusinessType type) {
    switch (type) {
        case kIndividual:
            return StatementForm::Blue;
        case kNonProfit:
            return StatementForm::NonProfit;
        default:
            return StatementForm::Corporate;
    }
}

const StatementLine* StatementPage::Find(const QString& numberOrCaption) const {
    for (const StatementLine& line : lines)
        if (line.number.isEmpty() ? line.caption == numberOrCaption
                                  : line.number == numberOrCaption)
            return &line;
    return nullptr;
}

std::int64_t StatementPage::Amount(const QString& numberOrCaption, int column) const {
    const StatementLine* line = Find(numberOrCaption);
    if (!line || column < 0 || column >= int(line->amounts.size())) return 0;
    return line->amounts[column];
}

const StatementPage* Statements::Section(const QString& id, const QString& title) const {
    for (const StatementPage& page : pages)
        if (page.id == id && page.title == title) return &page;
    return nullptr;
}

const StatementPage* Statements::Page(const QString& id) const {
    for (const StatementPage& page : pages)
        if (page.id == id) return &page;
    return nullptr;
}

QString Statements::PeriodText() const {
    return QStringLiteral("自 %1 至 %2").arg(JapaneseDate(from), JapaneseDate(to));
}

}  // namespace tovmira::statements
