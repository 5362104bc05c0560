// Start-up over a roster.dat and table.dat made of arbitrary bytes: the
// input is split at the first NUL byte into the two files.
#include "FuzzSupport.h"
#include "race/Module1.h"
#include "race/RaceFiles.h"
#include "race/Ranking.h"
#include "race/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    const QByteArray roster = split < 0 ? bytes : bytes.left(split);
    const QByteArray table = split < 0 ? QByteArray() : bytes.mid(split + 1);
    const QString folder = fuzzsupport::Folder();
    fuzzsupport::WriteInput(QStringLiteral("roster.dat"), reinterpret_cast<const std::uint8_t *>(roster.constData()), size_t(roster.size()));
    fuzzsupport::WriteInput(QStringLiteral("table.dat"), reinterpret_cast<const std::uint8_t *>(table.constData()), size_t(table.size()));
    const QByteArray config = "5\r\n" + race::EncodeCp1250(folder) + "\r\n3\r\n";
    const QString configPath = fuzzsupport::WriteInput(QStringLiteral("gp_zeva.dat"), reinterpret_cast<const std::uint8_t *>(config.constData()), size_t(config.size()));
    race::ResetRaceState();
    QString error;
    if (race::LoadRace(configPath, &error)) {
        if (Module1::RiderCount < 0 || Module1::RiderCount > 20)
            __builtin_trap();
        const int t = race::RankRiders();
        if (t < 0 || t > Module1::RiderCount)
            __builtin_trap();
        race::TableLines();
    }
    return 0;
}
