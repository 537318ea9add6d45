#include "assets/register_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unordered_set>

#include "assets/register_csv.h"
#include "platform/dates.h"
#include "storage/companion_files.h"
#include "storage/locations.h"

namespace tovmira::assets {

namespace {

// Ten thousand assets take about 3 MB; far more than that is not a register.
constexpr qint64 kReadLimit = 64 * 1024 * 1024;
constexpr int kFormat = 1;
constexpr int kMaxQuantity = 999'999'999;
constexpr int kMaxId = 999'999'999;

const QString kAssetHeader = QStringLiteral("[asset]");

QString Kind(PostingRecord::Kind kind) {
    return kind == PostingRecord::Kind::Depreciation ? QStringLiteral("depreciation")
                                                     : QStringLiteral("disposal");
}

// A value goes on one line: line breaks and other control characters become
// spaces, and blanks at its ends, which the reader trims, are dropped.
QString OneLine(const QString& text) {
    QString line = text;
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control) c = u' ';
    return line.trimmed();
}

QString DateValue(const QDate& date) {
    return date.isValid() ? FormatDate(date) : QString();
}

QString Optional(const std::optional<std::int64_t>& yen) {
    return yen ? QString::number(*yen) : QString();
}

// A whole number of ASCII digits no larger than limit.
std::optional<std::int64_t> Whole(QStringView text, std::int64_t limit) {
    if (text.isEmpty() || text.size() > 12) return std::nullopt;
    std::int64_t value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > limit) return std::nullopt;
    return value;
}

void Put(QString& text, QStringView key, const QString& value) {
    text += key;
    text += u'=';
    text += value;
    text += u'\n';
}

// One asset's lines as they are read, before the block is complete.
struct PendingAsset {
    Asset asset;
    qsizetype line = 0;
    bool hasName = false, hasAcquired = false, hasCost = false, hasMethod = false;
    bool unreadLine = false;  // a line of the block was not taken
};

// Takes a key of an asset block; false when the key or its value is not understood.
bool TakeAssetValue(PendingAsset& pending, QStringView key, QStringView value) {
    Asset& asset = pending.asset;
    if (key == u"id") {
        const auto id = Whole(value, kMaxId);
        if (!id) return false;
        asset.id = static_cast<int>(*id);
    } else if (key == u"name") {
        asset.name = OneLine(value.toString());
        pending.hasName = !asset.name.isEmpty();
        return pending.hasName;
    } else if (key == u"kind") {
        asset.kind = OneLine(value.toString());
    } else if (key == u"quantity") {
        const auto quantity = Whole(value, kMaxQuantity);
        if (!quantity || *quantity == 0) return false;
        asset.quantity = static_cast<int>(*quantity);
    } else if (key == u"acquired" || key == u"in_use" || key == u"disposed") {
        if (value.isEmpty() && key != u"acquired") {
            if (key == u"in_use")
                asset.inUse = QDate();
            else
                asset.disposal.reset();
            return true;
        }
        const std::optional<QDate> date = ParseStoredDate(value);
        if (!date) return false;
        if (key == u"acquired") {
            asset.acquired = *date;
            pending.hasAcquired = true;
        } else if (key == u"in_use") {
            asset.inUse = *date;
        } else {
            if (!asset.disposal) asset.disposal = Disposal{};
            asset.disposal->date = *date;
        }
    } else if (key == u"proceeds") {
        const auto yen = Whole(value.isEmpty() ? u"0" : value, kMaxYen);
        if (!yen) return false;
        // Proceeds stand only with a disposal date; the date may come before or after.
        if (*yen > 0 && !asset.disposal) asset.disposal = Disposal{};
        if (asset.disposal) asset.disposal->proceeds = *yen;
    } else if (key == u"cost") {
        const auto yen = Whole(value, kMaxYen);
        if (!yen) return false;
        asset.cost = *yen;
        pending.hasCost = true;
    } else if (key == u"method") {
        const std::optional<Method> method = MethodFromName(value);
        if (!method) return false;
        asset.method = *method;
        pending.hasMethod = true;
    } else if (key == u"life") {
        const auto life = Whole(value.isEmpty() ? u"0" : value, 999);
        if (!life) return false;
        asset.life = static_cast<int>(*life);
    } else if (key == u"business_percent") {
        const auto percent = Whole(value, 100);
        if (!percent) return false;
        asset.businessPercent = static_cast<int>(*percent);
    } else if (key == u"opening" || key == u"revised_base") {
        std::optional<std::int64_t>& field = key == u"opening" ? asset.opening : asset.revisedBase;
        if (value.isEmpty()) {
            field.reset();
            return true;
        }
        field = Whole(value, kMaxYen);
        return field.has_value();
    } else if (key == u"slot") {
        const auto slot = Whole(value, 99);
        if (!slot || !IsAssetSlot(static_cast<int>(*slot))) return false;
        asset.slot = static_cast<int>(*slot);
    } else {
        return false;
    }
    return true;
}

