#pragma once
// Riders of other race days, to enter them again: of a race the operator
// picks (its configuration, the folder that holds it, or its data folder),
// and of the other days of the season the day belongs to. Read only; a day
// whose program is running is read as its files stand.

#include <QList>
#include <QString>
#include <QStringList>

namespace race::entries {

struct RaceRiders {
    bool ok = false;
    QStringList names;   // the start list when drawn, else drivers.dat
    QString error;       // Czech, names the file or folder
};

// The riders of the race at picked: a configuration file, a folder holding
// one (gp_zeva.dat), or a data folder (holding roster.dat or drivers.dat).
RaceRiders RidersOfRace(const QString &picked);

// A day of the season other than the one being entered.
struct SeasonRaceDay {
    QString label;
    QString configPath;
};

struct OtherSeasonDays {
    QString seasonPath;           // empty when the day belongs to no season
    QList<SeasonRaceDay> days;    // in the season file's order
    QString error;                // Czech: why the season file cannot be read
};

// The season's other days for the day of configPath: of the season file
// named at start (namedSeason) or, when none was named, of the one found
// beside the day as the season's standings find it.
OtherSeasonDays SeasonDaysBesides(const QString &configPath, const QString &namedSeason);

// The riders of the days, each rider once, as first spelled; days that
// cannot be read are left out and their messages added to problems.
QStringList SeasonRiders(const QList<SeasonRaceDay> &days, QStringList *problems);

} // namespace race::entries
