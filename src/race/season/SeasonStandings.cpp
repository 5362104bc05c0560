/*
 * Builds a season's standings from its race days. The season file is read first, then
 * BuildSeasonStandings reads each listed day through ReadDayResult, and ComputeSeasonStandings
 * turns the decided days into one tally per trimmed rider name. Tallies are ranked by Compare,
 * with names as a last resort so the order is fixed, and riders Compare finds level share a
 * position label. Undecided days give a note instead of points, and the latest decided day is the
 * final tie-break.
 */
#include "race/season/SeasonStandings.h"

#include "race/DayAtRest.h"
#include "race/RaceDay.h"
#include "race/RiderNames.h"
#include "race/SamePlace.h"
#include "race/results/StandingsRows.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace race::season {

namespace {

// One rider's running totals while days are added: places holds one entry per day of the file, 0
// where there is no place, and placeCounts grows only as far as the rider's worst place.
struct Tally {
    QString name;
    int points = 0;
    QList<int> places;
    QList<int> placeCounts;   // index p - 1: days placed p-th
};

// Which rider ranks higher: < 0 when a does, > 0 when b does, 0 when level.
int Compare(const Tally &a, const Tally &b, qsizetype latestDay)
{
    // Points first: a with 30 and b with 25 gives -5, so a ranks higher.
    if (a.points != b.points)
        return b.points - a.points;
    // value() reads 0 beyond a shorter list, so counts {2} against {2, 1} gives 1 and b ranks
    // higher.
    const qsizetype n = qMax(a.placeCounts.size(), b.placeCounts.size());
    for (qsizetype p = 0; p < n; ++p) {
        const int countA = a.placeCounts.value(p);
        const int countB = b.placeCounts.value(p);
        if (countA != countB)
            return countB - countA;
    }
    // With no day counted there is no day to compare; otherwise both places lists have an entry
    // for every day, so at() stays in range.
    if (latestDay < 0)
        return 0;
    // A place on the latest day is better than none there.
    const int placeA = a.places.at(latestDay);
    const int placeB = b.places.at(latestDay);
    if (placeA == placeB)
        return 0;
    if (placeA == 0 || placeB == 0)
        return placeA == 0 ? 1 : -1;
    return placeA - placeB;
}

// Groups riders whose names give the same RiderKey, in the order each key was first met, and
// writes one warning per group of two or more, with the labels of the days each name placed on.
QStringList NameWarnings(const QList<Tally> &riders, const QList<SeasonDay> &days)
{
    QHash<QString, QList<qsizetype>> alike;
    QStringList keys;
    for (qsizetype i = 0; i < riders.size(); ++i) {
        const QString key = RiderKey(riders.at(i).name);
        if (!alike.contains(key))
            keys << key;
        alike[key].append(i);
    }
    QStringList warnings;
    for (const QString &key : keys) {
        const QList<qsizetype> &group = alike.value(key);
        if (group.size() < 2)
            continue;
        QStringList names;
        for (const qsizetype i : group) {
            QStringList labels;
            for (qsizetype d = 0; d < days.size(); ++d) {
                if (riders.at(i).places.at(d) != 0)
                    labels << days.at(d).label;
            }
            names << QStringLiteral("\u201E%1\u201C (%2)").arg(riders.at(i).name, labels.join(QStringLiteral(", ")));
        }
        warnings << QStringLiteral("Jména %1 se liší jen diakritikou, velikostí písmen nebo mezerami; sezóna je vede "
                                   "jako různé jezdce.")
                        .arg(names.join(QStringLiteral(" a ")));
    }
    return warnings;
}

} // namespace

// Keeps the rows' order, so a name listed twice keeps its first row's place in
// ComputeSeasonStandings.
DayResult DecidedDay(const QList<StandingsRow> &rows)
{
    DayResult result;
    result.decided = true;
    for (const StandingsRow &row : rows)
        result.places.append({row.name.trimmed(), row.position});
    return result;
}

// Cleared first, so a failed read, or a day whose standings are not final, leaves an undecided,
// empty result.
bool ReadDayResult(const QString &configPath, DayResult *result, QString *error)
{
    *result = DayResult();
    // The day's program may be storing a heat right now: the day is taken
    // whole, before or after it.
    return ReadDayAtRest(configPath, [result](const RaceDay &day) {
        *result = day.standingsFinal() ? DecidedDay(StandingsRows(day)) : DayResult();
    }, error);
}

