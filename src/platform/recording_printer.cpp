#include "platform/recording_printer.h"

namespace tovmira {

using Kind = PrinterOperation::Kind;

namespace {

PrinterOperation Operation(Kind kind) {
    PrinterOperation op;
    op.kind = kind;
    return op;
}

}  // namespace

bool RecordingPrinter::MakeCurrent(const QString& name) {
    if (!printers.contains(name)) return false;
    current = name;
    return true;
}

bool RecordingPrinter::Record(PrinterOperation operation) {
    if (fails && fails(operation)) return false;
    operations.push_back(std::move(operation));
    return true;
}

void RecordingPrinter::SetDocumentName(const QString& name) {
    PrinterOperation op = Operation(Kind::SetDocumentName);
    op.text = name;
    operations.push_back(std::move(op));
}

bool RecordingPrinter::SetPaperA4() {
    return Record(Operation(Kind::SetPaperA4));
}

bool RecordingPrinter::SetFont(const QString& family, double points) {
    PrinterOperation op = Operation(Kind::SetFont);
    op.text = family;
    op.a = points;
    return Record(std::move(op));
}

bool RecordingPrinter::SetFontSize(double points) {
    PrinterOperation op = Operation(Kind::SetFontSize);
    op.a = points;
    return Record(std::move(op));
}

bool RecordingPrinter::PrintText(const QString& text, bool endLine) {
    PrinterOperation op = Operation(Kind::PrintText);
    op.text = text;
    op.endLine = endLine;
    op.positioned = positioned_;
    op.a = x_;
    op.b = y_;
    if (!Record(std::move(op))) return false;
    positioned_ = false;
    return true;
}

bool RecordingPrinter::MoveTo(double x, double y) {
    PrinterOperation op = Operation(Kind::MoveTo);
    op.a = x;
    op.b = y;
    if (!Record(std::move(op))) return false;
    positioned_ = true;
    x_ = x;
    y_ = y;
    return true;
}

bool RecordingPrinter::DrawLine(double x1, double y1, double x2, double y2) {
    PrinterOperation op = Operation(Kind::DrawLine);
    op.a = x1;
    op.b = y1;
    op.c = x2;
    op.d = y2;
    return Record(std::move(op));
}

bool RecordingPrinter::SetPaperA4Landscape() {
    return Record(Operation(Kind::SetPaperA4Landscape));
}

bool RecordingPrinter::DrawPicture(const Drawing& picture, double x, double y) {
    PrinterOperation op = Operation(Kind::DrawPicture);
    op.text = picture.Texts().join(u'\n');
    op.a = x;
    op.b = y;
    if (!Record(std::move(op))) return false;
    pictures.push_back(picture);
    return true;
}

bool RecordingPrinter::NewPage() {
    return Record(Operation(Kind::NewPage));
}

bool RecordingPrinter::EndDocument() {
    // A job that fails to end wrote nothing.
    writtenFile_.clear();
    if (!Record(Operation(Kind::EndDocument))) return false;
    ++documentsEnded;
    writtenFile_ = writesFile;
    return true;
}

void RecordingPrinter::AbortDocument() {
    operations.push_back(Operation(Kind::AbortDocument));
    ++documentsAborted;
    writtenFile_.clear();
}

QList<QStringList> RecordingPrinter::PageLines() const {
    QList<QStringList> pages;
    QStringList page;
    QString open;
    bool lineOpen = false;
    bool pageHasOutput = false;
    const auto closeLine = [&] {
        if (lineOpen) page.append(open);
        open.clear();
        lineOpen = false;
    };
    const auto closePage = [&] {
        closeLine();
        if (pageHasOutput) pages.append(page);
        page.clear();
        pageHasOutput = false;
    };
    for (const PrinterOperation& op : operations) {
        switch (op.kind) {
            case Kind::PrintText:
                open += op.text;
                lineOpen = true;
                pageHasOutput = true;
                if (op.endLine) closeLine();
                break;
            case Kind::DrawPicture:
                pageHasOutput = true;
                break;
            case Kind::NewPage:
                // A page that received nothing is still a sheet of paper.
                pageHasOutput = true;
                closePage();
                break;
            case Kind::EndDocument:
            case Kind::AbortDocument:
                closePage();
                break;
            default:
                break;
        }
    }
    closePage();
    return pages;
}

std::vector<PrinterOperation> RecordingPrinter::PlacedTexts() const {
    std::vector<PrinterOperation> texts;
    for (const PrinterOperation& op : operations)
        if (op.kind == Kind::PrintText && op.positioned) texts.push_back(op);
    return texts;
}

std::vector<PrinterOperation> RecordingPrinter::DrawnLines() const {
    std::vector<PrinterOperation> lines;
    for (const PrinterOperation& op : operations)
        if (op.kind == Kind::DrawLine) lines.push_back(op);
    return lines;
}

void RecordingPrinter::Clear() {
    operations.clear();
    pictures.clear();
    propertiesShown.clear();
    documentsEnded = 0;
    documentsAborted = 0;
    positioned_ = false;
}

}  // namespace tovmira
