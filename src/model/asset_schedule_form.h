#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "assets/schedule.h"

namespace tovmira {

// The schedule window as a model: the year's depreciation of the register in the
// columns of page 3 of the blue return's statement (減価償却費の計算) for an
// individual, or of a 減価償却資産の明細 for a corporation, with a total line, and
// its print and CSV buttons (what they do is given by whoever opens the window).
class AssetScheduleForm {
public:
    static inline const QString kCaption = QStringLiteral("減価償却明細 -ミルダ");
    static inline const QString kPrintButton = QStringLiteral("印　刷");
    static inline const QString kCsvButton = QStringLiteral("CSV出力");

    AssetScheduleForm(assets::Schedule schedule, QString fileName);

    const assets::Schedule& schedule() const { return schedule_; }
    const QString& fileName() const { return fileName_; }
    // The title over the table: the form's name, the file and the period.
    QString Title() const;
    QStringList Header() const;
    // One line per asset, then the total line (計) of the amount columns.
    const QList<QStringList>& Lines() const { return lines_; }
    // Whether a column holds amounts (set right-aligned).
    bool IsAmountColumn(qsizetype column) const;
    // Whether the total line adds a column up.
    bool IsTotalled(qsizetype column) const;
    // What the law says about the register's choices; empty when nothing.
    QString Note() const { return schedule_.warnings.join(QStringLiteral("\n")); }

    std::function<void()> print;
    std::function<void()> exportCsv;
    void PressPrint() {
        if (print) print();
    }
    void PressCsv() {
        if (exportCsv) exportCsv();
    }

private:
    assets::Schedule schedule_;
    QString fileName_;
    QList<QStringList> lines_;
};

// The names of the schedule's outputs: its title and the name of its files.
inline const QString kAssetScheduleTitle = QStringLiteral("【　減　価　償　却　明　細　】");
inline const QString kAssetScheduleName = QStringLiteral("減価償却明細");

}  // namespace tovmira
