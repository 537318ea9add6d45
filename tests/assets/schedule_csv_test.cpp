#include "assets/schedule_csv.h"

#include <gtest/gtest.h>

#include "assets/asset_builders.h"
#include "assets/register_carry.h"

using namespace tovmira;
using namespace tovmira::assets;

TEST(ScheduleCsv, ACorporationsLinesCarryTheKindAndNoBusinessShare) {
    AssetRegister assets;
    assets.year = 2025;
    Asset machine = test::AssetOf(1, "旋盤, 大型", Method::DecliningBalance, 1000000,
                                  QDate(2019, 1, 1), 10, 262144);
    machine.kind = QStringLiteral("機械及び装置");
    assets.assets.push_back(machine);
    const QStringList lines =
        ScheduleCsvLines(ComputeSchedule(assets, kCorporate, PeriodOf(assets)));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(u"種類,資産の名称,数量,"));
    // The switch year of the 200 % method: 262,144 x 0.250 = 65,536.
    EXPECT_EQ(lines[1],
              u"機械及び装置,\"旋盤, 大型\",1,2019/01/01,1000000,262144,定率法,10,0.250,12/12,"
              u"65536,0,65536,196608,改定償却率");
}
