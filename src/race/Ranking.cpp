#include "race/Ranking.h"

#include "race/DataFiles.h"
#include "race/Outside.h"
#include "race/TextFile.h"

#include <utility>
#include <vector>

namespace race {

Ranking RankRiders(const QList<ScoreRow> &scores, const QList<int> &runoffPlaces)
{
    const int n = int(scores.size());
    Ranking ranking;
    for (int i = 1; i <= n; ++i)
        ranking.order.append(i);
    QList<int> &order = ranking.order;
    auto points = [&](int pos) { return scores.at(order.at(pos) - 1).points; };
    auto runoffPlace = [&](int pos) { return runoffPlaces.value(order.at(pos) - 1); };
    // Bubble passes keep equal riders in start order.
    for (int pass = 0; pass < n; ++pass) {
        for (int j = 0; j + 1 < n; ++j) {
            if (points(j + 1) > points(j))
                std::swap(order[j], order[j + 1]);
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
            for (int j = 0; j + 1 < leaders; ++j) {
                if (runoffPlace(j) > runoffPlace(j + 1))
                    std::swap(order[j], order[j + 1]);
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
        if (rider < 1 || rider > scores.size())
            continue;
        const ScoreRow &row = scores.at(rider - 1);
        if (row.heatsRidden >= 1 && row.heatsRidden <= kMaxHeatsPerRider)
            places[rider - 1] = row.places[size_t(row.heatsRidden - 1)];
    }
    return places;
}

HeatStatus ScanHeatStatus(const QString &dataDir)
{
    HeatStatus status;
    for (int h = 1; h <= 7; ++h) {
        status.ridden[size_t(h)] = FileExists(dataDir + files::Heat(h));
        if (h <= 6 && !status.ridden[size_t(h)])
            status.someRegularOpen = true;
    }
    status.heat7Ridden = status.ridden[7];
    return status;
}

QList<std::int16_t> DrawRunoffLineup(const QList<int> &leaders, RandomSource &random)
{
    const int t = int(leaders.size());
    std::vector<std::int16_t> places(size_t(t) + 1, 0);
    for (int i = 0; i < t; ++i) {
        int r = 0;
        do {
            r = int(random.next() * t) + 1;
            if (r > t)
                r = t;
        } while (places[size_t(r)] != 0);
        places[size_t(r)] = std::int16_t(leaders.at(i));
    }
    QList<std::int16_t> lineup;
    for (int s = 1; s <= t; ++s)
        lineup.append(places[size_t(s)]);
    return lineup;
}

} // namespace race
