#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "assets/asset.h"
#include "assets/schedule.h"
#include "books/account_chart.h"

namespace tovmira::assets {

// The expense and owner's slots the postings use.
inline constexpr int kDepreciationSlot = 78;        // 減価償却費
inline constexpr int kOwnersDrawingsSlot = 19;      // 事業主貸 (individual)
inline constexpr int kOwnersContributionSlot = 38;  // 事業主借 (individual)

// One journal entry the posting proposes, before it becomes a row of the books.
struct ProposedEntry {
    QDate date;
    int debitSlot = 0;
    int creditSlot = 0;
    std::int64_t amount = 0;  // yen, above 0
    QString description;
    friend bool operator==(const ProposedEntry&, const ProposedEntry&) = default;
};

// The year's depreciation, dated the last day of the period: for every asset with
// depreciation, its business share against the asset's slot (減価償却費 / asset),
// and for an individual the private share against the owner's drawings (事業主貸 /
// asset).
std::vector<ProposedEntry> ProposeDepreciation(const Schedule& schedule);

// The removal of an asset disposed of in the schedule's year, dated the disposal:
// the proceeds received into proceedsSlot against the book value, the difference
// as gain or loss. A corporation books it to 特別利益 / 特別損失 (slots 82 / 83), a
// non-profit body to 特別収入 / 特別支出 (80 / 81). An individual's sale is not
// business income (it is 譲渡所得): the gain goes to 事業主借 and the loss to
// 事業主貸; the loss of a scrapped asset is a business expense, 雑損失 (81), by the
// business share, the rest 事業主貸. None when the asset is not disposed of in the
// year or is a lump-sum asset.
std::vector<ProposedEntry> ProposeDisposal(const Schedule& schedule, int assetId, int proceedsSlot);

// The proposed entries as rows of the books, the accounts named by the chart.
QStringList JournalRows(const std::vector<ProposedEntry>& entries, const AccountChart& chart);

// When the register says the posting was made already; none when it was not.
std::optional<QDateTime> PostedAt(const AssetRegister& assets, PostingRecord::Kind kind, int year,
                                  int assetId = 0);
// The refusal of a second posting: "2025年分の減価償却費は2026/01/10 09:30に記帳済みです".
QString AlreadyPostedText(PostingRecord::Kind kind, int year, const QDateTime& when);

// Remembers a posting made, and forgets it when the posting is undone.
void RecordPosting(AssetRegister& assets, PostingRecord::Kind kind, int year, int assetId,
                   const QDateTime& when);
void ForgetPosting(AssetRegister& assets, PostingRecord::Kind kind, int year, int assetId = 0);

}  // namespace tovmira::assets
