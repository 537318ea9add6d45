#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "books/account_chart.h"
#include "platform/text_file_writer.h"

namespace tovmira {

// The year's figures for the statement program: written into the settings folder
// just before that program is started with kStatementProgramArgument.
inline const QString kStatementHandoffFileName = QStringLiteral("pruvdel.ini");
inline const QString kStatementProgramBaseName = QStringLiteral("pruvdel");
inline const QString kStatementProgramArgument = QStringLiteral("zsapp");
inline constexpr int kStatementHandoffLineCount = 204;

// The balances of the slots and statement lines as they were shown when the year
// was closed; the carry-forward changes them afterwards.
struct BalanceSnapshot {
    std::array<QString, kSlotCount> accounts;  // "slots" is a Qt keyword
    std::array<QString, kGroupCount> groups;
};

BalanceSnapshot TakeBalanceSnapshot(const AccountChart& chart);

// The 204 lines: the major version, the closed year's file name, a name and a
// balance per slot and a caption and a balance per statement line ("＊" and an
// empty line for what the chart hides), then the two statement titles. Names,
// captions, visibility and titles are taken from chart, balances from snapshot.
QStringList StatementHandoffLines(int majorVersion, const QString& closedYearName,
                                  const AccountChart& chart, const BalanceSnapshot& snapshot);

// Whether a closed year's file name ends in a year of 2000 or later (the statement
// program works on such years only). A name shorter than four characters never does.
bool EndsInStatementYear(const QString& closedYearName);

}  // namespace tovmira
