#pragma once
// Ranking of the riders and the end-of-race decision, on the race state.

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace race {

// Fills RankOrder: by points, highest first, start order among equals; the
// leading tie group then ordered by the fourth place (the run-off), lowest
// first, ignoring zeros only in the sense that equal values keep their order.
// Returns T, the size of the leading tie group (0 without riders).
int RankRiders();

// Which heat result files exist.
struct HeatStatus {
    bool ridden[8] = {};          // index 1..7
    bool someRegularOpen = false; // a heat of 1..6 is not ridden
    bool heat7Ridden = false;
};
HeatStatus ScanHeatStatus();

// Draws the run-off line-up from the leading tie group RankOrder(1..t):
// slot after slot, a random empty slot r in 1..t for RankOrder(i).
// random() must yield numbers in [0, 1).
QList<std::int16_t> DrawRunoffLineup(int t, const std::function<double()> &random);

// The end-of-race decision after heats 1 to 6 (RaceFinished is 0).
struct FinalDecision {
    bool runoff = false;      // two or more leaders: heat 7 is due
    bool wroteExtra = false;  // extra.dat was drawn and written now
    bool ok = true;           // false when extra.dat could not be written
    QString error;
};
// With t > 1 makes sure extra.dat exists (drawn once, never rewritten);
// otherwise sets RaceFinished to 1.
FinalDecision DecideFinal(int t);

} // namespace race
