// Posting the asset register's depreciation and disposals into the open books.
#include "model/asset_posting.h"

#include <QStringList>

#include "assets/posting_proposal.h"
#include "assets/register_carry.h"
#include "assets/register_file.h"
#include "assets/schedule.h"
#include "books/journal_row.h"
#include "model/app_state.h"
#include "model/change_group.h"
#include "platform/cp932.h"

namespace tovmira {

namespace {

using namespace tovmira::assets;

// The rows a preview lists; the rest are counted.
constexpr qsizetype kPreviewRows = 30;

// A description as the journal stores it (narrowed to the row's width and form).
QString StoredDescription(const QString& description) {
    QString text = description;
    ReplaceUnencodable(text);
    const QString item(12, u' ');
    return journal_row::Description(
               journal_row::Build({QDate(2000, 1, 1), QStringLiteral("1"), item, text, item, {}}))
        .toString();
}

bool IsDepreciationRow(QStringView row, const QDate& date) {
    if (journal_row::Date(row) != date) return false;
    const std::optional<int> debit = journal_row::DebitSlot(row);
    const std::optional<int> credit = journal_row::CreditSlot(row);
    return debit && credit && (*debit == kDepreciationSlot || *debit == kOwnersDrawingsSlot) &&
           IsAssetSlot(*credit);
}

// The asset as the register holds it for the year; null when it has no such asset.
const Asset* AssetOf(const AssetRegister& assets, int assetId) {
    for (const Asset& asset : assets.assets)
        if (asset.id == assetId) return &asset;
    return nullptr;
}

bool HasDisposalRow(const Books& books, const Asset& asset) {
    if (!asset.disposal) return false;
    QStringList descriptions;
    for (const QString& prefix :
         {QStringLiteral("売却 "), QStringLiteral("除却 "), QStringLiteral("家事分 除却 ")})
        descriptions << StoredDescription(prefix + asset.name);
    for (const QString& row : books.journal.Rows()) {
        if (journal_row::Date(row) != asset.disposal->date) continue;
        const QStringView description = journal_row::Description(row);
        for (const QString& expected : descriptions)
            if (description == expected) return true;
    }
    return false;
}

bool HasDepreciationRows(const Books& books, const QDate& last) {
    for (const QString& row : books.journal.Rows())
        if (IsDepreciationRow(row, last)) return true;
    return false;
}

QString PreviewText(const QStringList& rows, const QString& caution) {
    QString text = QStringLiteral("次の仕訳を記帳します。よろしいですか？\r\n");
    for (qsizetype i = 0; i < rows.size() && i < kPreviewRows; ++i)
        text += QStringLiteral("\r\n") + rows[i];
    if (rows.size() > kPreviewRows)
        text += QStringLiteral("\r\nほか %1 行").arg(rows.size() - kPreviewRows);
    if (!caution.isEmpty()) text += QStringLiteral("\r\n\r\n") + caution;
    return text;
}

void Tell(AppState& state, const QString& text, const QString& title, MessageIcon icon) {
    state.dialogs().ShowMessage(Notice(text, title, icon));
}

// Shows the rows, records the posting in the register and writes it, then puts
// the rows in as one step.
AssetPosting PostRows(AppState& state, AssetRegister& assets, const QString& registerPath,
                      const QStringList& rows, PostingRecord::Kind kind, int year, int assetId,
                      const QString& title, const QString& caution = {}) {
    if (state.dialogs().ShowMessage(Notice(PreviewText(rows, caution), title, MessageIcon::Question,
                                           MessageButtons::YesNo)) != MessageAnswer::Yes)
        return AssetPosting::Cancelled;
    AssetRegister recorded = assets;
    RecordPosting(recorded, kind, year, assetId, state.document().Now());
    const KeptWrite written = WriteRegister(registerPath, recorded, state.document().Now());
    if (!written.ok) {
        Tell(state,
             QStringLiteral("固定資産台帳を保存できないため記帳しませんでした\r\n") + written.error,
             title, MessageIcon::Critical);
        return AssetPosting::Refused;
    }
    if (!written.notice.isEmpty()) Tell(state, written.notice, title, MessageIcon::Warning);
    assets = std::move(recorded);
    {
        ChangeGroup group(state, ChangeKind::Posted);
        state.journalList().ImportRows(rows);
    }
    state.ShowNotice(QStringLiteral("%1 行を記帳しました").arg(rows.size()));
    return AssetPosting::Posted;
}

// The register as at the start of the year and its schedule; none (after telling
// why) when the year comes before the register's.
std::optional<Schedule> ScheduleFor(AppState& state, const AssetRegister& assets, int year,
                                    const QString& title) {
    QString problem;
    const BusinessType type = state.books().businessType;
    const AssetRegister atStart = RegisterForYear(assets, type, year, &problem);
    if (!problem.isEmpty()) {
        Tell(state, problem, title, MessageIcon::Warning);
        return std::nullopt;
    }
    return ComputeSchedule(atStart, type, PeriodOfYear(year, assets.firstMonth));
}

}  // namespace

int RegisterYearOf(const AssetRegister& assets, const Books& books, const QDate& today) {
    if (assets.year > 0) return assets.year;
    for (const QString& row : books.journal.Rows()) {
        if (const std::optional<QDate> date = journal_row::Date(row))
            return date->month() >= assets.firstMonth ? date->year() : date->year() - 1;
    }
    return today.month() >= assets.firstMonth ? today.year() : today.year() - 1;
}

std::optional<QDateTime> DepreciationPostedAt(const Books& books, const AssetRegister& assets,
                                              int year) {
    const std::optional<QDateTime> when = PostedAt(assets, PostingRecord::Kind::Depreciation, year);
    if (!when) return std::nullopt;
    const QDate last = PeriodOfYear(year, assets.firstMonth).last;
    for (const QString& row : books.journal.Rows())
        if (IsDepreciationRow(row, last)) return when;
    return std::nullopt;
}

std::optional<QDateTime> DisposalPostedAt(const Books& books, const AssetRegister& assets, int year,
                                          int assetId) {
    const std::optional<QDateTime> when =
        PostedAt(assets, PostingRecord::Kind::Disposal, year, assetId);
    const Asset* asset = AssetOf(assets, assetId);
    if (!when || !asset || !HasDisposalRow(books, *asset)) return std::nullopt;
    return when;
}

AssetPosting PostYearDepreciation(AppState& state, AssetRegister& assets,
                                  const QString& registerPath, int year) {
    const QString& title = kDepreciationPostingTitle;
    if (const std::optional<QDateTime> when = DepreciationPostedAt(state.books(), assets, year)) {
        Tell(state, AlreadyPostedText(PostingRecord::Kind::Depreciation, year, *when), title,
             MessageIcon::Warning);
        return AssetPosting::Refused;
    }
    const std::optional<Schedule> schedule = ScheduleFor(state, assets, year, title);
    if (!schedule) return AssetPosting::Refused;
    const QStringList rows = JournalRows(ProposeDepreciation(*schedule), state.books().chart);
    if (rows.isEmpty()) {
        Tell(state, QStringLiteral("%1年分に記帳する減価償却費はありません").arg(year), title,
             MessageIcon::Information);
        return AssetPosting::NothingToPost;
    }
    // Depreciation of the year entered by hand is not the register's to know: the
    // preview says it is there, and the user decides.
    const QString caution =
        HasDepreciationRows(state.books(), schedule->period.last)
            ? QStringLiteral(
                  "注意: "
                  "期末の日付の減価償却費の仕訳がすでにあります（台帳からの記帳ではありません）")
            : QString();
    return PostRows(state, assets, registerPath, rows, PostingRecord::Kind::Depreciation, year, 0,
                    title, caution);
}

AssetPosting PostAssetDisposal(AppState& state, AssetRegister& assets, const QString& registerPath,
                               int year, int assetId, int proceedsSlot) {
    const QString& title = kDisposalPostingTitle;
    if (const std::optional<QDateTime> when =
            DisposalPostedAt(state.books(), assets, year, assetId)) {
        Tell(state, AlreadyPostedText(PostingRecord::Kind::Disposal, year, *when), title,
             MessageIcon::Warning);
        return AssetPosting::Refused;
    }
    const std::optional<Schedule> schedule = ScheduleFor(state, assets, year, title);
    if (!schedule) return AssetPosting::Refused;
    const QStringList rows =
        JournalRows(ProposeDisposal(*schedule, assetId, proceedsSlot), state.books().chart);
    if (rows.isEmpty()) {
        Tell(state, QStringLiteral("%1年分に除却・売却として記帳するものはありません").arg(year),
             title, MessageIcon::Information);
        return AssetPosting::NothingToPost;
    }
    return PostRows(state, assets, registerPath, rows, PostingRecord::Kind::Disposal, year, assetId,
                    title);
}

}  // namespace tovmira