SeasonStandings ComputeSeasonStandings(const SeasonFile &file, const QList<DayResult> &results)
{
    SeasonStandings standings;
    standings.title = file.title;
    const qsizetype dayCount = file.days.size();
    QList<Tally> riders;
    QHash<QString, qsizetype> byName;
    qsizetype latestDay = -1;
    for (qsizetype d = 0; d < dayCount; ++d) {
        const SeasonDayEntry &entry = file.days.at(d);
        // value() gives an undecided result for a day missing from results, so that day just
        // counts nothing.
        const DayResult result = results.value(d);
        standings.days.append({entry.line, entry.label, entry.configPath, result.decided});
        if (!result.decided) {
            standings.dayNotes << SeasonLineMessage(file.path, entry.line,
                                                   QStringLiteral("závod \u201E%1\u201C ještě nemá rozhodnutého "
                                                                   "vítěze (probíhá); započítá se, až bude "
                                                                   "rozhodnut.")
                                                        .arg(entry.label));
            continue;
        }
        // Days go in file order, so this ends as the index of the last decided day.
        latestDay = d;
        for (const DayResult::Place &place : result.places) {
            // Riders match only by exact trimmed name; a new name starts with a zero place on
            // every day.
            auto found = byName.constFind(place.name);
            qsizetype index = 0;
            if (found == byName.constEnd()) {
                index = riders.size();
                byName.insert(place.name, index);
                Tally tally;
                tally.name = place.name;
                tally.places = QList<int>(dayCount, 0);
                riders.append(tally);
            } else {
                index = *found;
            }
            Tally &tally = riders[index];
            // The same name twice on one day keeps its better place.
            if (tally.places.at(d) != 0)
                continue;
            tally.places[d] = place.place;
            // value() gives 0 points for a place beyond the points line, e.g. 16th with fifteen
            // values.
            tally.points += file.points.value(place.place - 1);
            // A 5th place resizes placeCounts to five entries and counts at index 4.
            if (tally.placeCounts.size() < place.place)
                tally.placeCounts.resize(place.place);
            ++tally.placeCounts[place.place - 1];
        }
    }
    standings.nameWarnings = NameWarnings(riders, standings.days);

    // Names only fix the display order of riders Compare finds level; the shared position below
    // still comes from Compare alone.
    std::stable_sort(riders.begin(), riders.end(), [latestDay](const Tally &a, const Tally &b) {
        const int order = Compare(a, b, latestDay);
        if (order != 0)
            return order < 0;
        const int byLetters = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return byLetters != 0 ? byLetters < 0 : a.name < b.name;
    });
    // A run of level riders from j to k shares position j + 1: riders at indexes 5 and 6 both get
    // position 6 and "6-7.".
    qsizetype j = 0;
    while (j < riders.size()) {
        qsizetype k = j;
        while (k + 1 < riders.size() && Compare(riders.at(j), riders.at(k + 1), latestDay) == 0)
            ++k;
        const QString text = k == j ? QStringLiteral("%1.").arg(j + 1) : QStringLiteral("%1-%2.").arg(j + 1).arg(k + 1);
        for (qsizetype i = j; i <= k; ++i)
            standings.rows.append({int(j) + 1, text, riders.at(i).name, riders.at(i).points, riders.at(i).places});
        j = k + 1;
    }
    return standings;
}

// Stops at the first day that cannot be read, the season line's message followed by the day's own;
// standings stay untouched then.
bool BuildSeasonStandings(const SeasonFile &file, SeasonStandings *standings, QString *error)
{
    QList<DayResult> results;
    for (const SeasonDayEntry &entry : file.days) {
        DayResult result;
        QString dayError;
        if (!ReadDayResult(entry.configPath, &result, &dayError)) {
            *error = SeasonLineMessage(file.path, entry.line,
                                       QStringLiteral("závod \u201E%1\u201C nelze přečíst.\n").arg(entry.label))
                     + dayError;
            return false;
        }
        results.append(result);
    }
    *standings = ComputeSeasonStandings(file, results);
    return true;
}

bool ReadSeasonStandings(const QString &seasonPath, SeasonStandings *standings, QString *error)
{
    SeasonFile file;
    return ReadSeasonFile(seasonPath, &file, error) && BuildSeasonStandings(file, standings, error);
}

// A named season is not searched for, so whether it lists this day is checked below with
// SamePlace.
DaySeason ReadSeasonOfDay(const QString &configPath, const QString &namedSeason)
{
    DaySeason season;
    if (namedSeason.isEmpty()) {
        QStringList problems;
        season.seasonPath = FindSeasonOf(configPath, &problems);
        if (season.seasonPath.isEmpty()) {
            // A season file beside the day that cannot be read is told;
            // none at all is a day of its own.
            season.error = problems.join(u'\n');
            return season;
        }
    } else {
        season.seasonPath = QDir::cleanPath(QFileInfo(namedSeason).absoluteFilePath());
    }
    SeasonFile file;
    if (!ReadSeasonFile(season.seasonPath, &file, &season.error))
        return season;
    const QString config = QDir::cleanPath(QFileInfo(configPath).absoluteFilePath());
    const bool listed = std::any_of(file.days.cbegin(), file.days.cend(), [&config](const SeasonDayEntry &day) {
        return SamePlace(day.configPath, config);
    });
    if (!listed) {
        season.error = QStringLiteral("Tento závod (%1) není uveden v souboru sezóny \u201E%2\u201C.")
                           .arg(QDir::toNativeSeparators(config), QDir::toNativeSeparators(season.seasonPath));
        return season;
    }
    // Its result is not needed: a failure leaves its message in season.error, which shown()
    // checks.
    BuildSeasonStandings(file, &season.standings, &season.error);
    return season;
}

QString DayHeading(const SeasonDay &day)
{
    return day.counted ? day.label : day.label + QStringLiteral(" (probíhá)");
}

QString DayPlaceText(const SeasonStandings &standings, const SeasonRow &row, qsizetype day)
{
    if (!standings.days.at(day).counted)
        return {};
    const int place = row.places.value(day);
    return place == 0 ? QStringLiteral("-") : QString::number(place);
}

} // namespace race::season
