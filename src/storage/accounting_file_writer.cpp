#include "storage/accounting_file_writer.h"

#include <QSaveFile>

#include "platform/cp932.h"
#include "platform/line_encoder.h"
#include "platform/text.h"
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

QString SafeFileName(const QString& name) {
    static const QString kUnsafe = QStringLiteral("\\/:,;*?<>|\"");
    QString safe = name;
    for (QChar c : name) {
        if (kUnsafe.contains(c)) {
            safe = ToWide(name);
            break;
        }
    }
    safe.replace(u'\\', u'￥');
    return safe;
}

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString(), 0};
    LineEncoder encoder(
        [&file](const QByteArray& piece) { return file.write(piece) == piece.size(); });
    EncodeBooks(books, encoder);
    if (!encoder.Flush()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error, encoder.Replaced()};
    }
    if (!file.commit()) return {false, file.errorString(), encoder.Replaced()};
    return {true, {}, encoder.Replaced()};
}

WriteResult WriteCp932LinesFile(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    qsizetype replaced = 0;
    for (const QString& line : lines) {
        replaced += EncodeCp932(line, bytes);
        bytes.append("\r\n", 2);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {false, file.errorString(), replaced};
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error, replaced};
    }
    if (!file.commit()) return {false, file.errorString(), replaced};
    return {true, {}, replaced};
}

}  // namespace tovmira
