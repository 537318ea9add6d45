#pragma once

#include <QString>
#include <algorithm>
#include <functional>

#include "output/tax_figures.h"

namespace tovmira {

class Dialogs;
class DocumentOpener;
class Printer;

// The consumption-tax window as a model: the twelve captions and figures in the
// window's order, and its print button, which prints them on the current printer.
class TaxSummaryForm {
public:
    static inline const QString kCaption = QStringLiteral("消費税 -ミルダ");
    static inline const QString kPrintButton = QStringLiteral("印　刷");
    static inline const QString kReturnButton = QStringLiteral("申告の計算");

    // A printout that goes to a file is opened with the opener, when there is one.
    TaxSummaryForm(TaxFigures figures, QString fileName, Printer& printer, Dialogs& dialogs,
                   DocumentOpener* opener = nullptr);

    const TaxFigures& figures() const { return figures_; }
    // The figures after the twelve are shown and printed only when asked for
    // (books that carry their codes, see ShownTaxFigureCount); the count is kept
    // within twelve and all.
    void setShownCount(int count) {
        shownCount_ =
            count < kTaxFigureCount ? kTaxFigureCount : std::min(count, kAllTaxFigureCount);
    }
    int ShownCount() const { return shownCount_; }
    // The 15-character caption and the figure text of a position below ShownCount().
    QString Caption(int position) const { return figures_[position].Caption(); }
    QString FigureText(int position) const { return figures_[position].TotalText(); }

    // Prints the figures; a failing printer is reported and the job discarded.
    // False when it failed.
    bool PressPrint();

    // The button that opens the return worksheet, offered when an action is set.
    void setReturnAction(std::function<void()> action) { returnAction_ = std::move(action); }
    bool OffersReturn() const { return static_cast<bool>(returnAction_); }
    void PressReturn() {
        if (returnAction_) returnAction_();
    }

private:
    TaxFigures figures_;
    int shownCount_ = kTaxFigureCount;
    std::function<void()> returnAction_;
    QString fileName_;
    Printer& printer_;
    Dialogs& dialogs_;
    DocumentOpener* opener_;
};

}  // namespace tovmira
