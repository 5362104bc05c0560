#pragma once
// The board's content at each moment of the race day: a heat before and
// during its run (from exactly what the heat screen shows, so taking a press
// back or rebuilding a heat after a crash changes the board alike), a
// confirmed heat's result, the standings and the champion.

#include "race/board/BoardContent.h"

namespace race {

class HeatRun;
struct RaceResults;

// Before any start list: the race's name alone.
BoardContent BoardIdle();

// Before START the heat's line-up (lane, start number, name); from START on
// the clock, the leader's lap and the running order: finishers with their
// times in finishing order, then riders still riding by laps done (the one
// through the line first ahead), then retirements. "POSLEDNÍ KOLO" while the
// leader rides the last lap.
BoardContent BoardFromHeat(const HeatRun &run);
// The clock of BoardFromHeat(run) alone, for the ticks of the race clock:
// the running clock, after the leader's finish the clock of the riders still
// riding, at the end the leader's time; "" before START.
QString BoardClock(const HeatRun &run);

// The stored result of heat with places, times and points; the standings
// when the heat is not among the results.
BoardContent BoardHeatResult(const RaceResults &results, int heat);

// The standings; once the race is decided, the champion over the final
// standings. Without a start list, BoardIdle().
BoardContent BoardStandings(const RaceResults &results);

} // namespace race
