#pragma once
// What the heat's tests share: set-ups, names, and a press as the mouse makes it.

#include "race/heat/HeatHistory.h"
#include "race/heat/HeatViews.h"

#include <QStringList>

namespace heattest {

using namespace race;

inline HeatSetup Setup(int laps, const QStringList &names, int heat = 1)
{
    HeatSetup setup;
    setup.heat = heat;
    setup.lapCount = laps;
    for (qsizetype i = 0; i < names.size(); ++i)
        setup.riders.append(Int16(i + 1));
    setup.names = names;
    return setup;
}

// A heat as the screen has it: its run and what is only shown.
inline HeatHistory Heat(const HeatSetup &setup)
{
    return HeatHistory(HeatRun(setup));
}

// What a heat rebuilt from its actions shows.
inline HeatView ViewOf(const HeatRun &run)
{
    return BuildHeatView(run, HeatDisplay::Of(run));
}

inline const QStringList kABC = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};

inline QStringList Names(int n)
{
    QStringList names;
    for (int i = 1; i <= n; ++i)
        names << QStringLiteral("Jezdec %1").arg(i);
    return names;
}

inline QStringList RowTexts(const HeatHistory &run)
{
    QStringList rows;
    for (const RowView &row : run.view().rows)
        if (row.visible)
            rows << row.text;
    return rows;
}

// A press as the mouse makes it: down, click, up.
inline bool Press(HeatHistory &run, int lane, qint64 ms)
{
    run.laneDown(lane);
    const bool counted = run.lapPress(lane, ms);
    run.laneUp(lane);
    return counted;
}

} // namespace heattest
