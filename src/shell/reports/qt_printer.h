#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/file_replacement.h"
#include "platform/printer.h"
#include "storage/pdf_folder.h"

class QPainter;
class QPdfWriter;
class QPrinter;

namespace tovmira {

// The printer facility on Qt: the installed printers as the platform (CUPS) lists
// them, and a destination that writes a PDF file, for users without a printer and
// for books archived as PDF. The current printer at start is the system's default,
// or the PDF destination when no printer is installed.
class QtPrinter : public Printer {
public:
    static inline const QString kPdfDestination = QStringLiteral("PDF ファイル");
    // Where a PDF goes: gets a suggested path, returns the chosen one; an empty
    // path drops the job without an error.
    using PdfPathChooser = std::function<QString(const QString& suggested)>;

    // The suggested path is in the folder of the last PDF, else the documents
    // folder, named after the document. Without a chooser a PDF goes there.
    explicit QtPrinter(PdfPathChooser choosePdfPath = {}, PdfFolder pdfFolder = PdfFolder());
    ~QtPrinter() override;

    QStringList PrinterNames() override;
    QString CurrentPrinterName() override;
    bool MakeCurrent(const QString& name) override;
    // The page setup dialog of that printer; its settings stay for the run.
    void ShowProperties(const QString& name) override;

    void SetDocumentName(const QString& name) override { documentName_ = name; }
    bool SetPaperA4() override;
    double PrintableWidth() override;
    bool SetFont(const QString& family, double points) override;
    bool SetFontSize(double points) override;
    bool PrintText(const QString& text, bool endLine) override;
    bool MoveTo(double x, double y) override;
    bool DrawLine(double x1, double y1, double x2, double y2) override;
    bool SetPaperA4Landscape() override;
    double PrintableHeight() override;
    bool DrawPicture(const Drawing& picture, double x, double y) override;
    bool NewPage() override;
    bool EndDocument() override;
    void AbortDocument() override;
    QString FailureReason() const override { return failureReason_; }
    // The PDF file the last job wrote.
    QString TakeWrittenFile() override { return std::exchange(writtenFile_, QString()); }
    QString WrittenFile() const override { return writtenFile_; }

private:
    QPrinter& Device(const QString& name);
    // Starts the job at its first output; false when the printer cannot start it.
    bool Begin();
    bool Active() const { return painter_ != nullptr; }
    double DotsPerMm() const;

    PdfPathChooser choosePdfPath_;
    PdfFolder pdfFolder_;
    QString current_;
    std::map<QString, std::unique_ptr<QPrinter>> devices_;
    QString documentName_;
    QFont font_;
    std::unique_ptr<QPainter> painter_;
    // A PDF goes to a file that takes its target's place only when the job ended
    // well and every byte of it reached the disk.
    std::unique_ptr<FileReplacement> pdfFile_;
    std::unique_ptr<QPdfWriter> pdfWriter_;
    QString pdfTarget_;
    QString failureReason_;
    QString writtenFile_;
    bool dropping_ = false;  // the user chose no PDF file: output goes nowhere
    double x_ = 0, y_ = 0;   // device units from the printable area's corner
};

}  // namespace tovmira
