#include "race/Ranking.h"

#include "race/Module1.h"
#include "race/Numbers.h"
#include "race/RaceFiles.h"
#include "race/TextFile.h"

#include <chrono>
#include <random>
#include <vector>

namespace race {

int RankRiders()
{
    using namespace Module1;
    for (int p = 1; p <= 20; ++p)
        RankOrder[p] = std::int16_t(p);
    const int n = RiderCount;
    auto points = [](int pos) { return ScoreTable[RankOrder[pos]][1]; };
    auto fourth = [](int pos) { return ScoreTable[RankOrder[pos]][6]; };
    for (int pass = 0; pass < n; ++pass) {
        for (int j = 1; j < n; ++j) {
            if (points(j + 1) > points(j))
                std::swap(RankOrder[j], RankOrder[j + 1]);
        }
    }
    int t = 0;
    if (n > 0) {
        t = 1;
        while (t < n && points(t + 1) == points(1))
            ++t;
    }
    if (t > 1) {
        for (int pass = 0; pass < t; ++pass) {
            for (int j = 1; j < t; ++j) {
                if (fourth(j) > fourth(j + 1))
                    std::swap(RankOrder[j], RankOrder[j + 1]);
            }
        }
    }
    return t;
}

HeatStatus ScanHeatStatus()
{
    HeatStatus status;
    for (int h = 1; h <= 7; ++h) {
        status.ridden[h] = HeatRidden(h);
        if (h <= 6 && !status.ridden[h])
            status.someRegularOpen = true;
    }
    status.heat7Ridden = status.ridden[7];
    return status;
}

QList<std::int16_t> DrawRunoffLineup(int t, const std::function<double()> &random)
{
    std::vector<std::int16_t> places(size_t(t) + 1, 0);
    for (int i = 1; i <= t; ++i) {
        int r = 0;
        do {
            r = int(random() * t) + 1;
            if (r > t)
                r = t;
        } while (places[size_t(r)] != 0);
        places[size_t(r)] = Module1::RankOrder[i];
    }
    QList<std::int16_t> lineup;
    for (int s = 1; s <= t; ++s)
        lineup.append(places[size_t(s)]);
    return lineup;
}

FinalDecision DecideFinal(int t)
{
    FinalDecision decision;
    if (t > 1) {
        decision.runoff = true;
        const QString path = DataPath(QStringLiteral("extra.dat"));
        if (!FileExists(path)) {
            const auto seed = std::chrono::high_resolution_clock::now().time_since_epoch().count();
            std::mt19937_64 generator{std::uint64_t(seed)};
            std::uniform_real_distribution<double> uniform(0.0, 1.0);
            const QList<std::int16_t> lineup =
                DrawRunoffLineup(t, [&] { return uniform(generator); });
            QString error;
            if (!WriteLines(path, {FormatCommaList(lineup)}, &error)) {
                decision.ok = false;
                decision.error = error;
            } else {
                decision.wroteExtra = true;
            }
        }
    } else {
        Module1::RaceFinished = 1;
    }
    return decision;
}

} // namespace race
