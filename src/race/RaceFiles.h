#pragma once
// The race day's own data files: the configuration, the start list
// (roster.dat) and the score table (table.dat), how they read and how they
// are written.

#include "race/RaceShape.h"
#include "race/Scoring.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace race {

// Where the configuration file is: the one named on the command line, else
// GP_ZEVA_CONFIG, else gp_zeva.dat in the working folder (c:\gp_zeva.dat on
// Windows) when it is there, else gp_zeva.dat in the user's configuration
// folder when it is there, else the working folder's (Windows: c:\) one.
struct ConfigLookup {
    QString path;            // the configuration to read
    bool named = false;      // named on the command line or by GP_ZEVA_CONFIG
    bool found = false;      // a file is at path
    bool inUserFolder = false;   // found in the user's configuration folder
    QStringList searched;    // every place looked at, in order, absolute
};
// named: the path the command line names; empty when it names none.
ConfigLookup FindConfig(const QString &named = {});
// gp_zeva.dat in the user's configuration folder (present or not).
QString UserConfigPath();

struct Config {
    int lapCount = 0;
    // Put in front of every data file name: the folder of line 2, blanks at
    // its end left out, with a separator at its end. A relative folder is
    // the configuration's folder's: as written when the configuration is in
    // the working folder (empty for the working folder itself), else made
    // absolute.
    QString dataDir;
    int drawRounds = 0;   // length factor of the draw animation
};
// Reads the configuration. Returns false with a Czech message naming the
// file and the line, also when line 2 names no existing folder.
bool ReadConfig(const QString &path, Config *config, QString *error);
// Why the data folder named on line 2 of the configuration (folder, as the
// line has it) cannot be used: it is not there, on Windows also when its
// drive is not connected.
QString MissingDataFolderMessage(const QString &configPath, const QString &folder);

// Reads roster.dat into names (at most 20, none empty, none longer than a
// name of drivers.dat).
bool ReadRoster(const QString &path, QStringList *names, QString *error);

// Reads the first riderCount records of table.dat (a name and six numbers
// each) into score rows, start number 1 first. A row the heats cannot have
// given (see ScoreRowProblem), or a name longer than a name of drivers.dat,
// is refused with a message naming the line.
bool ReadTable(const QString &path, int riderCount, QList<ScoreRow> *scores, QString *error);

// Names of table.dat that differ from the start list's, as Czech warnings.
QStringList TableNameMismatches(const QString &path, const QStringList &names);

// The lines of table.dat for these riders and score rows.
QStringList TableLines(const QStringList &names, const QList<ScoreRow> &scores);

// The data folder of a configuration's dataDir, as the operator reads it:
// absolute, in the platform's spelling, with no separator at its end.
QString DataFolderShown(const QString &dataDir);

// The question asked at start when the data folder of the configuration at
// configPath lies outside the configuration's own folder, as it does in a
// race folder copied elsewhere whose configuration still names the
// original's data: which folder will be used, OK to go on. Empty when the
// data folder is the configuration's folder or lies in it, and for the
// configuration of the user's settings, made to point at a race elsewhere.
QString DataFolderElsewhereQuestion(const QString &configPath, const Config &config);

} // namespace race
