// Line-up files on arbitrary bytes: the first byte picks the heat (1 to 7)
// and the laps, the rest is the line-up file of a twelve-rider race, or
// extra.dat for the run-off.
#include "FuzzSupport.h"
#include "race/DataFiles.h"
#include "race/RaceDay.h"
#include "race/FileWrites.h"
#include "race/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int heat = 1 + data[0] % 7;
    const int laps = 1 + data[0] / 7 % 10;
    constexpr int kRiders = 12;
    const QString folder = fuzzsupport::Folder();
    QStringList names, table;
    for (int i = 1; i <= kRiders; ++i) {
        names << QStringLiteral("Jezdec %1").arg(i);
        // Some riders near or at their four heats, each placed sixth (no
        // points), so the score table is one the load checks accept.
        const int ridden = i % (race::kMaxHeatsPerRider + 1);
        table << names.last() << QStringLiteral("0") << QString::number(ridden);
        for (int heat = 0; heat < race::kMaxHeatsPerRider; ++heat)
            table << (heat < ridden ? QStringLiteral("6") : QStringLiteral("0"));
    }
    QString error;
    if (!race::WriteLines(folder + race::files::Roster(), names, &error)
        || !race::WriteLines(folder + race::files::Table(), table, &error)
        || !race::WriteLines(folder + race::files::Config(),
                             {QString::number(laps), folder, QStringLiteral("1")}, &error))
        __builtin_trap();
    race::RaceDay day;
    if (!day.load(folder + race::files::Config(), &error))
        __builtin_trap();
    const QString file = heat == 7 ? race::files::Extra() : race::files::Lineup(kRiders);
    fuzzsupport::WriteInput(file, data + 1, size - 1);
    race::HeatSetup setup;
    if (day.heatSetup(heat, &setup, &error)) {
        if (setup.riders.isEmpty() || setup.riders.size() > 10 || setup.names.size() != setup.riders.size())
            __builtin_trap();
        for (const auto rider : setup.riders)
            if (rider < 1 || rider > kRiders)
                __builtin_trap();
    } else if (error.isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
