#pragma once

#include <QString>
#include <QStringView>

namespace tovmira {

// The checks an entry passes before it becomes a journal row, shared by the entry
// panel's posting and by every import, so that a row is accepted or refused by
// the same rules whichever way it arrives. They run in this order: the two
// accounts, the amount, the date.
enum class EntryProblem { None, SameAccounts, ZeroAmount, AmountTooLong, BadDate };

// The words posting shows for a refused entry.
QString EntryProblemText(EntryProblem problem);

// CR LF pairs, then lone CRs and LFs: a row is one line of the data file and must
// not be split in two when read back.
void RemoveLineBreaks(QString& text);

// The amount as typed (after ToNarrow): its numeric value must not be 0, and
// without its commas it must fit the row's ten characters.
EntryProblem CheckAmount(QStringView amount);

// The description as it goes into the row: commas become "、", and a character the
// data file cannot hold becomes "？".
QString NormalisedDescription(QString description);

}  // namespace tovmira
