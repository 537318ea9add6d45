// Feeds arbitrary bytes to the readers of the asset register: the register file
// and the register CSV. None may crash; a register read back is written the same
// way again, an imported asset passes the asset checks, and the year's schedule of
// either has no negative book value.
#include "assets/register_carry.h"
#include "assets/register_csv.h"
#include "assets/register_file.h"
#include "assets/schedule.h"

using namespace tovmira;
using namespace tovmira::assets;

namespace {

void CheckSchedule(const AssetRegister& assets) {
    const int year = assets.year >= 1900 && assets.year <= 2100 ? assets.year : 2025;
    for (BusinessType type : {kCorporate, kIndividual}) {
        const Schedule schedule =
            ComputeSchedule(assets, type, PeriodOfYear(year, assets.firstMonth));
        for (const ScheduleRow& row : schedule.rows) {
            const YearFigures& figures = row.figures;
            if (figures.closing < 0 || figures.total < 0 || figures.expensed > figures.total)
                __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const RegisterRead read = ParseRegister(QString::fromUtf8(bytes));
    const QByteArray once = FormatRegister(read.assets);
    const RegisterRead again = ParseRegister(QString::fromUtf8(once));
    if (!again.read.damaged.isEmpty() || FormatRegister(again.assets) != once) __builtin_trap();
    // An asset taken from the register passes the checks an imported one passes.
    for (const Asset& asset : read.assets.assets)
        if (!AssetProblem(asset).isEmpty()) __builtin_trap();
    CheckSchedule(read.assets);

    const CsvRegisterRead imported = ReadRegisterCsv(bytes);
    AssetRegister fromCsv;
    for (const Asset& asset : imported.assets) {
        if (!AssetProblem(asset).isEmpty()) __builtin_trap();
        fromCsv.assets.push_back(asset);
    }
    CheckSchedule(fromCsv);
    return 0;
}
