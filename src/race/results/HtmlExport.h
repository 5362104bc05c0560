#pragma once
// The race day's results as one self-contained UTF-8 web page (no outside
// resources, readable on a phone): the start list, every ridden heat with its
// lap times, the standings and the champion. Names are text, never markup.

#include "race/results/ResultsModel.h"

#include <QByteArray>

namespace race {

QByteArray ResultsHtml(const RaceResults &results);

} // namespace race
