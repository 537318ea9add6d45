#include "assets/register_csv.h"

#include <QStringDecoder>
#include <array>
#include <limits>

#include "assets/depreciation_rates.h"
#include "assets/register_file.h"
#include "assets/write_off_rules.h"
#include "platform/cp932.h"
#include "platform/date_input.h"
#include "platform/text.h"

namespace tovmira::assets {

namespace {

enum Column {
    kName,
    kQuantity,
    kAcquired,
    kInUse,
    kCost,
    kMethod,
    kLife,
    kShare,
    kOpening,
    kDisposed,
    kRequiredColumns,
    kKind = kRequiredColumns,
    kSlot,
    kProceeds,
    kColumns,
};

const std::array<QString, kColumns> kHeaders = {
    QStringLiteral("名称"),       QStringLiteral("数量"),         QStringLiteral("取得日"),
    QStringLiteral("供用開始日"), QStringLiteral("取得価額"),     QStringLiteral("償却方法"),
    QStringLiteral("耐用年数"),   QStringLiteral("事業専用割合"), QStringLiteral("期首帳簿価額"),
    QStringLiteral("除却日"),     QStringLiteral("種類"),         QStringLiteral("勘定科目"),
    QStringLiteral("売却価額"),
};

// More lines than a register of this program holds are not one.
constexpr qsizetype kMaxLines = 1'000'000;

struct Record {
    qsizetype line = 0;  // the line it starts on
    QStringList fields;
    bool badQuotes = false;
};

// Splits the text into CSV records: fields at commas, a field in double quotes
// may hold commas, doubled double quotes and line breaks. CR LF, LF and CR end a
// record outside quotes. `tooMany` when the text holds more than kMaxLines
// records; only the first kMaxLines are split.
std::vector<Record> Records(QStringView text, bool& tooMany) {
    std::vector<Record> records;
    tooMany = false;
    Record record;
    QString field;
    qsizetype line = 1;
    record.line = 1;
    bool quoted = false, wasQuoted = false, any = false;
    auto endField = [&] {
        record.fields << field;
        field.clear();
        wasQuoted = false;
    };
    auto endRecord = [&] {
        endField();
        if (record.fields.size() > 1 || !record.fields[0].isEmpty())
            records.push_back(std::move(record));
        record = Record{};
        record.line = line;
        any = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (records.size() >= std::size_t(kMaxLines)) {
            tooMany = true;
            return records;
        }
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n' || (c == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')))
                    ++line;
                field += c;
            }
            continue;
        }
        any = true;
        if (c == u'"') {
            // A quote opens a field only at its start; elsewhere the line is bad.
            if (field.isEmpty() && !wasQuoted) {
                quoted = wasQuoted = true;
            } else {
                record.badQuotes = true;
                field += c;
            }
        } else if (c == u',') {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            ++line;
            endRecord();
        } else {
            if (wasQuoted) record.badQuotes = true;
            field += c;
        }
    }
    if (quoted) record.badQuotes = true;
    if (any || quoted || !field.isEmpty()) endRecord();
    return records;
}

// The text of the file and the lines (from 1) that hold bytes its encoding cannot
// read. A file is UTF-8 when it has the byte order mark, reads as UTF-8 whole, or
// its header line is UTF-8 beyond ASCII (then a line with a stray byte is named
// as itself, not taken for a CP932 file); else it is CP932.
struct DecodedText {
    QString text;
    std::vector<qsizetype> badLines;
};

DecodedText Decode(const QByteArray& bytes) {
    static const QByteArray kMark("\xEF\xBB\xBF");
    const bool marked = bytes.startsWith(kMark);
    const QByteArrayView body = marked ? QByteArrayView(bytes).sliced(kMark.size()) : bytes;
    {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8(body);
        if (!utf8.hasError()) return {std::move(text), {}};
    }
    const qsizetype headerEnd = body.indexOf('\n');
    const QByteArrayView header = headerEnd < 0 ? body : body.first(headerEnd);
    QStringDecoder headerUtf8(QStringDecoder::Utf8);
    const QString headerText = headerUtf8(header);
    bool beyondAscii = false;
    for (char c : header) beyondAscii = beyondAscii || (static_cast<unsigned char>(c) & 0x80);
    if (!marked && (headerUtf8.hasError() || !beyondAscii || headerText.isEmpty()))
        return {DecodeCp932(bytes), {}};
    DecodedText decoded;
    qsizetype number = 0;
    for (QByteArrayView rest = body; !rest.isEmpty();) {
        ++number;
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView line = end < 0 ? rest : rest.first(end + 1);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        QStringDecoder utf8(QStringDecoder::Utf8);
        decoded.text += utf8(line);
        if (utf8.hasError()) decoded.badLines.push_back(number);
    }
    return decoded;
}

// A field as typed: trimmed, full-width digits and signs made half-width.
QString Plain(const QString& field) {
    return ToNarrow(Trim(field));
}

