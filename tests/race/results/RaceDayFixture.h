#pragma once
// A race day of four riders on two laps ridden through the race day, lap
// files and all: heats 1 to 6 with a retirement, heat 4 stored as an older
// race stores it (no lap file), then the run-off between the two riders level
// on points.

#include "race/DataFiles.h"
#include "race/RaceDay.h"
#include "race/heat/HeatRun.h"
#include "support/FakeOutside.h"
#include "support/RaceFolder.h"

#include <QFile>

namespace resultstest {

// Rides a heat of two laps: the lanes finish in the order given, each lap
// of the n-th lane 30 s + n s; retiredLane (if any) retires after its first
// lap instead.
inline bool RideTwoLaps(race::RaceDay &day, int heat, const QList<int> &order, int retiredLane, QString *error)
{
    race::HeatSetup setup;
    if (!day.heatSetup(heat, &setup, error))
        return false;
    race::HeatRun run(setup);
    run.start(36000.0);
    for (int lap = 1; lap <= 2; ++lap) {
        for (qsizetype n = 0; n < order.size(); ++n) {
            const int lane = order.at(n);
            const qint64 ms = lap * (30000 + 1000 * n);
            if (lane == retiredLane && lap == 2)
                run.retire(lane, ms);
            else
                run.apply(race::HeatAction::Lap(lane, ms));
        }
    }
    if (!run.isComplete()) {
        *error = QStringLiteral("heat %1 not complete").arg(heat);
        return false;
    }
    return day.confirmHeat(run, error);
}

// Heats 1 to 6 into folder (made with two laps), loaded into day. Line-ups:
// 1,2 / 3,4 / 1,3 / 2,4 / 1,4 / 2,3; winners 2, 4, 1, 2, 1, 3; in heat 1,
// rider 1 retires in his second lap.
inline bool RideHeatsOneToSix(const testsupport::RaceFolder &folder, race::RaceDay &day, QString *error)
{
    folder.copyFixture(QStringLiteral("raceday-four"));
    if (!folder.load(&day, error))
        return false;
    const QList<QList<int>> lanes{{2, 1}, {2, 1}, {1, 2}, {1, 2}, {1, 2}, {2, 1}};
    for (int heat = 1; heat <= 6; ++heat) {
        if (!RideTwoLaps(day, heat, lanes.at(heat - 1), heat == 1 ? 1 : 0, error))
            return false;
        day.refresh();
    }
    return QFile::remove(folder.file(race::files::Laps(4)));
}

// The run-off between riders 1 and 2 (level on 27 points): rider 2 wins.
inline bool RideRunoff(race::RaceDay &day, QString *error)
{
    testsupport::FixedRandom random({0.7, 0.2});
    if (!day.decide(random).runoff) {
        *error = QStringLiteral("no run-off");
        return false;
    }
    if (!RideTwoLaps(day, 7, {1, 2}, 0, error))
        return false;
    day.refresh();
    return true;
}

} // namespace resultstest
