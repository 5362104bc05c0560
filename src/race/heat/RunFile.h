#pragma once
// The run file of a heat in progress, "jizda" + N + ".run" in the data folder:
// what a heat needs to be rebuilt after the program was ended in the middle
// of it. It is written whole (atomically) after START and after every action
// taken or taken back, and removed when the heat is left or confirmed.
//
// Layout, one record a line (Windows-1250, CR LF):
//   JIZDA 3              the heat number
//   KOL 5                laps of the heat
//   NASAZENI 3,1,2,      the line-up, lane 1 first, as in the line-up file
//   START 36125,480      time of day of START, seconds since midnight
//   KOLO 2 61,250        a lap press on lane 2, seconds after START
//   DNF 1 75,000         the retirement of lane 1, seconds after START
// Times have a decimal comma and exactly three decimals (milliseconds).

#include "race/heat/HeatRun.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace race {

class DataFolder;

// The lines of the run file of a started heat.
QStringList RunFileLines(const HeatRun &run);

// What a run file holds.
struct RunRecord {
    int heat = 0;
    int lapCount = 0;
    QList<Int16> riders;
    QList<HeatAction> actions;   // START first

    bool operator==(const RunRecord &) const = default;
};

// Reads the lines of the run file of heat `heat` (path only names it in
// messages). Fails, with a Czech message naming the file and the line, on
// anything but the layout above: a missing or unknown record, a number out
// of range, a lane outside 1 to 10, times going backwards.
bool ParseRunLines(const QStringList &lines, int heat, const QString &path, RunRecord *record,
                   QString *error);

// The heat as recorded, rebuilt on the set-up the heat has now. Fails with a
// Czech message (naming the run file) when the record belongs to
// another heat, another number of laps or another line-up, or when one of its
// actions cannot be done.
bool RecoverRun(const DataFolder &data, const HeatSetup &setup, const RunRecord &record,
                HeatRun *run, QString *error);

// Where the race clock of a rebuilt heat goes on from: the time since its
// START by the time of day (a START before midnight and a restart after it
// are one day apart), never less than its last action's time. A time of day
// earlier than START that would put more than half a day since START is a
// clock set back, not midnight: the clock then goes on from the last action.
qint64 ResumeMs(const HeatAction &start, qint64 nowTimeOfDayMs, qint64 lastActionMs);

// The heat's run file in the data folder.
bool WriteRunFile(const DataFolder &data, const HeatRun &run, QString *error);
bool RunFileExists(const DataFolder &data, int heat);
// Removes the run file; true when it is gone (or was never there).
bool RemoveRunFile(const DataFolder &data, int heat, QString *error);
// Copies the run file to its backup, replacing an older one, then removes it.
bool BackUpRunFile(const DataFolder &data, int heat, QString *error);

// What start-up finds for a heat.
struct RunFileCheck {
    enum class State {
        None,         // no run file
        Stale,        // a run file beside the heat's result file: the heat was stored
        Damaged,      // a run file that cannot be read or is not in the layout
        Unfinished,   // a heat started and neither stored nor left
    };
    State state = State::None;
    RunRecord record;   // Unfinished
    QString error;      // Damaged: Czech, names the file
};
RunFileCheck CheckRunFile(const DataFolder &data, int heat);

} // namespace race
