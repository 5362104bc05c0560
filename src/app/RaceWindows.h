#pragma once
// The race day in its windows: the main screen with its board, result files,
// announcer and spectators' page, as the command line asks for them.

#include "app/CommandLine.h"

namespace app {

// Runs the race day until the operator ends it; the exit code. given is the
// command line read before the application existed: a --scale it cannot
// take ends the program before any window.
int RunRace(int &argc, char **argv, const CommandLine &given);

} // namespace app
