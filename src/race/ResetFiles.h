#pragma once
// Clearing the data folder for a new race.

#include <QString>

namespace race {

class DataFolder;

// Backs up every present state file (StateFileNames(), to
// files::Backup(name)), and only when
// every copy succeeded deletes them all, so one failed copy leaves the race
// as it was. False with the Czech message for the operator otherwise.
bool BackUpAndClearStateFiles(const DataFolder &data, QString *error);

} // namespace race
