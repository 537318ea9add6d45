#include "storage/accounting_file_writer.h"

#include "platform/line_encoder.h"
#include "storage/file_markers.h"

namespace tovmira {

namespace {

void EncodeBooks(const Books& books, LineEncoder& out) {
    out.Line(VersionLine(books.businessType));
    for (const AccountSlot& slot : books.chart.accounts) {
        out.Line(slot.name);
        out.Line(slot.opening);
    }
    for (const QString& row : books.journal.Rows()) out.Line(row);
    out.Line(books.taxCategoriesOn ? kEndMarkerTaxOn : kEndMarkerTaxOff);
    out.Line(kTemplatesBeginLine);
    const qsizetype templates = books.templateNames.size();
    for (qsizetype i = 0; i < templates; ++i) {
        const QString text = i < books.templateTexts.size() ? books.templateTexts[i] : QString();
        out.Line(books.templateNames[i] + u'/' + text);
    }
    out.Line(kTemplatesEnd);
    out.Line(books.nextYearFileName);
    for (int i = 0; i < 3; ++i) out.Line(QString());
}

}  // namespace

QByteArray AccountingFileBytes(const Books& books, qsizetype* replacedCharacters) {
    QByteArray bytes;
    LineEncoder encoder([&bytes](const QByteArray& piece) {
        bytes.append(piece);
        return true;
    });
    EncodeBooks(books, encoder);
    encoder.Flush();
    if (replacedCharacters) *replacedCharacters = encoder.Replaced();
    return bytes;
}

WriteResult WriteAccountingFile(const QString& path, const Books& books) {
    return WriteLinesFile(path, [&books](LineEncoder& out) { EncodeBooks(books, out); });
}

WriteResult WriteAccountingFile(const QString& path, const Books& books,
                                const QStringList& trailingLines) {
    return WriteLinesFile(path, [&books, &trailingLines](LineEncoder& out) {
        EncodeBooks(books, out);
        for (const QString& line : trailingLines) out.Line(line);
    });
}

}  // namespace tovmira
