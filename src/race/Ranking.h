#pragma once
// Ranking of the riders, the heat status of the data folder and the draw of
// the run-off line-up.

#include "race/RaceShape.h"
#include "race/Scoring.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace race {

class DataFolder;

class RandomSource;

struct Ranking {
    QList<int> order;   // start numbers by standings position, position 1 first
    int leaders = 0;    // riders level on points at the top (0 without riders)
};

// Ranks the riders of scores (row i - 1 belongs to start number i): by
// points, highest first, start order among equals; the leading group level
// on points is then ordered by its riders' places in the run-off, lowest
// first, equal values keeping their order. runoffPlaces[i - 1] is rider i's
// place in the run-off, 0 for a rider who did not ride it (or none given).
Ranking RankRiders(const QList<ScoreRow> &scores, const QList<int> &runoffPlaces = {});

// Every rider's place in the run-off, wherever his score row holds it: the
// run-off is the last heat its riders ride, so it is the place of the last
// heat ridden of each rider of its line-up. All 0 while it is not ridden.
QList<int> RunoffPlaces(const QList<ScoreRow> &scores, const QList<int> &runoffRiders, bool runoffRidden);

// Which heats have a result file in the data folder.
struct HeatStatus {
    std::array<bool, kHeatCount + 1> ridden{};   // index 1..7
    bool someRegularOpen = false;   // a heat of 1..6 is not ridden
    bool heat7Ridden = false;
};
HeatStatus ScanHeatStatus(const DataFolder &data);

// Draws the run-off line-up from the leading group (start numbers by
// position): slot after slot, a random empty slot for each leader.
QList<std::int16_t> DrawRunoffLineup(const QList<int> &leaders, RandomSource &random);

} // namespace race
