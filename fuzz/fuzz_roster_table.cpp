// Start-up over a roster.dat and table.dat made of arbitrary bytes: the
// input is split at the first NUL byte into the two files.
#include "FuzzSupport.h"
#include "race/RaceDay.h"
#include "race/RaceFiles.h"
#include "race/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The input is split at the first NUL byte. With no NUL at all, roster.dat gets every byte and
    // table.dat is written empty.
    const qsizetype split = bytes.indexOf('\0');
    const QByteArray roster = split < 0 ? bytes : bytes.left(split);
    const QByteArray table = split < 0 ? QByteArray() : bytes.mid(split + 1);
    const QString folder = fuzzsupport::Folder();
    fuzzsupport::WriteInput(QStringLiteral("roster.dat"), reinterpret_cast<const std::uint8_t *>(roster.constData()), size_t(roster.size()));
    fuzzsupport::WriteInput(QStringLiteral("table.dat"), reinterpret_cast<const std::uint8_t *>(table.constData()), size_t(table.size()));
    // Five laps, and the fuzz folder on the second line. Through that line the race day's load
    // reaches the roster.dat and table.dat just written beside it.
    const QByteArray config = "5\r\n" + race::EncodeCp1250(folder) + "\r\n3\r\n";
    const QString configPath = fuzzsupport::WriteInput(QStringLiteral("gp_zeva.dat"), reinterpret_cast<const std::uint8_t *>(config.constData()), size_t(config.size()));
    race::RaceDay day;
    QString error;
    // A load that fails is an acceptable answer to bad files. Only a day that loads is checked
    // further.
    if (day.load(configPath, &error)) {
        const int riders = day.riderCount();
        // A loaded day holds 0 to 20 riders, and its rank order names each one exactly once by
        // count.
        if (riders < 0 || riders > 20 || day.rankOrder().size() != riders)
            __builtin_trap();
        QList<race::ScoreRow> scores;
        for (int i = 1; i <= riders; ++i)
            scores.append(day.score(i));
        // The table is written back as seven lines a rider, so 3 riders give 21 lines. A score or
        // name that spreads over more or fewer lines traps.
        if (race::TableLines(day.riderNames(), scores).size() != riders * 7)
            __builtin_trap();
    }
    return 0;
}
