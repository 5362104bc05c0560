#pragma once
// SIGTERM (a logout, a shutdown) and SIGINT (Ctrl+C) end the program as its
// exit button does: the data folder's lock is released and the process ends
// at once. Nothing else needs saving: every confirmed change is on disk when
// it is made, and a heat in progress lives in its run file, which the next
// start offers to recover.

namespace race {

// Installs the handlers; needs a running Qt application. Does nothing where
// the platform has no such signals.
void EndOnStopSignals();

} // namespace race
