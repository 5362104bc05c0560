#pragma once
// The race day's results as the sheets that leave the screen show them: the
// start list, every ridden heat with its lap times, the standings and the
// champion. Built read-only from the race day and its stored files; every
// text is already formatted for use outside the operator's screens (times in
// the export form of TimeFormat.h), next to the raw number.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace race {

class RaceDay;

struct StartListEntry {
    int startNumber = 0;
    QString name;
};

// One lap of a rider in a heat. Its hundredths come from the same whole
// hundredths as the rider's time, so a finisher's laps add up to it.
struct LapTime {
    std::int64_t hundredths = 0;
    QString text;          // "31,25", the export form
    bool fastest = false;  // the heat's fastest lap
};

// One row of a ridden heat: finishers in place order, then retirements.
struct HeatSheetRow {
    int place = 0;            // 1.. in file order
    QString placeText;        // "1." for a finisher, "DNF" for a retirement
    int startNumber = 0;      // 0 when the name is not on the start list
    QString name;
    bool finisher = false;
    std::int64_t hundredths = 0;  // finish time, when finisher
    QString time;             // finish time "1:23,45", or "Odstoupil v N. kole"
    int retiredLap = 0;       // the lap a retirement came in, 0 for a finisher
    QString gap;              // "+0,65" behind the winner, "DNF", empty for the winner
    int points = 0;           // 0 in the run-off
    QString pointsText;       // empty in the run-off
    int lapsRidden = 0;       // lap presses stored; without them, from the result
    QList<LapTime> laps;
};

struct HeatSheet {
    int heat = 0;
    QString title;          // "Výsledky 3. jízdy"; the run-off "Rozjížďka o vítěze"
    bool scored = true;     // false for the run-off, which scores nothing
    bool calledOff = false; // the run-off called off by closing the race
    bool hasLapTimes = false;
    QList<HeatSheetRow> rows;
};

struct StandingsEntry {
    QString position;   // shared by riders level on points: "2-3."
    int startNumber = 0;
    QString name;
    int points = 0;
    QString pointsText;
    std::array<QString, 3> heatPlaces;  // J1, J2, J3: "-" while not ridden
    QString runoffPlace;                // DJ: "-" when not ridden
    int rank = 0;                       // the position's first number: 2 for "2-3."
};

struct RaceResults {
    QList<StartListEntry> startList;
    QList<HeatSheet> heats;             // ridden heats in heat order
    QList<StandingsEntry> standings;    // in ranking order
    QString champion;                   // once the standings are final
    QStringList problems;               // Czech, a file that could not be read
};

RaceResults BuildRaceResults(const RaceDay &day);

} // namespace race