bool TakeRegisterValue(AssetRegister& assets, QStringView key, QStringView value) {
    if (key == u"format") return Whole(value, kFormat).has_value();
    if (key == u"year") {
        const auto year = Whole(value.isEmpty() ? u"0" : value, 9999);
        if (!year) return false;
        assets.year = static_cast<int>(*year);
    } else if (key == u"first_month") {
        const auto month = Whole(value, 12);
        if (!month || *month == 0) return false;
        assets.firstMonth = static_cast<int>(*month);
    } else if (key == u"blue_return") {
        if (value != u"yes" && value != u"no") return false;
        assets.blueReturn = value == u"yes";
    } else if (key == u"posted") {
        // "depreciation YEAR WHEN" or "disposal ID YEAR WHEN"
        const QList<QStringView> parts = value.split(u' ', Qt::SkipEmptyParts);
        PostingRecord record;
        qsizetype next = 1;
        if (parts.size() == 3 && parts[0] == u"depreciation") {
            record.kind = PostingRecord::Kind::Depreciation;
        } else if (parts.size() == 4 && parts[0] == u"disposal") {
            record.kind = PostingRecord::Kind::Disposal;
            const auto id = Whole(parts[1], kMaxId);
            if (!id) return false;
            record.assetId = static_cast<int>(*id);
            next = 2;
        } else {
            return false;
        }
        const auto year = Whole(parts[next], 9999);
        record.postedAt = QDateTime::fromString(parts[next + 1].toString(), Qt::ISODate);
        if (!year || !record.postedAt.isValid()) return false;
        record.year = static_cast<int>(*year);
        assets.postings.push_back(record);
    } else {
        return false;
    }
    return true;
}

// Ends an asset block: the asset is taken when it is complete and passes the
// checks every asset passes, else named by its first line and left out.
void Finish(PendingAsset& pending, RegisterRead& read, LineFindings& findings) {
    if (pending.line == 0) return;
    const auto refuse = [&](const QString& reason) {
        findings.damaged.push_back(
            {pending.line, pending.asset.name.left(80),
             QStringLiteral("この資産は読み込みませんでした（%1）").arg(reason)});
    };
    if (pending.unreadLine) {
        refuse(QStringLiteral("読み取れない行があります"));
    } else if (pending.asset.disposal && !pending.asset.disposal->date.isValid()) {
        refuse(QStringLiteral("売却価額があって除却日がありません"));
    } else if (!(pending.hasName && pending.hasAcquired && pending.hasCost && pending.hasMethod)) {
        refuse(QStringLiteral("名称・取得日・取得価額・償却方法のいずれかがありません"));
    } else if (const QString problem = AssetProblem(pending.asset); !problem.isEmpty()) {
        refuse(problem);
    } else {
        read.assets.assets.push_back(pending.asset);
        findings.recognised = true;
    }
    pending = PendingAsset{};
}

}  // namespace

