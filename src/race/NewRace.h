#pragma once
// A new race folder in one step: its configuration, an empty drivers.dat,
// the line-up files and the pictures, copied from folders the program
// carries (compiled-in resources in the program, plain folders in tests).
// Also what the program offers when it finds no configuration at all.

#include "race/RaceFiles.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace race {

// Where a new race's files come from: the line-up files 2.dat to 20.dat and
// the pictures (*.jpg).
struct NewRaceSources {
    QString lineupDir;
    QString imagesDir;
};

// The configuration of a new race whose data folder is dataDir: 5 laps,
// that folder, draw length 1.
QStringList NewRaceConfigLines(const QString &dataDir);

// The configuration file of the race in folder.
QString RaceConfigFile(const QString &folder);
// The data folder prefix of a new race in folder: its "data" subfolder.
QString NewRaceDataPrefix(const QString &folder);

// Creates a race in folder, which must be absent or empty: gp_zeva.dat with
// the data folder as an absolute path, data/drivers.dat (empty), data/2.dat
// to data/20.dat and images/*.jpg. The configuration is Windows-1250 when
// its path allows, else UTF-8 with its byte-order mark, so it reads back as
// written. A folder that exists and holds anything, a file or a broken link
// in its place, is refused untouched. False with a Czech message saying why
// otherwise.
bool CreateNewRace(const QString &folder, const NewRaceSources &sources, QString *error);

// The folder a new race is offered in: base itself when it is absent or
// empty, else "base 2", "base 3" and so on, the first absent or empty one.
QString FreeRaceFolder(const QString &base);

// The Czech message when no configuration was found, naming every place
// looked at.
QString NoConfigMessage(const ConfigLookup &lookup);

// What came of offering a new race.
struct NewRaceOffer {
    bool created = false;
    QString folder;        // the race folder offered
    QString configPath;    // the new race's configuration, when created
    QString error;         // Czech: why nothing was created
    QString warning;       // Czech: created, but the next start will not find it
};

// With no configuration named and none found: asks (ask gets the Czech
// question, true for yes) whether to create a new race in the user's
// Documents ("Grand Prix ZEVA", numbered when taken). Yes creates it and
// writes a copy of its configuration to the user's configuration folder,
// where the next start finds it (when that copy cannot be written the race
// is still created, with a warning). No leaves everything as it was, with
// NoConfigMessage as the error.
NewRaceOffer OfferNewRace(const ConfigLookup &lookup, const NewRaceSources &sources,
                          const std::function<bool(const QString &question)> &ask);

} // namespace race
