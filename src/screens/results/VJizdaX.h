#pragma once
// Kept for the heat screen, which opens the heat results by this name, until
// that call is rewired to HeatResultsScreen.

#include "race/Module1.h"
#include "race/RaceDay.h"
#include "screens/results/HeatResultsScreen.h"

class VJizdaX : public HeatResultsScreen
{
public:
    explicit VJizdaX(QWidget *owner)
        : HeatResultsScreen(owner, race::RaceDay(), Module1::CurrentHeat)
    {
        setObjectName(QStringLiteral("VJizdaX"));
    }
};
