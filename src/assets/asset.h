#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tovmira::assets {

// How an asset's cost becomes expense.
enum class Method {
    StraightLine,         // 定額法
    DecliningBalance,     // 定率法 (200 %, or 250 % for assets acquired 2007-04 to 2012-03)
    OldStraightLine,      // 旧定額法 (acquired before 2007-04-01)
    OldDecliningBalance,  // 旧定率法 (acquired before 2007-04-01)
    LumpSum,              // 一括償却資産: a third each year
    SmallItem,            // 少額の減価償却資産: expensed when put to use
    ImmediateWriteOff,    // 中小企業者等の少額減価償却資産の特例
};
inline constexpr std::array<Method, 7> kAllMethods = {
    Method::StraightLine,        Method::DecliningBalance, Method::OldStraightLine,
    Method::OldDecliningBalance, Method::LumpSum,          Method::SmallItem,
    Method::ImmediateWriteOff};

// The method's word in the register and in the imported CSV: 定額法, 定率法,
// 旧定額法, 旧定率法, 一括償却, 少額, 即時償却.
QString MethodName(Method method);
std::optional<Method> MethodFromName(QStringView name);
// Whether the method takes a useful life from the statutory tables.
bool UsesLife(Method method);

// The asset slots of the chart a register entry may name, and the default.
inline constexpr int kTangibleAssetSlot = 16;    // 有形固定資産
inline constexpr int kIntangibleAssetSlot = 18;  // 無形固定資産
bool IsAssetSlot(int slot);

struct Disposal {
    QDate date;
    std::int64_t proceeds = 0;  // yen received; 0 when scrapped
    friend bool operator==(const Disposal&, const Disposal&) = default;
};

// One line of the register. Amounts are whole yen.
struct Asset {
    int id = 0;  // unique in its register, kept from year to year
    QString name;
    QString kind;  // 種類, free text
    int quantity = 1;
    QDate acquired;
    QDate inUse;  // 供用開始日
    std::int64_t cost = 0;
    Method method = Method::StraightLine;
    int life = 0;  // years; 0 for a method that needs none
    int businessPercent = 100;
    // The book value at the start of the register's year; none for an asset
    // acquired in that year (its opening value is then the cost).
    std::optional<std::int64_t> opening;
    // 改定取得価額: the book value at the start of the first year in which the
    // declining balance went over to its revised rate; none before.
    std::optional<std::int64_t> revisedBase;
    int slot = kTangibleAssetSlot;
    std::optional<Disposal> disposal;

    friend bool operator==(const Asset&, const Asset&) = default;
};

// A posting the register remembers, so that it is not made twice.
struct PostingRecord {
    enum class Kind { Depreciation, Disposal };
    Kind kind = Kind::Depreciation;
    int year = 0;     // the fiscal year, named by the calendar year it starts in
    int assetId = 0;  // the disposed asset; 0 for the year's depreciation
    QDateTime postedAt;
    friend bool operator==(const PostingRecord&, const PostingRecord&) = default;
};

// The register of one books file: the assets at the start of its fiscal year.
struct AssetRegister {
    int year = 0;            // the fiscal year it is for; 0 when not known
    int firstMonth = 1;      // the month the fiscal year starts in
    bool blueReturn = true;  // 青色申告: needed for the small-business write-off
    std::vector<Asset> assets;
    std::vector<PostingRecord> postings;

    friend bool operator==(const AssetRegister&, const AssetRegister&) = default;
};

// The next free asset id of a register.
int NextAssetId(const AssetRegister& assets);

}  // namespace tovmira::assets
