#include "shell/reports/qt_printer.h"

#include <QDir>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

#include "platform/text.h"
#include "shell/reports/drawing_painter.h"
#include "shell/reports/fixed_pitch_font.h"

namespace tovmira {

namespace {

// The PDF destination's printable area: about what office printers leave free
// on A4, so a PDF looks like the paper.
const QMarginsF kPdfMargins(3.4, 5.0, 3.4, 5.0);
constexpr double kLineWidthMm = 0.1;

bool IsPrintFace(const QString& family) {
    return family == QStringLiteral("ＭＳ ゴシック") || family == QStringLiteral("MS Gothic");
}

// The pointer is busy while a job is made: a long journal takes seconds. Only a
// program with a user interface has a pointer.
void ShowBusy(bool busy) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace

QtPrinter::QtPrinter(PdfPathChooser choosePdfPath, PdfFolder pdfFolder)
    : choosePdfPath_(std::move(choosePdfPath)), pdfFolder_(std::move(pdfFolder)) {}

QtPrinter::~QtPrinter() {
    if (Active()) AbortDocument();
}

QStringList QtPrinter::PrinterNames() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.append(kPdfDestination);
    return names;
}

bool QtPrinter::MakeCurrent(const QString& name) {
    if (name != kPdfDestination && !QPrinterInfo::availablePrinterNames().contains(name))
        return false;
    current_ = name;
    return true;
}

QPrinter& QtPrinter::Device(const QString& name) {
    std::unique_ptr<QPrinter>& device = devices_[name];
    if (!device) {
        device = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (name == kPdfDestination) {
            device->setOutputFormat(QPrinter::PdfFormat);
            device->setPageSize(QPageSize(QPageSize::A4));
            device->setPageMargins(kPdfMargins, QPageLayout::Millimeter);
        } else {
            device->setPrinterName(name);
        }
    }
    return *device;
}

void QtPrinter::ShowProperties(const QString& name) {
    QPageSetupDialog dialog(&Device(name));
    dialog.exec();
}

QString QtPrinter::CurrentPrinterName() {
    if (current_.isEmpty()) {
        // Until a printer is chosen the system's default one is current.
        current_ = QPrinterInfo::defaultPrinterName();
        if (current_.isEmpty()) {
            const QStringList installed = QPrinterInfo::availablePrinterNames();
            current_ = installed.isEmpty() ? kPdfDestination : installed.first();
        }
    }
    return current_;
}

bool QtPrinter::SetPaperA4() {
    // The paper of a job is fixed when it starts.
    if (Active()) return true;
    // A printer whose driver offers no A4 still prints, on the paper it has.
    QPrinter& device = Device(CurrentPrinterName());
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    return true;
}

bool QtPrinter::SetPaperA4Landscape() {
    if (Active()) return true;
    QPrinter& device = Device(CurrentPrinterName());
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Landscape);
    return true;
}

double QtPrinter::PrintableHeight() {
    return Device(CurrentPrinterName()).pageRect(QPrinter::Millimeter).height();
}

bool QtPrinter::DrawPicture(const Drawing& picture, double x, double y) {
    if (!Begin()) return false;
    if (dropping_) return true;
    const double k = DotsPerMm();
    PaintDrawing(*painter_, picture, QPointF(x * k, y * k), k);
    // The picture leaves the pen and font of the text as they were.
    return true;
}

double QtPrinter::PrintableWidth() {
    return Device(CurrentPrinterName()).pageRect(QPrinter::Millimeter).width();
}

double QtPrinter::DotsPerMm() const {
    return painter_ ? painter_->device()->logicalDpiX() / 25.4 : 1.0;
}

bool QtPrinter::SetFont(const QString& family, double points) {
    if (IsPrintFace(family)) {
        font_ = FixedPitchJapaneseFont(points);
    } else {
        font_ = QFont(family);
        font_.setPointSizeF(points);
    }
    if (Active()) painter_->setFont(font_);
    return true;
}

bool QtPrinter::SetFontSize(double points) {
    font_.setPointSizeF(points);
    if (Active()) painter_->setFont(font_);
    return true;
}

namespace {

// Why a PDF file could not be written, naming the file.
QString PdfFailure(const QString& path, const QString& reason) {
    return QDir::toNativeSeparators(path) + QStringLiteral(" を書き出せませんでした\r\n") + reason;
}

}  // namespace

