#include "taxreturn/tax_return_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "books/journal_row.h"
#include "platform/dates.h"
#include "platform/file_replacement.h"
#include "platform/regular_file.h"
#include "storage/companion_files.h"
#include "storage/locations.h"

namespace tovmira::taxreturn {

namespace {

// The file holds four short lines; anything much larger is not it.
constexpr qint64 kReadLimit = 64 * 1024;
constexpr int kMaxYenDigits = 15;

const QString kMethodKey = QStringLiteral("method");
const QString kClassKey = QStringLiteral("class");
const QString kInterimNationalKey = QStringLiteral("interim_national");
const QString kInterimLocalKey = QStringLiteral("interim_local");
const QString kPeriodKey = QStringLiteral("period");
const QString kRegisteredKey = QStringLiteral("registered");
const QString kExemptBeforeKey = QStringLiteral("exempt_before");
const QString kInventoryStandardKey = QStringLiteral("inventory_10");
const QString kInventoryReducedKey = QStringLiteral("inventory_8");
const QString kAccountClassKey = QStringLiteral("account_class");
const QString kReturnPurchaseKey = QStringLiteral("return_purchase");

QString DateText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

std::optional<QDate> DateValue(QStringView text) {
    return ParseStoredDate(text);
}

// "FROM-TO": the period, its start not after its end.
bool ReadPeriod(QStringView value, TaxReturnSettings& settings) {
    const qsizetype dash = value.indexOf(u'-');
    if (dash < 0) return false;
    const std::optional<QDate> from = DateValue(value.left(dash).trimmed());
    const std::optional<QDate> to = DateValue(value.mid(dash + 1).trimmed());
    if (!from || !to || *from > *to) return false;
    settings.periodFrom = *from;
    settings.periodTo = *to;
    return true;
}

// "SLOT:CLASS": an account slot 0-86 and a class 1-6.
bool ReadAccountClass(QStringView value, TaxReturnSettings& settings) {
    const qsizetype colon = value.indexOf(u':');
    if (colon < 0) return false;
    const std::optional<std::int64_t> slot = YenArgument(value.left(colon).trimmed());
    const std::optional<std::int64_t> number = YenArgument(value.mid(colon + 1).trimmed());
    if (!slot || *slot >= kSlotCount || !number || DeemedPurchasePercent(int(*number)) == 0)
        return false;
    settings.accountClasses[static_cast<int>(*slot)] = static_cast<int>(*number);
    return true;
}

// "DATE KEY": the purchase date of the return row with that key.
bool ReadReturnPurchase(QStringView value, TaxReturnSettings& settings) {
    const qsizetype space = value.indexOf(u' ');
    if (space < 0) return false;
    const std::optional<QDate> date = DateValue(value.left(space));
    const QString key = value.mid(space + 1).trimmed().toString();
    if (!date || key.isEmpty()) return false;
    settings.returnPurchaseDates[key] = *date;
    return true;
}

}  // namespace

QString MethodKey(TaxReturnMethod method) {
    switch (method) {
        case TaxReturnMethod::General:
            return QStringLiteral("general");
        case TaxReturnMethod::Simplified:
            return QStringLiteral("simplified");
        case TaxReturnMethod::Special20:
            return QStringLiteral("special20");
        case TaxReturnMethod::Special30:
            return QStringLiteral("special30");
    }
    return {};
}

std::optional<TaxReturnMethod> MethodFromKey(QStringView key) {
    for (TaxReturnMethod method : kAllMethods)
        if (key == MethodKey(method)) return method;
    return std::nullopt;
}

QString MethodName(TaxReturnMethod method) {
    switch (method) {
        case TaxReturnMethod::General:
            return QStringLiteral("原則課税");
        case TaxReturnMethod::Simplified:
            return QStringLiteral("簡易課税");
        case TaxReturnMethod::Special20:
            return QStringLiteral("2割特例");
        case TaxReturnMethod::Special30:
            return QStringLiteral("3割特例");
    }
    return {};
}

int DeemedPurchasePercent(int businessClass) {
    if (businessClass < 1 || businessClass > 6) return 0;
    return 100 - 10 * businessClass;
}

std::optional<std::int64_t> YenArgument(QStringView text) {
    if (text.isEmpty() || text.size() > kMaxYenDigits) return std::nullopt;
    std::int64_t yen = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        yen = yen * 10 + (c.unicode() - u'0');
    }
    return yen;
}

QString ReturnRowKey(QStringView row) {
    const QChar separator = u'|';
    return journal_row::DateText(row).trimmed().toString() + separator +
           journal_row::AmountText(row).trimmed().toString() + separator +
           journal_row::DebitSlotText(row).trimmed().toString() + separator +
           journal_row::CreditSlotText(row).trimmed().toString() + separator +
           journal_row::Description(row).trimmed().toString() + separator +
           journal_row::TaxCode(row).trimmed().toString();
}

