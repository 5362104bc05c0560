#pragma once
// Reading a race day that its own program may be writing: the day is taken
// as its files stand between two of the program's writes, never half before
// and half after one (a heat's result new and the score table still old).

#include <QString>

#include <functional>

namespace race {

class RaceDay;

// Reads the race of the configuration at configPath only to read it (see
// RaceDay::loadToRead), refreshed, and hands it to take. When the day's
// files changed while they were read, or a write of the program was under
// way, the reading is done again and take called again: what take made of
// the last call is the day as one whole. False with a Czech message when
// the race cannot be read, or "Zápis právě probíhá, …" when the files do not
// hold still for about two seconds (naming the plan of a write that stays
// pending, and saying that the program, started once, completes it).
bool ReadDayAtRest(const QString &configPath, const std::function<void(const RaceDay &day)> &take,
                   QString *error);

} // namespace race
