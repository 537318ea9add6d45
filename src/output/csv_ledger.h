#pragma once

#include <QString>
#include <QStringView>

namespace tovmira::csv {

// The exported ledger: the header, the opening record from ledger line 0, then one
// record for each further ledger line. The journal position and the tax code that a
// ledger line also carries are not exported.
QString LedgerHeader();
// ",,前期より繰越,,," and the opening balance of the opening line.
QString LedgerOpeningRecord(QStringView openingLine);
// date, counter account, description, debit amount, credit amount, balance.
QString LedgerRecord(QStringView line);

}  // namespace tovmira::csv
