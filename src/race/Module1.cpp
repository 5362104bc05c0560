/*
 * Returns every Module1 field to its program-start value: counts and flags zero, texts empty,
 * tables zeroed.
 */
#include "race/Module1.h"

namespace race {

void ResetRaceState()
{
    using namespace Module1;
    LapCount = 0;
    DataDir.clear();
    DrawRounds = 0;
    RiderCount = 0;
    for (QString &name : RiderNames)
        name.clear();
    for (auto &row : ScoreTable)
        row.fill(0);
    RankOrder.fill(0);
    CurrentHeat = 0;
    RaceFinished = 0;
}

} // namespace race
