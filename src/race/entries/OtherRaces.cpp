/*
 * Gathers riders of other race days. RidersOfRace resolves what the operator picked (a
 * configuration file, a folder holding one, or a data folder) down to a data folder. In that
 * folder the roster is preferred, and drivers.dat is read only when there is no roster.
 * SeasonDaysBesides lists the season's days other than the current one, and SeasonRiders merges
 * their riders. drivers.dat is read with the draw's strict reader, so one bad line leaves a day
 * with no names.
 */
#include "race/entries/OtherRaces.h"

#include "race/DataFiles.h"
#include "race/RaceFiles.h"
#include "race/RiderNames.h"
#include "race/TextFile.h"
#include "race/draw/DriverList.h"
#include "race/season/SeasonFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace race::entries {

namespace {

RaceRiders RidersOfDataFolder(const DataFolder &data)
{
    RaceRiders riders;
    // Once the roster exists, its reading alone decides; drivers.dat is not consulted even when
    // the roster cannot be read.
    if (FileExists(data.roster())) {
        riders.ok = ReadRoster(data.roster(), &riders.names, &riders.error);
        return riders;
    }
    const draw::DriverList drivers = draw::ReadDrivers(data.drivers());
    riders.ok = drivers.ok;
    riders.names = drivers.names;
    riders.error = drivers.error;
    return riders;
}

RaceRiders RidersOfConfig(const QString &configPath)
{
    Config config;
    RaceRiders riders;
    // When the configuration cannot be read, ok stays false and ReadConfig's message is returned.
    if (!ReadConfig(configPath, &config, &riders.error))
        return riders;
    return RidersOfDataFolder(DataFolder(config.dataDir));
}

bool SamePath(const QString &a, const QString &b)
{
    // canonicalFilePath is empty for a path that does not exist, so a missing file never counts as
    // the same path, not even as itself.
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

RaceRiders RidersOfRace(const QString &picked)
{
    const QFileInfo info(picked);
    if (info.isFile())
        return RidersOfConfig(picked);
    if (!info.isDir()) {
        RaceRiders none;
        none.error = QStringLiteral("Složka \u201E%1\u201C neexistuje.").arg(QDir::toNativeSeparators(picked));
        return none;
    }
    const QDir folder(info.absoluteFilePath());
    // A configuration in the folder takes precedence over any data files lying there.
    if (FileExists(folder.filePath(files::Config())))
        return RidersOfConfig(folder.filePath(files::Config()));
    const DataFolder data(folder.path() + QLatin1Char('/'));
    if (!FileExists(data.roster()) && !FileExists(data.drivers())) {
        RaceRiders none;
        none.error = QStringLiteral("Ve složce \u201E%1\u201C není závod: chybí v ní %2, %3 i %4.")
                         .arg(QDir::toNativeSeparators(folder.path()), files::Config(), files::Roster(),
                              files::Drivers());
        return none;
    }
    return RidersOfDataFolder(data);
}

OtherSeasonDays SeasonDaysBesides(const QString &configPath, const QString &namedSeason)
{
    OtherSeasonDays other;
    QStringList problems;
    // A named season file is used as given. Otherwise FindSeasonOf searches, and its problems are
    // joined into error when it finds nothing.
    other.seasonPath = namedSeason.isEmpty() ? season::FindSeasonOf(configPath, &problems) : namedSeason;
    if (other.seasonPath.isEmpty()) {
        other.error = problems.join(QLatin1Char('\n'));
        return other;
    }
    season::SeasonFile file;
    if (!season::ReadSeasonFile(other.seasonPath, &file, &other.error))
        return other;
    for (const season::SeasonDayEntry &day : file.days) {
        // Days are compared by canonical path, so the current day is left out however its path is
        // spelled. A day whose configuration is missing matches nothing and is kept.
        if (!SamePath(day.configPath, configPath))
            other.days << SeasonRaceDay{day.label, day.configPath};
    }
    return other;
}

QStringList SeasonRiders(const QList<SeasonRaceDay> &days, QStringList *problems)
{
    QStringList names;
    QSet<QString> seen;
    for (const SeasonRaceDay &day : days) {
        const RaceRiders riders = RidersOfConfig(day.configPath);
        // An unreadable day adds its message and is skipped; problems is dereferenced without a
        // check, so it must not be null here.
        if (!riders.ok) {
            problems->append(riders.error);
            continue;
        }
        for (const QString &name : riders.names) {
            // The key comes from the untrimmed name, and the first spelling met across the days
            // wins, stored trimmed.
            const QString key = RiderKey(name);
            if (!seen.contains(key)) {
                seen.insert(key);
                names << name.trimmed();
            }
        }
    }
    return names;
}

} // namespace race::entries
