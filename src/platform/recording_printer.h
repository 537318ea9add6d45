#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "platform/printer.h"

namespace tovmira {

// One operation on a printer, as a recording printer keeps it.
struct PrinterOperation {
    enum class Kind {
        SetDocumentName,
        SetPaperA4,
        SetPaperA4Landscape,
        SetFont,
        SetFontSize,
        PrintText,
        MoveTo,
        DrawLine,
        DrawPicture,
        NewPage,
        EndDocument,
        AbortDocument,
    };
    Kind kind = Kind::PrintText;
    QString text;  // document name, font family or printed text
    bool endLine = false;
    // Font size; MoveTo x, y; DrawLine x1, y1, x2, y2. A text printed right after a
    // MoveTo carries that position in x, y (a, b) and positioned = true.
    double a = 0, b = 0, c = 0, d = 0;
    bool positioned = false;
};

// A printer that prints nothing and keeps every operation, for tests. Its printers,
// current printer and printable width are plain members; `fails` makes chosen
// document operations fail.
class RecordingPrinter : public Printer {
public:
    QStringList printers;
    QString current;
    double printableWidth = 203.2;
    double printableHeight = 287.0;
    // Called before each document operation; true makes it fail (it is then not
    // recorded).
    std::function<bool(const PrinterOperation&)> fails;
    // Set, the printer writes files: every document it ends is this file, which
    // TakeWrittenFile then hands out once.
    QString writesFile;

    std::vector<PrinterOperation> operations;
    // The pictures drawn, in order; their DrawPicture operations hold their texts
    // one a line and where they were placed.
    std::vector<Drawing> pictures;
    QStringList propertiesShown;
    int documentsEnded = 0;
    int documentsAborted = 0;

    QStringList PrinterNames() override { return printers; }
    QString CurrentPrinterName() override { return current; }
    bool MakeCurrent(const QString& name) override;
    void ShowProperties(const QString& name) override { propertiesShown.append(name); }

    void SetDocumentName(const QString& name) override;
    bool SetPaperA4() override;
    double PrintableWidth() override { return printableWidth; }
    bool SetFont(const QString& family, double points) override;
    bool SetFontSize(double points) override;
    bool PrintText(const QString& text, bool endLine) override;
    bool MoveTo(double x, double y) override;
    bool DrawLine(double x1, double y1, double x2, double y2) override;
    bool SetPaperA4Landscape() override;
    double PrintableHeight() override { return printableHeight; }
    bool DrawPicture(const Drawing& picture, double x, double y) override;
    bool NewPage() override;
    bool EndDocument() override;
    void AbortDocument() override;
    QString TakeWrittenFile() override { return std::exchange(writtenFile_, QString()); }
    QString WrittenFile() const override { return writtenFile_; }

    // --- views for assertions ------------------------------------------------------
    // The text lines of every page since the first operation: texts printed without
    // ending the line join the next one; a page or document end closes an open line.
    QList<QStringList> PageLines() const;
    // The texts printed at a position, and the lines drawn.
    std::vector<PrinterOperation> PlacedTexts() const;
    std::vector<PrinterOperation> DrawnLines() const;
    void Clear();

private:
    QString writtenFile_;
    bool Record(PrinterOperation operation);
    bool positioned_ = false;
    double x_ = 0, y_ = 0;
};

}  // namespace tovmira
