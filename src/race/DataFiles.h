#pragma once
// The name of every file of the race day's data folder, spelled here and
// nowhere else.

#include <QString>

namespace race::files {

QString Drivers();                   // "drivers.dat": the registered drivers
QString Roster();                    // "roster.dat": the drawn start list
QString Table();                     // "table.dat": the score table
QString Extra();                     // "extra.dat": the run-off line-up
QString Lineup(int riderCount);      // "12.dat": line-ups of heats 1 to 6
QString Heat(int heat);              // "jizda3.dat": a heat's result
QString Run(int heat);               // "jizda3.run": a heat in progress
QString Laps(int heat);              // "jizda3.kola": a confirmed heat's lap times

QString WritePlan();                 // "zapis.plan": a group write under way
QString Lock();                      // "gp_zeva.lock": the program holding the folder

// Backups the reset makes: "table.bak", "jizda3.bak", "jizda3.run.bak",
// "jizda3.kola.bak".
QString Backup(const QString &stateFile);

} // namespace race::files
