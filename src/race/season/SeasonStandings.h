#pragma once
// The standings of a season, from its race days' own files, read only.
//
// A day counts once its standings are final; until then it is shown as
// "probíhá" and gives nothing. Each rider's place on a day is his position in
// the day's final standings (the run-off included), riders sharing a
// position ("6-7.") both taking the better place; the place gives the day's
// points by the season's points line. Riders are the same rider on two days
// when their names are the same after trimming blanks; names that differ
// only in diacritics or case are named in a warning, not merged. Level on
// points, more day wins rank higher, then more second places, and so on,
// then the better place on the latest day that counts; riders still level
// share the position.

#include "race/results/StandingsRows.h"
#include "race/season/SeasonFile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace race::season {

// What a race day gives the season.
struct DayResult {
    bool decided = false;   // the standings are final
    struct Place {
        QString name;       // trimmed
        int place = 0;      // 1.., the better place of a shared position
    };
    QList<Place> places;    // in the day's standings order; empty while undecided
};

// What a day whose standings are final gives the season: each rider's name,
// trimmed, and the number of his position, whatever its label reads.
DayResult DecidedDay(const QList<StandingsRow> &rows);

// Reads the day whose configuration is configPath without taking its data
// folder or writing anything: a day whose program is running is read as its
// files stand between two of its writes (see ReadDayAtRest). False with the
// day's Czech message when it cannot be read.
bool ReadDayResult(const QString &configPath, DayResult *result, QString *error);

struct SeasonDay {
    int line = 0;           // of the season file
    QString label;
    QString configPath;
    bool counted = false;   // decided: its places count
};

struct SeasonRow {
    int position = 0;       // 1.., shared by riders level in every respect
    QString positionText;   // "3." or, shared, "3-4."
    QString name;
    int points = 0;
    QList<int> places;      // one per day; 0: no place (missed, or the day does not count yet)
};

struct SeasonStandings {
    QString title;
    QList<SeasonDay> days;
    QList<SeasonRow> rows;  // in standings order
    QStringList nameWarnings;   // Czech: names alike but not the same, for every reader
    QStringList dayNotes;       // Czech, naming the season file's line: the days not counted yet
};

// The standings from the days' results, one per day of the file, in order.
SeasonStandings ComputeSeasonStandings(const SeasonFile &file, const QList<DayResult> &results);

// Reads every day of the file and computes the standings. False with a Czech
// message naming the line of the season file whose day cannot be read.
bool BuildSeasonStandings(const SeasonFile &file, SeasonStandings *standings, QString *error);

// Reads the season file and builds its standings.
bool ReadSeasonStandings(const QString &seasonPath, SeasonStandings *standings, QString *error);

// The season a race day belongs to, as it stands: read from the season file
// named at start (namedSeason) or, when none was named, from the one that
// FindSeasonOf finds for the day.
struct DaySeason {
    QString seasonPath;         // empty when the day belongs to no season
    SeasonStandings standings;  // valid when seasonPath is set and error empty
    QString error;              // Czech: why the season cannot be shown
    bool shown() const { return !seasonPath.isEmpty() && error.isEmpty(); }
};
DaySeason ReadSeasonOfDay(const QString &configPath, const QString &namedSeason);

// A day's column heading: its label, "(probíhá)" added while it does not count.
QString DayHeading(const SeasonDay &day);
// The text of a rider's place on a day: the place, "-" for a day that counts
// and he missed, empty for a day that does not count yet.
QString DayPlaceText(const SeasonStandings &standings, const SeasonRow &row, qsizetype day);

} // namespace race::season
