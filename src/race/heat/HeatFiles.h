#pragma once
// What a heat reads when its screen opens and what it stores when the
// operator confirms it.

#include "race/heat/HeatRun.h"

#include <QString>

namespace race {

// The set-up of heat `heat` from the race state and its line-up: line `heat`
// of the line-up file for heats 1 to 6, the first line of extra.dat for the
// run-off. Fails, with a Czech message naming the file, the line and the
// problem, when the heat cannot be run as stored: laps outside 1 to 10, the
// file missing or short, an empty line-up, more than 10 riders, a start
// number outside the start list, a rider twice, or a rider who already has
// four confirmed heats.
bool LoadHeatSetup(int heat, HeatSetup *setup, QString *error);

// Stores a complete heat: the heat result file, then table.dat with the
// heat's points and places added (none in heat 7), both or neither. Only when
// both are stored does ScoreTable take the new scores; on failure nothing in
// memory changes and error holds a Czech message.
bool ConfirmHeat(const HeatRun &run, QString *error);

} // namespace race
