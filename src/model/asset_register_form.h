#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "assets/asset.h"
#include "assets/schedule.h"
#include "model/asset_posting.h"
#include "platform/dialogs.h"

namespace tovmira {

class AppState;

// The asset register window of the open books as a model: the register read from
// its file, its edits (each written at once through the checked writer; a write
// that fails is told in words and changes nothing), the import of a spreadsheet's
// CSV, and the postings of the year's depreciation and of a disposal.
class AssetRegisterForm {
public:
    static inline const QString kCaption = QStringLiteral("固定資産台帳 -ミルダ");
    static inline const QString kTitle = QStringLiteral("固定資産台帳");

    // The register of the open books. Lines of its file that could not be read are
    // told once, here.
    explicit AssetRegisterForm(AppState& state);

    const assets::AssetRegister& assets() const { return assets_; }
    const QString& path() const { return path_; }
    // The fiscal year the register and its schedule are for.
    int year() const;
    BusinessType type() const;
    const AccountChart& chart() const;
    const QString& fileName() const;

    // The list's columns and the texts of one asset in them.
    static QStringList ListHeader();
    QStringList ListRow(qsizetype index) const;

    // Each edit is checked, then written; false (after telling why) when it was not
    // taken or could not be written.
    bool Add(assets::Asset asset);
    bool Replace(qsizetype index, assets::Asset asset);
    // Asks first.
    bool Remove(qsizetype index);
    bool SetHeading(int year, int firstMonth, bool blueReturn);
    // Sets an asset's sale or scrapping, writes the register, then posts it.
    bool Dispose(qsizetype index, const assets::Disposal& disposal, int proceedsSlot);

    // Adds the acceptable lines of a spreadsheet's CSV as new assets and writes
    // the register; the refused lines are told with their numbers and reasons.
    // Returns how many were added.
    qsizetype Import(const QByteArray& bytes);
    // The same from a file; a file that cannot be read is told.
    qsizetype ImportFile(const QString& path);

    AssetPosting PostDepreciation();

    // The year's schedule of the register.
    assets::Schedule YearSchedule() const;

    // Opens the schedule window (given by whoever opens this one).
    std::function<void()> showSchedule;
    void PressSchedule() {
        if (showSchedule) showSchedule();
    }

private:
    bool Write(assets::AssetRegister changed);
    bool Check(const assets::Asset& asset);
    void Tell(const QString& text, MessageIcon icon);

    AppState& state_;
    QString path_;
    assets::AssetRegister assets_;
    // The register on disk could not be read at all: before it is replaced (set
    // aside), the user is asked.
    bool unreadable_ = false;
};

}  // namespace tovmira
