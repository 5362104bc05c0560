/*
 * Orders riders for the standings, works out run-off places from score rows, records which heat
 * result files exist and draws the run-off line-up. RankRiders sorts by points and then, only
 * within the group level at the top, by the places RunoffPlaces returns; DrawRunoffLineup fills
 * lanes for such a group.
 */
#include "race/Ranking.h"

#include "race/DataFiles.h"
#include "race/Outside.h"
#include "race/TextFile.h"

#include <utility>
#include <vector>

namespace race {

Ranking RankRiders(const QList<ScoreRow> &scores, const QList<int> &runoffPlaces)
{
    const int n = int(scores.size());   // riders
    Ranking ranking;
    for (int i = 1; i <= n; ++i)
        ranking.order.append(i);
    QList<int> &order = ranking.order;
    // Both helpers read through order, so they follow each swap: pos is a standings position, not
    // a start number.
    auto points = [&](int pos) { return scores.at(order.at(pos) - 1).points; };
    auto runoffPlace = [&](int pos) { return runoffPlaces.value(order.at(pos) - 1); };
    // Bubble passes keep equal riders in start order.
    for (int pass = 0; pass < n; ++pass) {
        for (int pos = 0; pos + 1 < n; ++pos) {
            // Swaps only on strictly more points, so n passes sort fully and equal riders keep
            // start order. Example: points 5, 8, 8 give order 2, 3, 1 with two leaders.
            if (points(pos + 1) > points(pos))
                std::swap(order[pos], order[pos + 1]);
        }
    }
    int leaders = 0;
    if (n > 0) {
        leaders = 1;
        while (leaders < n && points(leaders) == points(0))
            ++leaders;
    }
    if (leaders > 1) {
        for (int pass = 0; pass < leaders; ++pass) {
            for (int pos = 0; pos + 1 < leaders; ++pos) {
                // Continuing the example, run-off places 0, 2, 1 reorder the leaders to 3, 2, with
                // rider 1 still last. A place of 0 sorts ahead of any ridden place.
                if (runoffPlace(pos) > runoffPlace(pos + 1))
                    std::swap(order[pos], order[pos + 1]);
            }
        }
    }
    ranking.leaders = leaders;
    return ranking;
}

QList<int> RunoffPlaces(const QList<ScoreRow> &scores, const QList<int> &runoffRiders, bool runoffRidden)
{
    QList<int> places(scores.size(), 0);
    if (!runoffRidden)
        return places;
    for (const int rider : runoffRiders) {
        // Start numbers outside 1..n are skipped; a rider whose heatsRidden is outside
        // 1..kMaxHeatsPerRider keeps 0.
        if (rider < 1 || rider > scores.size())
            continue;
        const ScoreRow &row = scores.at(rider - 1);
        if (row.heatsRidden >= 1 && row.heatsRidden <= kMaxHeatsPerRider)
            places[rider - 1] = row.places[size_t(row.heatsRidden - 1)];
    }
    return places;
}

HeatStatus ScanHeatStatus(const DataFolder &data)
{
    HeatStatus status;
    for (int heat = 1; heat <= kHeatCount; ++heat) {
        // Heat h sits at index h; index 0 stays false.
        status.ridden[size_t(heat)] = FileExists(data.heat(heat));
        if (heat <= kRegularHeats && !status.ridden[size_t(heat)])
            status.someRegularOpen = true;
    }
    status.heat7Ridden = status.ridden[kRunoffHeat];
    return status;
}

QList<std::int16_t> DrawRunoffLineup(const QList<int> &leaders, RandomSource &random)
{
    const int tied = int(leaders.size());
    std::vector<std::int16_t> lanes(size_t(tied) + 1, 0);   // the rider drawn into each lane, from 1
    for (int i = 0; i < tied; ++i) {
        int lane = 0;
        do {
            // Clamped so a draw reaching tied + 1 goes to the last lane; an occupied lane is drawn
            // again until an empty one comes up.
            lane = int(random.next() * tied) + 1;
            if (lane > tied)
                lane = tied;
        } while (lanes[size_t(lane)] != 0);
        lanes[size_t(lane)] = std::int16_t(leaders.at(i));
    }
    QList<std::int16_t> lineup;
    for (int lane = 1; lane <= tied; ++lane)
        lineup.append(lanes[size_t(lane)]);
    return lineup;
}

} // namespace race
