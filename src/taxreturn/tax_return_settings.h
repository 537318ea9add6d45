#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "storage/companion_keeper.h"

namespace tovmira {
struct Locations;
}

namespace tovmira::taxreturn {

// How the deductible tax is found.
enum class TaxReturnMethod {
    General,     // 原則課税: the tax on the purchases
    Simplified,  // 簡易課税: the deemed purchase rate of one business class
    Special20,   // 2割特例: 80 % of the output tax
    Special30,   // 3割特例: 70 % of the output tax (individuals, 2027 and 2028)
};
inline constexpr std::array<TaxReturnMethod, 4> kAllMethods = {
    TaxReturnMethod::General, TaxReturnMethod::Simplified, TaxReturnMethod::Special20,
    TaxReturnMethod::Special30};

// The method's word in the settings file and on the command line: "general",
// "simplified", "special20", "special30".
QString MethodKey(TaxReturnMethod method);
std::optional<TaxReturnMethod> MethodFromKey(QStringView key);
// The method's name on the worksheet.
QString MethodName(TaxReturnMethod method);

// The deemed purchase rate of a business class of the simplified method in percent
// (class 1 90 % down to class 6 40 %); 0 for a number outside 1-6.
int DeemedPurchasePercent(int businessClass);

// What the user chose for the return of one books file. The method, the classes,
// the registration date and the period (a year on) go on to the next year's file;
// the interim payments and the purchase dates of returns belong to one year.
struct TaxReturnSettings {
    TaxReturnMethod method = TaxReturnMethod::General;
    int businessClass = 0;             // 1-6; 0 when none was chosen
    std::int64_t interimNational = 0;  // 中間納付税額, yen
    std::int64_t interimLocal = 0;     // 中間納付譲渡割額, yen
    // The taxable period (課税期間); both invalid when none was kept.
    QDate periodFrom;
    QDate periodTo;
    // 適格請求書発行事業者の登録日; invalid when none was entered.
    QDate registrationDate;
    // 登録前は免税事業者: the business was exempt until the registration date, so a
    // period holding that date is taxed from it on. Belongs to that one year.
    bool exemptBeforeRegistration = false;
    // 棚卸資産に係る調整 (消費税法第36条第1項): the tax-inclusive cost of the
    // inventory held on the day before the registration date, bought while exempt,
    // at the standard and at the reduced rate; yen.
    std::int64_t inventoryStandard = 0;
    std::int64_t inventoryReduced = 0;
    // The business class (1-6) of a sales account slot, where it differs from
    // businessClass, the class of every other account.
    std::map<int, int> accountClasses;
    // The purchase date of a return of a purchase without a qualified invoice, by
    // the return row's key (ReturnRowKey).
    std::map<QString, QDate> returnPurchaseDates;

    bool HasPeriod() const { return periodFrom.isValid() && periodTo.isValid(); }
    // The first day the business is taxed within this period, when it was exempt
    // before registering on a day after the period's first; none otherwise.
    std::optional<QDate> TaxableFrom(const QDate& from) const {
        if (!exemptBeforeRegistration || !registrationDate.isValid() || registrationDate <= from)
            return std::nullopt;
        return registrationDate;
    }
    // The class of the sales booked to this account slot.
    int ClassOfAccount(int slot) const {
        const auto it = accountClasses.find(slot);
        return it == accountClasses.end() ? businessClass : it->second;
    }

    friend bool operator==(const TaxReturnSettings&, const TaxReturnSettings&) = default;
};

// The key under which the purchase date of a return row is kept: the row's own
// fields (date, amount, the two account numbers, the description, the tax code),
// so that it holds while other rows are added, removed or moved.
QString ReturnRowKey(QStringView row);

// A whole number of yen as the settings and the command line take it: ASCII
// digits only, at most 15 of them; none for anything else.
std::optional<std::int64_t> YenArgument(QStringView text);

// The settings file: UTF-8 lines "key=value" (method, class, interim_national,
// interim_local; then, when set, period=FROM-TO, registered=DATE, exempt_before=1,
// inventory_10=YEN and inventory_8=YEN, a line account_class=SLOT:CLASS per account
// and return_purchase=DATE KEY per return)
// after a comment line; dates yyyy/MM/dd; LF line ends.
QByteArray FormatTaxReturnSettings(const TaxReturnSettings& settings);

struct SettingsRead {
    TaxReturnSettings settings;
    KeptRead kept;  // how the file read: whether it is there, the lines not taken

    bool found() const { return kept.found(); }
    // Why some or all of it was not taken, in words; empty when read whole.
    QString problem() const { return kept.Describe(); }
};
// Reads the file; a missing file gives the defaults and no problem. A line that is
// not understood is left out (and named in problem), the rest is taken.
SettingsRead ParseTaxReturnSettings(QStringView text);
SettingsRead ReadTaxReturnSettings(const QString& path);

// The settings as a kind of kept file.
const KeptKind& TaxReturnSettingsKind();

// Replaces the file in one step through the keeper, its folder created when
// missing: a file there that did not read whole is set aside first (the notice
// says so), one that cannot be read is not replaced; on failure the reason.
KeptWrite WriteTaxReturnSettings(const QString& path, const TaxReturnSettings& settings,
                                 const QDateTime& now = QDateTime::currentDateTime());

// Where the settings of a books file live: in its companion folder in the data
// folder (empty for a name that leads elsewhere), and for a books file given by its
// path, the companion folder beside it.
QString TaxReturnSettingsPath(const Locations& locations, const QString& booksName);
QString TaxReturnSettingsPathBeside(const QString& booksPath);

}  // namespace tovmira::taxreturn
