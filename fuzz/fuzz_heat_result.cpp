// A heat result file on arbitrary bytes, read and turned into the rows of
// the heat results screen.
#include "FuzzSupport.h"
#include "screens/results/HeatResultFile.h"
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
    const results::HeatResult result = results::ReadHeatRecords(read.lines, lapCount);
    if (result.records.size() > results::kMaxResultRows || result.recordsInFile < result.records.size())
        __builtin_trap();
    results::HeatResultWarning(result, path);
    if (results::ResultRows(result.records).size() != result.records.size())
        __builtin_trap();
    return 0;
}
