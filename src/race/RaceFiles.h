#pragma once
// The race day's data files: where they are, how they read into the race
// state and how the race state is written back.

#include <QList>
#include <array>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace race {

// Path of a data file: DataDir followed directly by the name.
QString DataPath(const QString &name);
QString HeatFileName(int heat);          // "jizda3.dat"
QString HeatBackupName(int heat);        // "jizda3.bak"
QString LineupFileName(int riderCount);  // "12.dat"
bool HeatRidden(int heat);               // the heat result file exists

// Where the configuration file is: --config PATH, else GP_ZEVA_CONFIG, else
// the platform's default.
QString ConfigPath(const QStringList &arguments);

struct Config {
    std::int16_t lapCount = 0;
    QString dataDir;
    std::int16_t drawRounds = 0;
};
// Reads the configuration. Returns false with a Czech message naming the file.
bool ReadConfig(const QString &path, Config *config, QString *error);

// Reads roster.dat into names (at most 20, none empty).
bool ReadRoster(const QString &path, QStringList *names, QString *error);

// Reads riderCount records of table.dat into rows 1..riderCount of ScoreTable.
bool ReadTable(const QString &path, int riderCount, QString *error);

// The whole race state at start-up: configuration, then roster.dat and
// table.dat when a start list exists. Nothing is written.
bool LoadRace(const QString &configPath, QString *error);

// The lines of table.dat for the race state as it is now.
QStringList TableLines();

// Lines of a heat result file from the result places.
struct ResultSlot {
    QString name;
    std::int16_t rider = 0;
    double value = 0.0;  // seconds for a finisher, lap for a retiree
    bool finisher = false;
};
QStringList HeatResultLines(const QList<ResultSlot> &places);

// Points of a result slot (1-based): 10, 7, 5, 3, 1, then 0.
int PointsForPlace(int place);

// Adds a confirmed heat to a copy of the score table rows and returns false
// (with a Czech message) when a rider would get a fifth heat.
using ScoreRows = std::array<std::array<std::int16_t, 7>, 22>;
bool ApplyHeatToScores(ScoreRows *table, const QList<ResultSlot> &places, int heat, QString *error);

} // namespace race