bool QtPrinter::Begin() {
    if (Active() || dropping_) return true;
    failureReason_.clear();
    writtenFile_.clear();
    QPrinter& device = Device(CurrentPrinterName());
    QPagedPaintDevice* target = &device;
    if (current_ == kPdfDestination) {
        const QString suggested = pdfFolder_.SuggestedPath(
            documentName_.isEmpty() ? QStringLiteral("tovmira") : documentName_);
        pdfTarget_ = choosePdfPath_ ? choosePdfPath_(suggested) : suggested;
        if (pdfTarget_.isEmpty()) {
            dropping_ = true;
            return true;
        }
        pdfFile_ = std::make_unique<FileReplacement>(pdfTarget_);
        if (!pdfFile_->Open()) {
            failureReason_ = PdfFailure(pdfTarget_, pdfFile_->Error());
            pdfFile_.reset();
            return false;
        }
        // The PDF destination's device keeps the page settings; a writer of its
        // own streams the pages into the file, whose every write is checked.
        pdfWriter_ = std::make_unique<QPdfWriter>(&pdfFile_->Device());
        pdfWriter_->setResolution(device.resolution());
        pdfWriter_->setPageLayout(device.pageLayout());
        pdfWriter_->setTitle(documentName_);
        pdfWriter_->setCreator(QCoreApplication::applicationName());
        target = pdfWriter_.get();
    } else {
        device.setDocName(documentName_);
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(target)) {
        painter_.reset();
        pdfWriter_.reset();
        pdfFile_.reset();
        return false;
    }
    painter_->setFont(font_);
    painter_->setPen(QPen(Qt::black, kLineWidthMm * DotsPerMm()));
    x_ = y_ = 0;
    ShowBusy(true);
    return true;
}

bool QtPrinter::PrintText(const QString& text, bool endLine) {
    if (!Begin()) return false;
    if (dropping_) return true;
    const QFontMetricsF metrics(painter_->font(), painter_->device());
    // Columns rest on cells, not on what the face measures: a half-width cell is
    // the advance of a digit.
    const double cell = metrics.horizontalAdvance(QLatin1Char('0'));
    const double tabStop = 8 * cell;
    const double baseline = y_ + metrics.ascent();
    qsizetype from = 0;
    while (true) {
        const qsizetype tab = text.indexOf(u'\t', from);
        const QStringView run = QStringView(text).mid(from, tab < 0 ? -1 : tab - from);
        if (!run.isEmpty()) {
            painter_->drawText(QPointF(x_, baseline), run.toString());
            x_ += TextCells(run) * cell;
        }
        if (tab < 0) break;
        x_ = (std::floor(x_ / tabStop + 1e-9) + 1) * tabStop;
        from = tab + 1;
    }
    if (endLine) {
        x_ = 0;
        y_ += metrics.lineSpacing();
    }
    return true;
}

bool QtPrinter::MoveTo(double x, double y) {
    if (!Begin()) return false;
    x_ = x * DotsPerMm();
    y_ = y * DotsPerMm();
    return true;
}

bool QtPrinter::DrawLine(double x1, double y1, double x2, double y2) {
    if (!Begin()) return false;
    if (dropping_) return true;
    const double k = DotsPerMm();
    painter_->drawLine(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k));
    return true;
}

bool QtPrinter::NewPage() {
    if (!Begin()) return false;
    if (dropping_) return true;
    x_ = y_ = 0;
    return static_cast<QPagedPaintDevice*>(painter_->device())->newPage();
}

bool QtPrinter::EndDocument() {
    if (dropping_) {
        dropping_ = false;
        return true;
    }
    // A job that printed nothing sends nothing.
    if (!Active()) return true;
    bool ok = painter_->end();
    painter_.reset();
    ShowBusy(false);
    if (pdfFile_) {
        pdfWriter_.reset();
        // Only a finished file takes the target's place.
        if (ok && !pdfFile_->Commit()) {
            ok = false;
            failureReason_ = PdfFailure(pdfTarget_, pdfFile_->Error());
        }
        pdfFile_.reset();
        if (ok) {
            writtenFile_ = pdfTarget_;
            // The next PDF is proposed where this one went.
            pdfFolder_.Remember(pdfTarget_);
        }
    }
    return ok;
}

void QtPrinter::AbortDocument() {
    dropping_ = false;
    if (!Active()) return;
    if (!pdfWriter_) static_cast<QPrinter*>(painter_->device())->abort();
    painter_->end();
    painter_.reset();
    ShowBusy(false);
    pdfWriter_.reset();
    pdfFile_.reset();  // drops what was written so far
}

}  // namespace tovmira
