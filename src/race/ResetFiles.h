#pragma once
// Clearing the data folder for a new race.

#include <QString>
#include <QStringList>

namespace race {

class DataFolder;

// The state files of a race in the order they are cleared away: table.dat,
// roster.dat, extra.dat, the heat result files, then the run files of
// unfinished heats.
QStringList StateFileNames();

// Backs up every present state file (to files::Backup(name)), and only when
// every copy succeeded deletes them all, so one failed copy leaves the race
// as it was. False with the Czech message for the operator otherwise.
bool BackUpAndClearStateFiles(const DataFolder &data, QString *error);

} // namespace race
