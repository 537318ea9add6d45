#pragma once

#include <QString>
#include <QStringList>

#include "platform/drawing.h"

namespace tovmira {

// The application-wide current printer through which every printout goes.
//
// Positions and widths are millimetres from the top left corner of the printable
// area. Text never wraps; what extends beyond the printable area is lost. A TAB in
// printed text advances to the next tab stop; the stops lie every 8 half-width cells
// of the current font from the left edge. A job starts with the first output after
// the previous end (or abort) of a document.
//
// Every operation on the document returns false when the printer failed; the job
// is then unusable and the caller aborts it.
class Printer {
public:
    virtual ~Printer() = default;

    // --- the printers -------------------------------------------------------------
    // The device names of the installed printers, in the platform's order.
    virtual QStringList PrinterNames() = 0;
    virtual QString CurrentPrinterName() = 0;
    // Makes the installed printer with exactly this name current; false when there
    // is none.
    virtual bool MakeCurrent(const QString& name) = 0;
    // The printer's own settings, modal; returns when the user closed them.
    virtual void ShowProperties(const QString& name) = 0;

    // --- the document -------------------------------------------------------------
    // The name of the job (the spooler's list, the suggested name of a file).
    virtual void SetDocumentName(const QString& name) = 0;
    virtual bool SetPaperA4() = 0;
    virtual double PrintableWidth() = 0;
    virtual bool SetFont(const QString& family, double points) = 0;
    virtual bool SetFontSize(double points) = 0;
    // Prints at the current position. With endLine the position moves to the left
    // edge one line height lower; otherwise it moves behind the text.
    virtual bool PrintText(const QString& text, bool endLine) = 0;
    // The top left corner of the next text.
    virtual bool MoveTo(double x, double y) = 0;
    // A thin black line.
    virtual bool DrawLine(double x1, double y1, double x2, double y2) = 0;
    // A4 with its long side across, for wide tables; SetPaperA4 sets it upright
    // again. Like the paper, the orientation of a job is fixed when it starts.
    virtual bool SetPaperA4Landscape() = 0;
    // The printable height, in the measuring unit.
    virtual double PrintableHeight() = 0;
    // A picture with its top left corner at x, y, at its own size.
    virtual bool DrawPicture(const Drawing& picture, double x, double y) = 0;
    virtual bool NewPage() = 0;
    // Ends the last page and hands the job over to the printer.
    virtual bool EndDocument() = 0;
    // Discards the job after a failure: nothing of it reaches paper or file.
    virtual void AbortDocument() = 0;
    // Why the last job failed, in words, when the printer knows more than that it
    // failed (a file that could not be written); empty otherwise.
    virtual QString FailureReason() const { return {}; }
    // The file the last job wrote, for a printer that writes files, taken once:
    // empty for paper, for a job that wrote nothing and after it was taken.
    virtual QString TakeWrittenFile() { return {}; }
    // The same file without taking it: what the last ended job wrote, for telling
    // the user where it went.
    virtual QString WrittenFile() const { return {}; }
};

}  // namespace tovmira
