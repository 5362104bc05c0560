#pragma once
// Heat 2 of the three riders' fixture, ready to ride: lanes 1 Eva Černá
// (start number 3), 2 Jan Novák (1), 3 Petr Dvořák (2). loaded tells whether
// the race day and the heat were read; error why not.

#include "race/RaceDay.h"
#include "race/heat/HeatHistory.h"
#include "support/RaceFolder.h"

struct HeatOfThree {
    explicit HeatOfThree(int laps = 2)
        : folder(laps)
    {
        folder.copyFixture(QStringLiteral("heat-three"));
        loaded = folder.load(&day, &error) && day.heatSetup(2, &setup, &error);
        history = race::HeatHistory(race::HeatRun(setup));
    }
    const race::HeatRun &run() const { return history.run(); }

    testsupport::RaceFolder folder;
    race::RaceDay day;
    race::HeatSetup setup;
    race::HeatHistory history;
    bool loaded = false;
    QString error;
};
