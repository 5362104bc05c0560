#pragma once
// What the program does without a window and then ends: a new race folder,
// the season's results, the day's results. Each makes its own application
// object, reads the command line from it and returns the exit code; none
// needs a display.

namespace app {

// gp_zeva --new-race FOLDER: creates the race folder and says how to start it.
int RunNewRace(int &argc, char **argv);

// gp_zeva --season FILE: the season's standings written beside the file.
int RunSeasonExport(int &argc, char **argv);

// gp_zeva --export FOLDER: writes the results of the race the configuration
// lookup finds into the folder. It only reads: it works beside a running
// program and on a read-only data folder.
int RunExport(int &argc, char **argv);

} // namespace app
