#pragma once
// Keeps the run file of one heat on its screen: written whole after START and
// after every action taken, taken back or done again, removed when the heat is
// left or stored. A run file already in the folder that this heat did not
// write (one that start-up could not read) is moved to its backup before this
// heat's own takes its place; when that fails, no run file is kept at all.
//
// A write fault is not told at once: a message box while riders are counted
// would swallow the presses made before it is closed. The screen asks for the
// fault at START and once the heat is complete, and it is told only once.

#include "race/DataFiles.h"

#include <QString>

namespace race {

class HeatRun;

class RunFileKeeper
{
public:
    // With recovered, the run file in the data folder is this heat's own: the
    // heat was rebuilt from it.
    RunFileKeeper(DataFolder data, int heat, bool recovered);

    // Writes the heat's run file after an action.
    void save(const HeatRun &run);
    // Removes the run file when it is this heat's own.
    void drop();

    // The fault to tell the operator now, once; empty when there is none to
    // tell. A fault mended by a later write is not told.
    QString faultToTell();

private:
    DataFolder m_data;
    int m_heat = 0;
    bool m_owned = false;     // the run file in the folder is this heat's
    bool m_blocked = false;   // another run file is in the way; none is kept
    bool m_told = false;
    QString m_fault;          // not yet told: why the run file is not kept
};

} // namespace race
