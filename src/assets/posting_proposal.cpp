#include "assets/posting_proposal.h"

#include <algorithm>

#include "books/journal_row.h"
#include "platform/cp932.h"
#include "platform/dates.h"

namespace tovmira::assets {

namespace {

constexpr int kCorporateGainSlot = 82;   // 特別利益
constexpr int kCorporateLossSlot = 83;   // 特別損失
constexpr int kNonProfitGainSlot = 80;   // 特別収入
constexpr int kNonProfitLossSlot = 81;   // 特別支出
constexpr int kIndividualLossSlot = 81;  // 雑損失

void Add(std::vector<ProposedEntry>& entries, const QDate& date, int debit, int credit,
         std::int64_t amount, const QString& description) {
    if (amount > 0) entries.push_back({date, debit, credit, amount, description});
}

const ScheduleRow* RowOf(const Schedule& schedule, int assetId) {
    for (const ScheduleRow& row : schedule.rows)
        if (row.asset.id == assetId) return &row;
    return nullptr;
}

// The slot an asset's postings credit: its own, or the tangible assets' when the
// register names no asset slot.
int CreditedSlot(const Asset& asset) {
    return IsAssetSlot(asset.slot) ? asset.slot : kTangibleAssetSlot;
}

bool Matches(const PostingRecord& record, PostingRecord::Kind kind, int year, int assetId) {
    return record.kind == kind && record.year == year &&
           (kind == PostingRecord::Kind::Depreciation || record.assetId == assetId);
}

}  // namespace

std::vector<ProposedEntry> ProposeDepreciation(const Schedule& schedule) {
    std::vector<ProposedEntry> entries;
    const QDate date = schedule.period.last;
    for (const ScheduleRow& row : schedule.rows) {
        const YearFigures& figures = row.figures;
        const int slot = CreditedSlot(row.asset);
        Add(entries, date, kDepreciationSlot, slot, figures.expensed, row.asset.name);
        if (schedule.type == kIndividual)
            Add(entries, date, kOwnersDrawingsSlot, slot,
                figures.total - figures.expensed, QStringLiteral("家事分 ") + row.asset.name);
    }
    return entries;
}

std::vector<ProposedEntry> ProposeDisposal(const Schedule& schedule, int assetId,
                                           int proceedsSlot) {
    std::vector<ProposedEntry> entries;
    const ScheduleRow* row = RowOf(schedule, assetId);
    if (!row || !row->figures.disposed || !row->asset.disposal) return entries;
    const Asset& asset = row->asset;
    const int slot = CreditedSlot(asset);
    if (proceedsSlot < 0 || proceedsSlot >= kSlotCount) proceedsSlot = 0;
    const QDate date = asset.disposal->date;
    const std::int64_t book = row->figures.disposedBookValue;
    const std::int64_t proceeds = asset.disposal->proceeds;
    const QString description =
        (proceeds > 0 ? QStringLiteral("売却 ") : QStringLiteral("除却 ")) + asset.name;
    const std::int64_t received = std::min(proceeds, book);
    Add(entries, date, proceedsSlot, slot, received, description);
    const std::int64_t gain = proceeds - book;
    const std::int64_t loss = book - proceeds;
    switch (schedule.type) {
        case kIndividual:
            Add(entries, date, proceedsSlot, kOwnersContributionSlot, gain, description);
            if (proceeds > 0) {
                Add(entries, date, kOwnersDrawingsSlot, slot, loss, description);
            } else {
                const std::int64_t business =
                    loss * std::clamp(asset.businessPercent, 0, 100) / 100;
                Add(entries, date, kIndividualLossSlot, slot, business, description);
                Add(entries, date, kOwnersDrawingsSlot, slot, loss - business,
                    QStringLiteral("家事分 ") + description);
            }
            break;
        case kNonProfit:
            Add(entries, date, proceedsSlot, kNonProfitGainSlot, gain, description);
            Add(entries, date, kNonProfitLossSlot, slot, loss, description);
            break;
        default:
            Add(entries, date, proceedsSlot, kCorporateGainSlot, gain, description);
            Add(entries, date, kCorporateLossSlot, slot, loss, description);
            break;
    }
    return entries;
}

QStringList JournalRows(const std::vector<ProposedEntry>& entries, const AccountChart& chart) {
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(entries.size()));
    for (const ProposedEntry& entry : entries) {
        if (entry.debitSlot < 0 || entry.debitSlot >= kSlotCount || entry.creditSlot < 0 ||
            entry.creditSlot >= kSlotCount)
            continue;  // no account of the chart; the proposals never hold one
        // A character the data file cannot hold is written as "？", as posting does.
        QString description = entry.description;
        ReplaceUnencodable(description);
        const auto item = [&](int slot) {
            return AccountItemText(slot, chart.accounts[static_cast<std::size_t>(slot)].name);
        };
        rows << journal_row::Build({entry.date, QString::number(entry.amount),
                                    item(entry.debitSlot), description, item(entry.creditSlot),
                                    QString()});
    }
    return rows;
}

std::optional<QDateTime> PostedAt(const AssetRegister& assets, PostingRecord::Kind kind, int year,
                                  int assetId) {
    for (const PostingRecord& record : assets.postings)
        if (Matches(record, kind, year, assetId)) return record.postedAt;
    return std::nullopt;
}

QString AlreadyPostedText(PostingRecord::Kind kind, int year, const QDateTime& when) {
    const QString what = kind == PostingRecord::Kind::Depreciation
                             ? QStringLiteral("%1年分の減価償却費").arg(year)
                             : QStringLiteral("%1年分のこの資産の除却").arg(year);
    return QStringLiteral("%1は%2に記帳済みです")
        .arg(what, when.toString(QStringLiteral("yyyy/MM/dd HH:mm")));
}

void RecordPosting(AssetRegister& assets, PostingRecord::Kind kind, int year, int assetId,
                   const QDateTime& when) {
    ForgetPosting(assets, kind, year, assetId);
    assets.postings.push_back(
        {kind, year, kind == PostingRecord::Kind::Depreciation ? 0 : assetId, when});
}

void ForgetPosting(AssetRegister& assets, PostingRecord::Kind kind, int year, int assetId) {
    std::erase_if(assets.postings, [&](const PostingRecord& record) {
        return Matches(record, kind, year, assetId);
    });
}

}  // namespace tovmira::assets