QByteArray FormatTaxReturnSettings(const TaxReturnSettings& settings) {
    QString text = QStringLiteral("# 消費税申告の計算の設定\n") + kMethodKey + u'=' +
                   MethodKey(settings.method) + u'\n' + kClassKey + u'=' +
                   QString::number(settings.businessClass) + u'\n' + kInterimNationalKey + u'=' +
                   QString::number(settings.interimNational) + u'\n' + kInterimLocalKey + u'=' +
                   QString::number(settings.interimLocal) + u'\n';
    if (settings.HasPeriod())
        text += kPeriodKey + u'=' + DateText(settings.periodFrom) + u'-' +
                DateText(settings.periodTo) + u'\n';
    if (settings.registrationDate.isValid())
        text += kRegisteredKey + u'=' + DateText(settings.registrationDate) + u'\n';
    // Written only when set, so that the file of a business that never was exempt
    // stays as the earlier versions wrote it.
    if (settings.exemptBeforeRegistration) text += kExemptBeforeKey + QStringLiteral("=1\n");
    if (settings.inventoryStandard != 0)
        text += kInventoryStandardKey + u'=' + QString::number(settings.inventoryStandard) + u'\n';
    if (settings.inventoryReduced != 0)
        text += kInventoryReducedKey + u'=' + QString::number(settings.inventoryReduced) + u'\n';
    for (const auto& [slot, businessClass] : settings.accountClasses)
        text += kAccountClassKey + u'=' + QString::number(slot) + u':' +
                QString::number(businessClass) + u'\n';
    for (const auto& [key, date] : settings.returnPurchaseDates)
        text += kReturnPurchaseKey + u'=' + DateText(date) + u' ' + key + u'\n';
    return text.toUtf8();
}

SettingsRead ParseTaxReturnSettings(QStringView text) {
    SettingsRead read;
    read.kept.state = KeptState::Whole;
    read.kept.title = TaxReturnSettingsKind().title;
    LineFindings findings;
    qsizetype number = 0;
    for (QStringView line : text.split(u'\n')) {
        ++number;
        if (line.endsWith(u'\r')) line.chop(1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype equals = line.indexOf(u'=');
        const QStringView key = equals < 0 ? line : line.left(equals).trimmed();
        const QStringView value = equals < 0 ? QStringView() : line.mid(equals + 1).trimmed();
        bool taken = false;
        if (key == kMethodKey) {
            if (const std::optional<TaxReturnMethod> method = MethodFromKey(value)) {
                read.settings.method = *method;
                taken = true;
            }
        } else if (key == kClassKey) {
            const std::optional<std::int64_t> number = YenArgument(value);
            if (number && *number <= 6) {
                read.settings.businessClass = static_cast<int>(*number);
                taken = true;
            }
        } else if (key == kPeriodKey) {
            taken = ReadPeriod(value, read.settings);
        } else if (key == kRegisteredKey) {
            if (const std::optional<QDate> date = DateValue(value)) {
                read.settings.registrationDate = *date;
                taken = true;
            }
        } else if (key == kExemptBeforeKey) {
            if (value == u"0" || value == u"1") {
                read.settings.exemptBeforeRegistration = value == u"1";
                taken = true;
            }
        } else if (key == kInventoryStandardKey || key == kInventoryReducedKey) {
            if (const std::optional<std::int64_t> yen = YenArgument(value)) {
                (key == kInventoryStandardKey ? read.settings.inventoryStandard
                                              : read.settings.inventoryReduced) = *yen;
                taken = true;
            }
        } else if (key == kAccountClassKey) {
            taken = ReadAccountClass(value, read.settings);
        } else if (key == kReturnPurchaseKey) {
            taken = ReadReturnPurchase(value, read.settings);
        } else if (key == kInterimNationalKey || key == kInterimLocalKey) {
            if (const std::optional<std::int64_t> yen = YenArgument(value)) {
                (key == kInterimNationalKey ? read.settings.interimNational
                                            : read.settings.interimLocal) = *yen;
                taken = true;
            }
        }
        // A line with a key of this file marks it as this file, whatever its value.
        static const QStringList kKeys = {
            kMethodKey,           kClassKey,        kInterimNationalKey, kInterimLocalKey,
            kPeriodKey,           kRegisteredKey,   kExemptBeforeKey,    kInventoryStandardKey,
            kInventoryReducedKey, kAccountClassKey, kReturnPurchaseKey};
        if (taken || kKeys.contains(key)) findings.recognised = true;
        if (!taken) findings.damaged.push_back({number, line.trimmed().left(80).toString(), {}});
    }
    read.kept.Settle(std::move(findings));
    return read;
}

SettingsRead ReadTaxReturnSettings(const QString& path) {
    SettingsRead read;
    KeptRead kept = ReadKeptFile(path, TaxReturnSettingsKind(), [&read](QStringView text) {
        read = ParseTaxReturnSettings(text);
        return LineFindings{read.kept.damaged, read.kept.recognised};
    });
    read.kept = std::move(kept);
    return read;
}

const KeptKind& TaxReturnSettingsKind() {
    static const KeptKind kind{QStringLiteral("消費税申告の設定"), kReadLimit,
                               [](QStringView text) {
                                   const SettingsRead read = ParseTaxReturnSettings(text);
                                   return LineFindings{read.kept.damaged, read.kept.recognised};
                               }};
    return kind;
}

KeptWrite WriteTaxReturnSettings(const QString& path, const TaxReturnSettings& settings,
                                 const QDateTime& now) {
    return WriteKeptFile(path, FormatTaxReturnSettings(settings), TaxReturnSettingsKind(), now);
}

QString TaxReturnSettingsPath(const Locations& locations, const QString& booksName) {
    return CompanionFilePath(locations, booksName, CompanionFile::TaxReturnSettings);
}

QString TaxReturnSettingsPathBeside(const QString& booksPath) {
    const QFileInfo books(booksPath);
    Locations beside;
    beside.dataFolder = books.absolutePath();
    return TaxReturnSettingsPath(beside, books.fileName());
}

}  // namespace tovmira::taxreturn
