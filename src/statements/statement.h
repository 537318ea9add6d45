#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "books/business_type.h"

namespace tovmira::statements {

// The year's statements a business files or presents.
enum class StatementForm {
    Blue,       // 青色申告決算書（一般用）, individual with the blue return
    White,      // 収支内訳書（一般用）, individual without it
    Corporate,  // 決算報告書
    NonProfit,  // 収支決算書, 次年度収支予算書 and 財産目録
};

// The form's word on the command line: "blue", "white", "corporate", "nonprofit".
QString FormKey(StatementForm form);
std::optional<StatementForm> FormFromKey(QStringView key);
// The form a business type files: blue for an individual, else its own.
StatementForm DefaultForm(BusinessType type);

// One line of a statement page: the form's number (empty where the form has
// none), the caption, one amount in whole yen per column of the page, and the
// account slots the amounts come from (a total names no slots of its own).
struct StatementLine {
    QString number;
    QString caption;
    QString detail;  // the entered detail of a breakdown row (months, property); else empty
    std::vector<std::int64_t> amounts;
    std::vector<int> sources;
};

// One page of a form, or one part of a page with columns of its own (page 2 of the
// blue form holds the monthly table and the breakdowns), with the names of its
// amount columns.
struct StatementPage {
    QString id;     // "1" to "4" for the individual forms, else the statement's name
    QString title;  // the statement's name as printed
    QStringList columns;
    std::vector<StatementLine> lines;

    // The first line of that number (or, for a number-less line, caption).
    const StatementLine* Find(const QString& numberOrCaption) const;
    // The amount of column `column` of that line; 0 when there is no such line.
    std::int64_t Amount(const QString& numberOrCaption, int column = 0) const;
};

struct Statements {
    StatementForm form = StatementForm::Blue;
    QString company;  // printed on every page
    QDate from;       // the period printed on every page
    QDate to;
    std::vector<StatementPage> pages;
    // What a reader should know beside the figures (a figure of the books that
    // differs from the one worked out elsewhere); empty when nothing.
    QStringList notes;

    // The first part of a page, or the part of that title.
    const StatementPage* Page(const QString& id) const;
    const StatementPage* Section(const QString& id, const QString& title) const;
    // "自 2024年1月1日 至 2024年12月31日"; empty parts for a date not known.
    QString PeriodText() const;
};

}  // namespace tovmira::statements
