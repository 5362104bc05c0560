#pragma once
// A race day's results made by hand, for the tests of what leaves the
// operator's screens (the board, the phone page, vysledky.html): the start
// list, the standings, heat 3 with two retirements and lap times, and a
// run-off between the first two with its champion. A long name and one with
// Czech letters are among the riders.

#include "race/results/ResultsModel.h"

#include <QList>
#include <QString>

namespace testsupport {

inline const QString kLongRiderName = QStringLiteral("Maximilián Ondřej Wolfgang Šťastný-Dvořáček z Lipé");

// riders riders; with heats heat 3 ridden, with runoff also the run-off and
// the champion.
inline race::RaceResults DayResults(int riders, bool heats, bool runoff)
{
    race::RaceResults results;
    const auto name = [](int i) {
        return i == 4 ? kLongRiderName : i == 2 ? QStringLiteral("Kateřina Nováková") : QStringLiteral("Jezdec Příjmení %1").arg(i);
    };
    for (int i = 1; i <= riders; ++i) {
        results.startList.append({i, name(i)});
        const int points = !heats ? 0 : i <= 2 && runoff ? 58 : 61 - 3 * i;
        results.standings.append({QStringLiteral("%1.").arg(i), i, name(i), points, QString::number(points),
                                  {heats ? QStringLiteral("1") : QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")},
                                  runoff && i <= 2 ? QString::number(i) : QStringLiteral("-")});
    }
    if (!heats)
        return results;
    race::HeatSheet heat;
    heat.heat = 3;
    heat.title = QStringLiteral("Výsledky 3. jízdy");
    heat.hasLapTimes = true;
    for (int i = 1; i <= qMin(riders, 10); ++i) {
        race::HeatSheetRow row;
        row.place = i;
        row.startNumber = i;
        row.name = name(i);
        row.finisher = i < 9;
        row.placeText = row.finisher ? QStringLiteral("%1.").arg(i) : QStringLiteral("DNF");
        row.hundredths = row.finisher ? 7000 + 117 * i : 0;
        row.time = row.finisher ? QStringLiteral("1:%1,%2").arg(10 + i).arg(17 * i % 100, 2, 10, QLatin1Char('0'))
                                : QStringLiteral("Odstoupil v %1. kole").arg(i - 6);
        row.gap = i == 1 ? QString() : row.finisher ? QStringLiteral("+%1,17").arg(i - 1) : QStringLiteral("DNF");
        row.retiredLap = row.finisher ? 0 : i - 6;
        row.points = i <= 5 ? QList<int>{10, 7, 5, 3, 1}.at(i - 1) : 0;
        row.pointsText = QString::number(row.points);
        row.lapsRidden = row.finisher ? 5 : i - 7;
        for (int lap = 0; lap < row.lapsRidden; ++lap)
            row.laps.append({14000 + 10 * i, QStringLiteral("14,%1").arg(i, 2, 10, QLatin1Char('0')), i == 1 && lap == 2});
        heat.rows.append(row);
    }
    results.heats.append(heat);
    if (!runoff)
        return results;
    race::HeatSheet heat7;
    heat7.heat = 7;
    heat7.title = QStringLiteral("Výsledky 7. jízdy");
    heat7.rows = {{1, QStringLiteral("1."), 1, name(1), true, 6543, QStringLiteral("1:05,43")},
                  {2, QStringLiteral("2."), 2, name(2), true, 6610, QStringLiteral("1:06,10")}};
    results.heats.append(heat7);
    results.champion = name(1);
    return results;
}

} // namespace testsupport
