// Line-up files on arbitrary bytes: the first byte picks the heat (1 to 7),
// the rest is the line-up file of a twelve-rider race, or extra.dat for the
// run-off.
#include "FuzzSupport.h"
#include "race/Module1.h"
#include "race/RaceFiles.h"
#include "race/heat/HeatFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int heat = 1 + data[0] % 7;
    race::ResetRaceState();
    using namespace Module1;
    DataDir = fuzzsupport::Folder();
    LapCount = Int16(1 + data[0] / 7 % 10);
    RiderCount = 12;
    for (int i = 1; i <= RiderCount; ++i) {
        RiderNames[size_t(i)] = QStringLiteral("Jezdec %1").arg(i);
        ScoreTable[size_t(i)][5] = Int16(i % 6);
    }
    const QString file = heat == 7 ? QStringLiteral("extra.dat") : race::LineupFileName(RiderCount);
    fuzzsupport::WriteInput(file, data + 1, size - 1);
    race::HeatSetup setup;
    QString error;
    if (race::LoadHeatSetup(heat, &setup, &error)) {
        if (setup.riders.isEmpty() || setup.riders.size() > 10 || setup.names.size() != setup.riders.size())
            __builtin_trap();
        for (const Int16 rider : setup.riders)
            if (rider < 1 || rider > RiderCount)
                __builtin_trap();
    } else if (error.isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
