#pragma once
// The season's standings on the spectators' board, once the day's champion
// is known: position, name, the place of this day and the season's points.

#include "race/board/BoardContent.h"

namespace race::season {
struct SeasonStandings;
} // namespace race::season

namespace race {

// The standings of the season, headed "Pořadí sezóny <title>"; "Dnes" is the
// place on the day whose configuration is configPath ("-" when the rider did
// not ride it, empty when the day is not among the season's days).
BoardContent BoardSeason(const season::SeasonStandings &standings, const QString &configPath);

} // namespace race
