#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "assets/asset.h"
#include "books/books.h"

namespace tovmira {

class AppState;

// The fiscal year the register of the open books is for: its own year, else the
// year of the journal's first dated row, else the year of today.
int RegisterYearOf(const assets::AssetRegister& assets, const Books& books, const QDate& today);

// When the year's depreciation or an asset's disposal was posted and its rows are
// still in the journal; none when it was not posted, or its rows have gone since
// (undone, or deleted by hand): the register remembers the posting, the journal
// says whether it still stands, so that an undo makes the posting possible again
// and a redo makes it refused again without the register following the undo list.
std::optional<QDateTime> DepreciationPostedAt(const Books& books,
                                              const assets::AssetRegister& assets, int year);
std::optional<QDateTime> DisposalPostedAt(const Books& books, const assets::AssetRegister& assets,
                                          int year, int assetId);

enum class AssetPosting { Posted, Refused, Cancelled, NothingToPost };

// Posts the year's depreciation of the register (the register as at the start of
// `year`) into the open books as one undo step recorded as posting: the rows are
// shown first and go in only when the user agrees. A second posting of the same
// year whose rows still stand is refused with the time of the first. The register
// records the posting and is written to registerPath before the rows go in; when
// it cannot be written, nothing is posted and the reason is told.
AssetPosting PostYearDepreciation(AppState& state, assets::AssetRegister& assets,
                                  const QString& registerPath, int year);

// The same for the removal of a disposed asset and its gain or loss, the proceeds
// received into proceedsSlot.
AssetPosting PostAssetDisposal(AppState& state, assets::AssetRegister& assets,
                               const QString& registerPath, int year, int assetId,
                               int proceedsSlot);

// The titles of the posting's boxes.
inline const QString kDepreciationPostingTitle = QStringLiteral("減価償却費の記帳");
inline const QString kDisposalPostingTitle = QStringLiteral("除却・売却の記帳");

}  // namespace tovmira
