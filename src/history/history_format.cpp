#include "history/history_format.h"

#include <QStringDecoder>

namespace tovmira {

namespace {

const QString kSavedKey = QStringLiteral("保存 ");
const QString kChangeKey = QStringLiteral("変更 ");
const QString kOldKey = QStringLiteral("旧 ");
const QString kNewKey = QStringLiteral("新 ");
constexpr QChar kArrow = QChar(0x2192);  // →

QString FormatTime(const QDateTime& time) {
    return time.toString(Qt::ISODate);
}

QDateTime ParseTime(QStringView text) {
    // Only the form the writer uses: 2024-06-15T10:11:40.
    if (text.size() != 19) return {};
    return QDateTime::fromString(text.toString(), Qt::ISODate);
}

void AppendEscaped(QString& out, const QString& text) {
    for (const QChar c : text) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else
            out += c;
    }
}

std::optional<QString> Unescaped(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i >= text.size()) return std::nullopt;
        if (text[i] == u'\\')
            out += u'\\';
        else if (text[i] == u'r')
            out += u'\r';
        else if (text[i] == u'n')
            out += u'\n';
        else
            return std::nullopt;
    }
    return out;
}

QString PlaceText(const ChangeRecord& record) {
    QString text = QString::number(record.place);
    if (record.to > 0) text += kArrow + QString::number(record.to);
    return text;
}

std::optional<qsizetype> ParseNumber(QStringView text) {
    if (text.isEmpty() || text.size() > 12) return std::nullopt;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    return text.toLongLong();
}

// "変更" line after its key: time, label, place.
bool ParseChange(QStringView text, ChangeRecord& record) {
    const QList<QStringView> parts = text.split(u' ');
    if (parts.size() != 3) return false;
    record.changed = ParseTime(parts[0]);
    if (!record.changed.isValid()) return false;
    QStringView label = parts[1];
    record.cause = ChangeCause::Action;
    if (label.endsWith(u'）')) {
        const qsizetype open = label.indexOf(u'（');
        if (open <= 0) return false;
        const std::optional<ChangeCause> cause =
            ChangeCauseOfWord(label.mid(open + 1, label.size() - open - 2));
        if (!cause || *cause == ChangeCause::Action) return false;
        record.cause = *cause;
        label = label.left(open);
    }
    const std::optional<ChangeKind> kind = ChangeKindOfWord(label);
    if (!kind) return false;
    record.kind = *kind;
    const QList<QStringView> places = parts[2].split(kArrow);
    if (places.size() > 2) return false;
    const std::optional<qsizetype> place = ParseNumber(places[0]);
    if (!place) return false;
    record.place = *place;
    record.to = 0;
    if (places.size() == 2) {
        const std::optional<qsizetype> to = ParseNumber(places[1]);
        if (!to) return false;
        record.to = *to;
    }
    return true;
}

}  // namespace

QByteArray HistoryPreamble() {
    return QByteArray(kHistoryHeader) + '\n' +
           QStringLiteral(
               "# この帳簿ファイルに保存された変更の記録です。保存のたびに末尾へ書き足されます。\n"
               "# 「保存」の行は保存した日時、「変更」の行は変更した日時・種類・行番号、\n"
               "# 「旧」「新」の行は変更前と変更後の内容です（\\ は \\\\、改行は \\n "
               "と書きます）。\n")
               .toUtf8();
}

QByteArray FormatHistoryRecords(const QList<ChangeRecord>& records) {
    QString out;
    const ChangeRecord* previous = nullptr;
    for (const ChangeRecord& record : records) {
        if (!previous || previous->saved != record.saved)
            out += u'\n' + kSavedKey + FormatTime(record.saved) + u'\n';
        out += kChangeKey + FormatTime(record.changed) + u' ' + ChangeLabel(record) + u' ' +
               PlaceText(record) + u'\n';
        for (const QString& line : record.oldLines) {
            out += kOldKey;
            AppendEscaped(out, line);
            out += u'\n';
        }
        for (const QString& line : record.newLines) {
            out += kNewKey;
            AppendEscaped(out, line);
            out += u'\n';
        }
        previous = &record;
    }
    return out.toUtf8();
}

ParsedHistory ParseHistory(const QByteArray& bytes) {
    ParsedHistory parsed;
    auto fail = [&parsed](qsizetype line, const QString& why) {
        parsed.ok = false;
        parsed.records.clear();
        parsed.error = QStringLiteral("%1 行目: %2").arg(line).arg(why);
        return parsed;
    };
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return fail(0, QStringLiteral("UTF-8 の文字として読めないバイトがあります"));
    if (!text.endsWith(u'\n'))
        return fail(text.count(u'\n') + 1, QStringLiteral("最後の行が途中で終わっています"));
    const QList<QStringView> lines = QStringView(text).left(text.size() - 1).split(u'\n');
    if (lines.isEmpty() || lines[0] != QString::fromUtf8(kHistoryHeader))
        return fail(1, QStringLiteral("修正履歴のファイルではありません"));
    QDateTime saved;
    ChangeRecord* current = nullptr;
    bool newSeen = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        const qsizetype number = i + 1;
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(kSavedKey)) {
            saved = ParseTime(line.mid(kSavedKey.size()));
            if (!saved.isValid()) return fail(number, QStringLiteral("保存日時が読めません"));
            current = nullptr;
        } else if (line.startsWith(kChangeKey)) {
            if (!saved.isValid())
                return fail(number, QStringLiteral("保存の行より前に変更があります"));
            ChangeRecord record;
            record.saved = saved;
            if (!ParseChange(line.mid(kChangeKey.size()), record))
                return fail(number, QStringLiteral("変更の行が読めません"));
            parsed.records.append(std::move(record));
            current = &parsed.records.last();
            newSeen = false;
        } else if (line.startsWith(kOldKey) || line.startsWith(kNewKey)) {
            const bool isNew = line.startsWith(kNewKey);
            if (!current || (!isNew && newSeen))
                return fail(number, QStringLiteral("変更の行のない内容の行があります"));
            const std::optional<QString> value = Unescaped(line.mid(kOldKey.size()));
            if (!value) return fail(number, QStringLiteral("内容の行が読めません"));
            (isNew ? current->newLines : current->oldLines).append(*value);
            newSeen = newSeen || isNew;
        } else {
            return fail(number, QStringLiteral("知らない行があります"));
        }
    }
    parsed.ok = true;
    return parsed;
}

}  // namespace tovmira
