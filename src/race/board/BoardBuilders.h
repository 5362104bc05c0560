#pragma once
// The board's content at each moment of the race day: the draw's poster, the
// start list, a heat before and during its run (built with the heat screen's
// view, HeatViews.h, so taking a press back or rebuilding a heat after a
// crash changes the board alike), a confirmed heat's result, the standings, the
// champion's moment and the final standings.

#include "race/board/BoardContent.h"

#include <QDate>

namespace race {

class HeatHistory;
class HeatRun;
struct RaceResults;

// Before the race day is read: the race's name alone.
BoardContent BoardIdle();
// Before and during the draw: the race's name, the day and
// "Losování startovních čísel".
BoardContent BoardDraw(const QDate &day);
// The champion's own moment: his name under "Vítěz Grand Prix ZEVA" (a
// woman's under "Vítězka Grand Prix ZEVA").
BoardContent BoardWinner(const QString &champion);
// What the board shows between heats on day: the draw's poster before any
// start list, otherwise BoardStandings(results).
BoardContent BoardBetweenHeats(const RaceResults &results, const QDate &day);

// The headline of heat on the board: "3. jízda", the run-off
// "Rozjížďka o vítěze".
QString BoardHeatName(int heat);

// Before START the heat's line-up (lane, start number, name); from START on
// the clock, the leader's lap and the running order: finishers with their
// times in finishing order, then riders still riding by laps done (the one
// through the line first ahead), then retirements. "POSLEDNÍ KOLO" while the
// leader rides the last lap. The clock as the heat screen shows it; of a
// HeatRun alone, as rebuilt from its actions: at the last action.
BoardContent BoardFromHeat(const HeatHistory &heat);
BoardContent BoardFromHeat(const HeatRun &run);
// The clock of BoardFromHeat(heat) alone, for the ticks of the race clock:
// the running clock, after the leader's finish the clock of the riders still
// riding, at the end the leader's time; "" before START.
QString BoardClock(const HeatHistory &heat);
QString BoardClock(const HeatRun &run);

// The stored result of heat with places, times and points (a retirement's
// time short, "DNF, 3. kolo"; the run-off without points); the standings
// when the heat is not among the results.
BoardContent BoardHeatResult(const RaceResults &results, int heat);

// The start list until a heat is ridden, then the standings; once the race
// is decided, the champion over the final standings, with the run-off's
// places of the riders who rode it. Without a start list, BoardIdle().
BoardContent BoardStandings(const RaceResults &results);

} // namespace race