std::optional<std::int64_t> Yen(const QString& field) {
    QString text = Plain(field);
    if (text.startsWith(u'\\') || text.startsWith(QChar(0xA5))) text.remove(0, 1);
    if (text.endsWith(u'円')) text.chop(1);
    text.remove(u',');
    if (text.isEmpty() || text.size() > 12) return std::nullopt;
    std::int64_t yen = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        yen = yen * 10 + (c.unicode() - u'0');
    }
    return yen;
}

std::optional<int> Number(const QString& field, int limit) {
    const std::optional<std::int64_t> value = Yen(field);
    if (!value || *value > limit) return std::nullopt;
    return static_cast<int>(*value);
}

// A date with its year: the forms users type, but not a month and day alone.
std::optional<QDate> DateWithYear(const QString& field) {
    const std::optional<QDate> one = ParseDateInput(field, QDate(2001, 6, 15));
    if (!one || ParseDateInput(field, QDate(2002, 6, 15)) != one) return std::nullopt;
    return one;
}

QString Cleaned(const QString& field) {
    QString text = Trim(field);
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = u' ';
    return text;
}

struct LineReader {
    const QStringList& fields;
    const std::array<qsizetype, kColumns>& at;
    QString Field(Column column) const {
        const qsizetype index = at[column];
        return index >= 0 && index < fields.size() ? fields[index] : QString();
    }
    bool Has(Column column) const { return !Trim(Field(column)).isEmpty(); }
};

// The asset of one line, or the reason it is refused.
std::optional<Asset> LineAsset(const LineReader& line, QString& reason) {
    Asset asset;
    asset.name = Cleaned(line.Field(kName));
    if (asset.name.isEmpty()) {
        reason = QStringLiteral("名称がありません");
        return std::nullopt;
    }
    asset.kind = Cleaned(line.Field(kKind));
    if (line.Has(kQuantity)) {
        const std::optional<int> quantity = Number(line.Field(kQuantity), 999'999'999);
        if (!quantity || *quantity == 0) {
            reason = QStringLiteral("数量が1以上の整数ではありません");
            return std::nullopt;
        }
        asset.quantity = *quantity;
    }
    const std::optional<QDate> acquired = DateWithYear(line.Field(kAcquired));
    if (!acquired) {
        reason = QStringLiteral("取得日が日付ではありません");
        return std::nullopt;
    }
    asset.acquired = *acquired;
    asset.inUse = asset.acquired;
    if (line.Has(kInUse)) {
        const std::optional<QDate> inUse = DateWithYear(line.Field(kInUse));
        if (!inUse) {
            reason = QStringLiteral("供用開始日が日付ではありません");
            return std::nullopt;
        }
        asset.inUse = *inUse;
    }
    const std::optional<std::int64_t> cost = Yen(line.Field(kCost));
    if (!cost) {
        reason = QStringLiteral("取得価額が金額ではありません");
        return std::nullopt;
    }
    asset.cost = *cost;
    const std::optional<Method> method = MethodFromName(Trim(line.Field(kMethod)));
    if (!method) {
        reason = QStringLiteral(
            "償却方法は定額法・定率法・旧定額法・旧定率法・一括償却・少額・"
            "即時償却のいずれかです");
        return std::nullopt;
    }
    asset.method = *method;
    if (line.Has(kLife)) {
        const std::optional<int> life = Number(line.Field(kLife), 999);
        if (!life) {
            reason = QStringLiteral("耐用年数が整数ではありません");
            return std::nullopt;
        }
        asset.life = *life;
    }
    if (line.Has(kShare)) {
        QString share = Plain(line.Field(kShare));
        if (share.endsWith(u'%')) share.chop(1);
        const std::optional<int> percent = Number(share, 100);
        if (!percent) {
            reason = QStringLiteral("事業専用割合は1から100までの整数（%）です");
            return std::nullopt;
        }
        asset.businessPercent = *percent;
    }
    if (line.Has(kOpening)) {
        asset.opening = Yen(line.Field(kOpening));
        if (!asset.opening) {
            reason = QStringLiteral("期首帳簿価額が金額ではありません");
            return std::nullopt;
        }
    }
    if (line.Has(kDisposed)) {
        const std::optional<QDate> disposed = DateWithYear(line.Field(kDisposed));
        if (!disposed) {
            reason = QStringLiteral("除却日が日付ではありません");
            return std::nullopt;
        }
        asset.disposal = Disposal{*disposed, 0};
    }
    if (line.Has(kProceeds)) {
        const std::optional<std::int64_t> proceeds = Yen(line.Field(kProceeds));
        if (!proceeds || (*proceeds > 0 && !asset.disposal)) {
            reason = QStringLiteral("売却価額は除却日のある資産の金額です");
            return std::nullopt;
        }
        if (asset.disposal) asset.disposal->proceeds = *proceeds;
    }
    if (line.Has(kSlot)) {
        const std::optional<int> slot = Number(line.Field(kSlot), 99);
        if (!slot) {
            reason = QStringLiteral("勘定科目は00から18までの番号です");
            return std::nullopt;
        }
        asset.slot = *slot;
    }
    reason = AssetProblem(asset);
    if (!reason.isEmpty()) return std::nullopt;
    return asset;
}

}  // namespace

