#include "yearend/statement_handoff.h"

#include "platform/numeric_value.h"
#include "platform/text.h"

namespace tovmira {

BalanceSnapshot TakeBalanceSnapshot(const AccountChart& chart) {
    BalanceSnapshot snapshot;
    for (int slot = 0; slot < kSlotCount; ++slot)
        snapshot.accounts[slot] = chart.accounts[slot].balance;
    for (int line = 0; line < kGroupCount; ++line)
        snapshot.groups[line] = chart.groups[line].balance;
    return snapshot;
}

QStringList StatementHandoffLines(int majorVersion, const QString& closedYearName,
                                  const AccountChart& chart, const BalanceSnapshot& snapshot) {
    QStringList lines;
    lines.reserve(kStatementHandoffLineCount);
    lines << QString::number(majorVersion) << closedYearName;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const AccountSlot& s = chart.accounts[slot];
        if (s.visible)
            lines << s.name << snapshot.accounts[slot];
        else
            lines << kHiddenMark << QString();
    }
    for (int line = 0; line < kGroupCount; ++line) {
        const GroupLine& g = chart.groups[line];
        if (g.visible)
            lines << g.caption << snapshot.groups[line];
        else
            lines << kHiddenMark << QString();
    }
    lines << chart.titles[0] << chart.titles[1];
    return lines;
}

bool EndsInStatementYear(const QString& closedYearName) {
    const QString padded = QString(4, kIdeographicSpace) + closedYearName;
    return NumericValue(padded.right(4)) >= 2000;
}

}  // namespace tovmira
