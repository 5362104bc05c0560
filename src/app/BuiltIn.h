#pragma once
// What the program carries compiled into it for a new race.

#include "race/NewRace.h"

namespace app {

// The line-ups and pictures compiled into the program.
inline race::NewRaceSources BuiltInSources()
{
    return {QStringLiteral(":/new-race/data"), QStringLiteral(":/new-race/images")};
}

} // namespace app