QString AssetProblem(const Asset& asset) {
    if (asset.name.trimmed().isEmpty()) return QStringLiteral("名称がありません");
    if (asset.quantity < 1) return QStringLiteral("数量が1以上の整数ではありません");
    if (!asset.acquired.isValid()) return QStringLiteral("取得日がありません");
    if (asset.inUse.isValid() && asset.inUse < asset.acquired)
        return QStringLiteral("供用開始日が取得日より前です");
    if (asset.cost < 1 || asset.cost > kMaxYen)
        return QStringLiteral("取得価額は1円から%1円までです").arg(kMaxYen);
    if (UsesLife(asset.method) && (asset.life < kShortestLife || asset.life > kLongestLife))
        return QStringLiteral("%1の耐用年数は2年から50年までです").arg(MethodName(asset.method));
    if (asset.method == Method::LumpSum && asset.cost >= kLumpSumBelow)
        return QStringLiteral("一括償却資産は取得価額20万円未満の資産です");
    if (asset.method == Method::SmallItem && asset.cost >= kSmallItemBelow)
        return QStringLiteral("少額の減価償却資産は取得価額10万円未満の資産です");
    if (asset.businessPercent < 1 || asset.businessPercent > 100)
        return QStringLiteral("事業専用割合は1から100までの整数（%）です");
    if (asset.opening && *asset.opening > asset.cost)
        return QStringLiteral("期首帳簿価額が取得価額を超えています");
    const QDate inUse = asset.inUse.isValid() ? asset.inUse : asset.acquired;
    if (asset.disposal && asset.disposal->date < inUse)
        return QStringLiteral("除却日が供用開始日より前です");
    if (asset.disposal && asset.disposal->proceeds > kMaxYen)
        return QStringLiteral("売却価額が大きすぎます");
    if (!IsAssetSlot(asset.slot)) return QStringLiteral("勘定科目は00から18までの番号です");
    return {};
}

QString ProblemText(const CsvProblem& problem) {
    return QStringLiteral("%1行目: %2").arg(problem.line).arg(problem.reason);
}

CsvRegisterRead ReadRegisterCsv(const QByteArray& bytes) {
    CsvRegisterRead read;
    const DecodedText decoded = Decode(bytes);
    bool tooMany = false;
    const std::vector<Record> records = Records(decoded.text, tooMany);
    if (tooMany) {
        read.problems.push_back(
            {kMaxLines + 1,
             QStringLiteral("行が多すぎます（台帳の CSV は %1 行までです）").arg(kMaxLines)});
        return read;
    }
    // The first line a record spans that its encoding cannot read, if any.
    const auto badLineOf = [&](std::size_t r) -> qsizetype {
        const qsizetype first = records[r].line;
        const qsizetype next =
            r + 1 < records.size() ? records[r + 1].line : std::numeric_limits<qsizetype>::max();
        for (qsizetype bad : decoded.badLines)
            if (bad >= first && bad < next) return bad;
        return 0;
    };
    if (records.empty()) {
        read.problems.push_back({1, QStringLiteral("見出しの行がありません")});
        return read;
    }
    std::array<qsizetype, kColumns> at;
    at.fill(-1);
    const Record& header = records.front();
    if (const qsizetype bad = badLineOf(0); bad > 0) {
        read.problems.push_back({bad, QStringLiteral("UTF-8 として読めない文字があります")});
        return read;
    }
    for (qsizetype i = 0; i < header.fields.size(); ++i) {
        const QString name = Trim(header.fields[i]);
        const auto found = std::find(kHeaders.begin(), kHeaders.end(), name);
        if (found == kHeaders.end()) {
            read.problems.push_back(
                {header.line, QStringLiteral("見出し「%1」は台帳の列ではありません").arg(name)});
            return read;
        }
        qsizetype& column = at[found - kHeaders.begin()];
        if (column >= 0) {
            read.problems.push_back(
                {header.line, QStringLiteral("見出し「%1」が二つあります").arg(name)});
            return read;
        }
        column = i;
    }
    for (int column = 0; column < kRequiredColumns; ++column) {
        if (at[column] < 0) {
            read.problems.push_back(
                {header.line, QStringLiteral("見出しに「%1」がありません").arg(kHeaders[column])});
            return read;
        }
    }
    for (std::size_t r = 1; r < records.size(); ++r) {
        const Record& record = records[r];
        if (const qsizetype bad = badLineOf(r); bad > 0) {
            read.problems.push_back({bad, QStringLiteral("UTF-8 として読めない文字があります")});
            continue;
        }
        if (record.badQuotes) {
            read.problems.push_back({record.line, QStringLiteral("引用符の対応が取れていません")});
            continue;
        }
        if (record.fields.size() > header.fields.size()) {
            read.problems.push_back({record.line, QStringLiteral("見出しより列が多くあります")});
            continue;
        }
        QString reason;
        std::optional<Asset> asset = LineAsset({record.fields, at}, reason);
        if (!asset) {
            read.problems.push_back({record.line, reason});
            continue;
        }
        asset->id = static_cast<int>(read.assets.size()) + 1;
        read.assets.push_back(std::move(*asset));
    }
    return read;
}

}  // namespace tovmira::assets
