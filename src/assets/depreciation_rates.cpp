#include "assets/depreciation_rates.h"

#include <array>

namespace tovmira::assets {

namespace {

constexpr std::size_t kLives = kLongestLife - kShortestLife + 1;

// 減価償却資産の耐用年数等に関する省令 別表第八「平成十九年四月一日以後に取得をさ
// れた減価償却資産の定額法の償却率表」, lives 2 to 50. Checked against the table's
// text (e-Gov, as reproduced by iuris.jp) and the National Tax Agency's 償却率表.
constexpr std::array<int, kLives> kStraightLine = {
    500, 334, 250, 200, 167, 143, 125, 112, 100,      // 2-10
    91,  84,  77,  72,  67,  63,  59,  56,  53,  50,  // 11-20
    48,  46,  44,  42,  40,  39,  38,  36,  35,  34,  // 21-30
    33,  32,  31,  30,  29,  28,  28,  27,  26,  25,  // 31-40
    25,  24,  24,  23,  23,  22,  22,  21,  21,  20,  // 41-50
};

// 別表第十「平成二十四年四月一日以後に取得をされた減価償却資産の定率法の償却率、
// 改定償却率及び保証率の表」(the 200 % declining balance), lives 2 to 50: 償却率,
// 改定償却率, 保証率. Checked against the National Tax Agency's 償却率表 as
// reproduced by two independent secondary sources.
constexpr std::array<RateRow, kLives> kDouble200 = {{
    {1000, 0, 0},     {667, 1000, 11089}, {500, 1000, 12499}, {400, 500, 10800},
    {333, 334, 9911}, {286, 334, 8680},   {250, 334, 7909},   {222, 250, 7126},
    {200, 250, 6552},  // 2-10
    {182, 200, 5992}, {167, 200, 5566},   {154, 167, 5180},   {143, 167, 4854},
    {133, 143, 4565}, {125, 143, 4294},   {118, 125, 4038},   {111, 112, 3884},
    {105, 112, 3693}, {100, 112, 3486},  // 11-20
    {95, 100, 3335},  {91, 100, 3182},    {87, 91, 3052},     {83, 84, 2969},
    {80, 84, 2841},   {77, 84, 2716},     {74, 77, 2624},     {71, 72, 2568},
    {69, 72, 2463},   {67, 72, 2366},  // 21-30
    {65, 67, 2286},   {63, 67, 2216},     {61, 63, 2161},     {59, 63, 2097},
    {57, 59, 2051},   {56, 59, 1974},     {54, 56, 1950},     {53, 56, 1882},
    {51, 53, 1860},   {50, 53, 1791},  // 31-40
    {49, 50, 1741},   {48, 50, 1694},     {47, 48, 1664},     {45, 46, 1664},
    {44, 46, 1634},   {43, 44, 1601},     {43, 44, 1532},     {42, 44, 1499},
    {41, 42, 1475},   {40, 42, 1440},  // 41-50
}};

// 別表第九「平成十九年四月一日から平成二十四年三月三十一日までの間に取得をされた
// 減価償却資産の定率法の償却率、改定償却率及び保証率の表」(the 250 % declining
// balance), lives 2 to 50, from the same secondary sources.
constexpr std::array<RateRow, kLives> kDouble250 = {{
    {1000, 0, 0},     {833, 1000, 2789}, {625, 1000, 5274}, {500, 1000, 6249},
    {417, 500, 5776}, {357, 500, 5496},  {313, 334, 5111},  {278, 334, 4731},
    {250, 334, 4448},  // 2-10
    {227, 250, 4123}, {208, 250, 3870},  {192, 200, 3633},  {179, 200, 3389},
    {167, 200, 3217}, {156, 167, 3063},  {147, 167, 2905},  {139, 143, 2757},
    {132, 143, 2616}, {125, 143, 2517},  // 11-20
    {119, 125, 2408}, {114, 125, 2296},  {109, 112, 2226},  {104, 112, 2157},
    {100, 112, 2058}, {96, 100, 1989},   {93, 100, 1902},   {89, 91, 1866},
    {86, 91, 1803},   {83, 84, 1766},  // 21-30
    {81, 84, 1688},   {78, 84, 1655},    {76, 77, 1585},    {74, 77, 1532},
    {71, 72, 1532},   {69, 72, 1494},    {68, 72, 1425},    {66, 67, 1393},
    {64, 67, 1370},   {63, 67, 1317},  // 31-40
    {61, 63, 1306},   {60, 63, 1261},    {58, 59, 1248},    {57, 59, 1210},
    {56, 59, 1175},   {54, 56, 1175},    {53, 56, 1153},    {52, 53, 1126},
    {51, 53, 1102},   {50, 53, 1072},  // 41-50
}};

// 別表第七「平成十九年三月三十一日以前に取得をされた減価償却資産の償却率表」:
// the 旧定額法 and 旧定率法 rates, lives 2 to 50. Checked against the National Tax
// Agency's 償却率表 as reproduced by secondary sources; the 旧定率法 column equals
// the 減価率 of the municipal tables for 償却資産.
constexpr std::array<int, kLives> kOldStraightLine = {
    500, 333, 250, 200, 166, 142, 125, 111, 100,      // 2-10
    90,  83,  76,  71,  66,  62,  58,  55,  52,  50,  // 11-20
    48,  46,  44,  42,  40,  39,  37,  36,  35,  34,  // 21-30
    33,  32,  31,  30,  29,  28,  27,  27,  26,  25,  // 31-40
    25,  24,  24,  23,  23,  22,  22,  21,  21,  20,  // 41-50
};
constexpr std::array<int, kLives> kOldDecliningBalance = {
    684, 536, 438, 369, 319, 280, 250, 226, 206,       // 2-10
    189, 175, 162, 152, 142, 134, 127, 120, 114, 109,  // 11-20
    104, 99,  95,  92,  88,  85,  82,  79,  76,  74,   // 21-30
    72,  69,  67,  66,  64,  62,  60,  59,  57,  56,   // 31-40
    55,  53,  52,  51,  50,  49,  48,  47,  46,  45,   // 41-50
};

bool InTable(int life) {
    return life >= kShortestLife && life <= kLongestLife;
}

}  // namespace

std::optional<int> StraightLineRate(int life) {
    if (!InTable(life)) return std::nullopt;
    return kStraightLine[life - kShortestLife];
}

std::optional<RateRow> DecliningBalanceRates(int life, const QDate& acquired) {
    if (!InTable(life)) return std::nullopt;
    const auto& table = acquired < kDouble200From ? kDouble250 : kDouble200;
    return table[life - kShortestLife];
}

std::optional<int> OldStraightLineRate(int life) {
    if (!InTable(life)) return std::nullopt;
    return kOldStraightLine[life - kShortestLife];
}

std::optional<int> OldDecliningBalanceRate(int life) {
    if (!InTable(life)) return std::nullopt;
    return kOldDecliningBalance[life - kShortestLife];
}

}  // namespace tovmira::assets
