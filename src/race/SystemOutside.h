#pragma once
// The outside world as it is: the system's clock, random numbers (seeded
// from the clock) and process, which main() hands on (Outside.h).

#include "race/Outside.h"

namespace race {

// They live as long as the program.
Outside SystemOutside();

} // namespace race
