#include "history/history_format.h"

#include <QStringDecoder>
#include <optional>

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

namespace {

// Reads the lines of a history one by one, keeping what can be read.
class TolerantReader {
public:
    ReadableHistory Read(const QByteArray& bytes);

private:
    void Line(QStringView line, qsizetype number);
    // A line that cannot be read: it spoils the change it belongs to, or stands
    // alone between changes.
    void Bad(qsizetype number, const QString& why);
    void Damage(qsizetype first, qsizetype last, qsizetype bad, const QString& why);
    // Ends the change being read: kept when every line of it was read, else
    // dropped as one damaged stretch.
    void EndChange();

    ReadableHistory result_;
    QDateTime saved_;
    bool saveSeen_ = false;
    std::optional<ChangeRecord> current_;
    qsizetype currentFirst_ = 0;
    qsizetype currentLast_ = 0;
    qsizetype currentBad_ = 0;
    QString currentWhy_;
    bool newSeen_ = false;
};

ReadableHistory TolerantReader::Read(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        Damage(1, 1, 1, QStringLiteral("修正履歴のファイルではありません（空です）"));
        return std::move(result_);
    }
    qsizetype number = 0;
    for (qsizetype start = 0; start < bytes.size();) {
        ++number;
        const qsizetype end = bytes.indexOf('\n', start);
        const bool ended = end >= 0;
        const QByteArrayView raw =
            QByteArrayView(bytes).sliced(start, (ended ? end : bytes.size()) - start);
        start = ended ? end + 1 : bytes.size();
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = decoder.decode(raw);
        if (decoder.hasError()) {
            Bad(number, QStringLiteral("UTF-8 の文字として読めないバイトがあります"));
        } else if (!ended) {
            Bad(number, QStringLiteral("最後の行が途中で終わっています"));
        } else if (number == 1) {
            if (line != QString::fromUtf8(kHistoryHeader))
                Damage(1, 1, 1, QStringLiteral("修正履歴のファイルではありません"));
        } else {
            Line(line, number);
        }
    }
    EndChange();
    return std::move(result_);
}

void TolerantReader::Line(QStringView line, qsizetype number) {
    // The lines of one change follow one another: a blank or "#" line ends it, so
    // that damage after it is not taken for part of it.
    if (line.isEmpty() || line.startsWith(u'#')) {
        EndChange();
        return;
    }
    if (line.startsWith(kSavedKey)) {
        EndChange();
        saveSeen_ = true;
        saved_ = ParseTime(line.mid(kSavedKey.size()));
        if (!saved_.isValid())
            Damage(number, number, number, QStringLiteral("保存日時が読めません"));
    } else if (line.startsWith(kChangeKey)) {
        EndChange();
        current_ = ChangeRecord{};
        current_->saved = saved_;
        currentFirst_ = currentLast_ = number;
        currentBad_ = 0;
        currentWhy_.clear();
        newSeen_ = false;
        if (!saveSeen_)
            Bad(number, QStringLiteral("保存の行より前に変更があります"));
        else if (!ParseChange(line.mid(kChangeKey.size()), *current_))
            Bad(number, QStringLiteral("変更の行が読めません"));
    } else if (line.startsWith(kOldKey) || line.startsWith(kNewKey)) {
        const bool isNew = line.startsWith(kNewKey);
        if (!current_ || (!isNew && newSeen_)) {
            Bad(number, QStringLiteral("変更の行のない内容の行があります"));
            return;
        }
        currentLast_ = number;
        const std::optional<QString> value = Unescaped(line.mid(kOldKey.size()));
        if (!value) {
            Bad(number, QStringLiteral("内容の行が読めません"));
            return;
        }
        (isNew ? current_->newLines : current_->oldLines).append(*value);
        newSeen_ = newSeen_ || isNew;
    } else {
        Bad(number, QStringLiteral("知らない行があります"));
    }
}

void TolerantReader::Bad(qsizetype number, const QString& why) {
    if (!current_) {
        Damage(number, number, number, why);
        return;
    }
    currentLast_ = number;
    if (currentBad_ == 0) {
        currentBad_ = number;
        currentWhy_ = why;
    }
}

void TolerantReader::Damage(qsizetype first, qsizetype last, qsizetype bad, const QString& why) {
    QList<DamagedPart>& damaged = result_.damaged;
    // Stretches with no readable change between them are one.
    if (!damaged.isEmpty() && damaged.last().after == result_.records.size()) {
        damaged.last().lastLine = last;
        return;
    }
    damaged.append({first, last, bad, why, result_.records.size()});
}

void TolerantReader::EndChange() {
    if (!current_) return;
    if (currentBad_ == 0)
        result_.records.append(std::move(*current_));
    else
        Damage(currentFirst_, currentLast_, currentBad_, currentWhy_);
    current_.reset();
}

}  // namespace

QString DamagedPart::Describe() const {
    if (firstLine == lastLine) return QStringLiteral("%1 行目: %2").arg(firstLine).arg(reason);
    return QStringLiteral("%1～%2 行目（%3 行目: %4）")
        .arg(firstLine)
        .arg(lastLine)
        .arg(badLine)
        .arg(reason);
}

QString DescribeDamage(const QList<DamagedPart>& damaged, qsizetype shown) {
    QStringList parts;
    for (qsizetype i = 0; i < damaged.size() && i < shown; ++i) parts.append(damaged[i].Describe());
    QString text = parts.join(QStringLiteral("、"));
    if (damaged.size() > shown)
        text += QStringLiteral("、ほか %1 か所").arg(damaged.size() - shown);
    return text;
}

ReadableHistory ReadHistoryText(const QByteArray& bytes) {
    return TolerantReader().Read(bytes);
}

ParsedHistory ParseHistory(const QByteArray& bytes) {
    ReadableHistory readable = ReadHistoryText(bytes);
    ParsedHistory parsed;
    if (!readable.sound()) {
        const DamagedPart& first = readable.damaged.first();
        parsed.error = QStringLiteral("%1 行目: %2").arg(first.badLine).arg(first.reason);
        return parsed;
    }
    parsed.ok = true;
    parsed.records = std::move(readable.records);
    return parsed;
}

}  // namespace tovmira
