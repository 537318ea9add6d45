#pragma once

#include <QString>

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

    // A printout that goes to a file is opened with the opener, when there is one.
    TaxSummaryForm(TaxFigures figures, QString fileName, Printer& printer, Dialogs& dialogs,
                   DocumentOpener* opener = nullptr);

    const TaxFigures& figures() const { return figures_; }
    // The 15-character caption and the figure text of position 0-11.
    QString Caption(int position) const { return figures_[position].Caption(); }
    QString FigureText(int position) const { return figures_[position].TotalText(); }

    // Prints the figures; a failing printer is reported and the job discarded.
    // False when it failed.
    bool PressPrint();

private:
    TaxFigures figures_;
    QString fileName_;
    Printer& printer_;
    Dialogs& dialogs_;
    DocumentOpener* opener_;
};

}  // namespace tovmira
