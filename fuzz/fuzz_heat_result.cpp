// A heat result file on arbitrary bytes, read and turned into the rows of
// the heat results screen.
#include "FuzzSupport.h"
#include "race/results/HeatResultFile.h"
#include "race/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int lapCount = 1 + data[0] % 10;
    const QString path = fuzzsupport::WriteInput(QStringLiteral("jizda1.dat"), data + 1, size - 1);
    const race::ReadResult read = race::ReadLines(path);
    if (!read.ok)
        return 0;
    const race::HeatResult result = race::ReadHeatRecords(read.lines, lapCount);
    if (result.records.size() > race::kMaxHeatResultRows || result.recordsInFile < result.records.size())
        __builtin_trap();
    race::HeatResultWarning(result, path);
    if (race::ResultRows(result.records).size() != result.records.size())
        __builtin_trap();
    return 0;
}
