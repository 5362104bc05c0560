#pragma once
// The line-up a heat is run from: line N of the line-up file for heats 1 to
// 6, the first line of extra.dat for the run-off, checked against the start
// list and the score table.

#include "race/Scoring.h"
#include "race/heat/HeatRun.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace race {

class DataFolder;

// The set-up of heat `heat`, its line-up read from the data folder and
// checked against the laps of the race, the start list (names, start number
// 1 first) and the score rows (likewise). Fails, with a Czech message naming
// the file, the line and the problem, when the heat cannot be run as stored:
// laps outside 1 to 10, the file missing or short, an empty line-up, more than
// 10 riders, a start number outside the start list, a rider twice, or a rider
// who already has four confirmed heats.
bool LoadHeatSetup(const DataFolder &data, int lapCount, const QStringList &names,
                   const QList<ScoreRow> &scores, int heat, HeatSetup *setup, QString *error);

} // namespace race
