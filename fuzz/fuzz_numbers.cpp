// The number rules of the data files on arbitrary text: lenient integers,
// comma lists (line-up lines, extra.dat) and heat result value lines.
#include "FuzzSupport.h"
#include "race/Numbers.h"
#include "race/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzsupport::Folder();
    const QString text = race::DecodeCp1250(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    for (const QString &line : race::SplitLines(text)) {
        race::ParseLenientInt(line);
        std::int16_t strict = 0;
        race::ParseStrictInt(line, &strict);
        const QList<std::int16_t> list = race::ParseCommaList(line);
        if (race::ParseCommaList(race::FormatCommaList(list)) != list)
            __builtin_trap();
        for (int laps = 1; laps <= 10; laps += 9) {
            const race::ResultValue v = race::DecodeValueLine(line, laps);
            if (v.finisher && v.hundredths < 0)
                __builtin_trap();
        }
        race::FormatDecimalComma(race::ParseLenientNumber(line));
    }
    return 0;
}
