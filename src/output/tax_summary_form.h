#pragma once

#include <QString>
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
    // The four figures of the transitional deduction are shown and printed after
    // the twelve only when asked for (books that carry their codes).
    void setTransitionalShown(bool shown) { transitionalShown_ = shown; }
    int ShownCount() const { return transitionalShown_ ? kAllTaxFigureCount : kTaxFigureCount; }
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
    bool transitionalShown_ = false;
    std::function<void()> returnAction_;
    QString fileName_;
    Printer& printer_;
    Dialogs& dialogs_;
    DocumentOpener* opener_;
};

}  // namespace tovmira