QByteArray FormatRegister(const AssetRegister& assets) {
    QString text = QStringLiteral("# 固定資産台帳\n");
    Put(text, u"format", QString::number(kFormat));
    Put(text, u"year", QString::number(assets.year));
    Put(text, u"first_month", QString::number(assets.firstMonth));
    Put(text, u"blue_return", assets.blueReturn ? QStringLiteral("yes") : QStringLiteral("no"));
    for (const PostingRecord& record : assets.postings) {
        QString value = Kind(record.kind);
        if (record.kind == PostingRecord::Kind::Disposal)
            value += u' ' + QString::number(record.assetId);
        value += u' ' + QString::number(record.year) + u' ' + record.postedAt.toString(Qt::ISODate);
        Put(text, u"posted", value);
    }
    for (const Asset& asset : assets.assets) {
        text += u'\n' + kAssetHeader + u'\n';
        Put(text, u"id", QString::number(asset.id));
        Put(text, u"name", OneLine(asset.name));
        Put(text, u"kind", OneLine(asset.kind));
        Put(text, u"quantity", QString::number(asset.quantity));
        Put(text, u"acquired", DateValue(asset.acquired));
        Put(text, u"in_use", DateValue(asset.inUse));
        Put(text, u"cost", QString::number(asset.cost));
        Put(text, u"method", MethodName(asset.method));
        Put(text, u"life", QString::number(asset.life));
        Put(text, u"business_percent", QString::number(asset.businessPercent));
        Put(text, u"opening", Optional(asset.opening));
        Put(text, u"revised_base", Optional(asset.revisedBase));
        Put(text, u"slot", QString::number(asset.slot));
        Put(text, u"disposed", asset.disposal ? DateValue(asset.disposal->date) : QString());
        Put(text, u"proceeds",
            QString::number(asset.disposal ? asset.disposal->proceeds : std::int64_t{0}));
    }
    return text.toUtf8();
}

RegisterRead ParseRegister(QStringView text) {
    RegisterRead read;
    read.read.state = KeptState::Whole;
    read.read.title = RegisterKind().title;
    LineFindings findings;
    PendingAsset pending;
    qsizetype number = 0;
    for (QStringView line : text.split(u'\n')) {
        ++number;
        if (line.endsWith(u'\r')) line.chop(1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line == kAssetHeader) {
            findings.recognised = true;
            Finish(pending, read, findings);
            pending.line = number;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        const QStringView key = equals < 0 ? line : line.left(equals).trimmed();
        const QStringView value = equals < 0 ? QStringView() : line.mid(equals + 1).trimmed();
        const bool taken =
            equals >= 0 && (pending.line > 0 ? TakeAssetValue(pending, key, value)
                                             : TakeRegisterValue(read.assets, key, value));
        if (taken && pending.line == 0) findings.recognised = true;
        if (!taken) {
            findings.damaged.push_back({number, line.left(80).toString(), {}});
            // An asset with a value not understood is not computed with a default.
            if (pending.line > 0) pending.unreadLine = true;
        }
    }
    Finish(pending, read, findings);
    read.read.Settle(std::move(findings));
    // Every asset needs an id of its own: a missing or repeated one gets a new one.
    std::unordered_set<int> seen;
    for (Asset& asset : read.assets.assets)
        if (asset.id != 0 && !seen.insert(asset.id).second) asset.id = 0;
    int next = NextAssetId(read.assets);
    for (Asset& asset : read.assets.assets)
        if (asset.id == 0) asset.id = next++;
    return read;
}

const KeptKind& RegisterKind() {
    static const KeptKind kind{QStringLiteral("固定資産台帳"), kReadLimit, [](QStringView text) {
                                   const RegisterRead read = ParseRegister(text);
                                   return LineFindings{read.read.damaged, read.read.recognised};
                               }};
    return kind;
}

RegisterRead ReadRegister(const QString& path) {
    RegisterRead read;
    KeptRead kept = ReadKeptFile(path, RegisterKind(), [&read](QStringView text) {
        read = ParseRegister(text);
        return LineFindings{read.read.damaged, read.read.recognised};
    });
    read.read = std::move(kept);
    return read;
}

KeptWrite WriteRegister(const QString& path, const AssetRegister& assets, const QDateTime& now,
                        bool replaceUnreadable) {
    return WriteKeptFile(path, FormatRegister(assets), RegisterKind(), now, replaceUnreadable);
}

QString RegisterPath(const Locations& locations, const QString& booksName) {
    return CompanionFilePath(locations, booksName, CompanionFile::AssetRegister);
}

QString RegisterPathBeside(const QString& booksPath) {
    const QFileInfo books(booksPath);
    Locations beside;
    beside.dataFolder = books.absolutePath();
    return RegisterPath(beside, books.fileName());
}

}  // namespace tovmira::assets
