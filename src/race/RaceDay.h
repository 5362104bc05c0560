#pragma once
// The race day: the configuration, the start list, the score table, the
// ranking and whether the standings are final, together with every operation
// that changes them and keeps the data folder in step. Screens are handed the
// race day (or what they show of it) and report what the operator did; they
// never reach the data files or the state any other way.

#include "race/heat/HeatRun.h"
#include "race/Ranking.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace race {

// One rider's row of the score table.
struct ScoreRow {
    int points = 0;          // 10, 7, 5, 3, 1 for places 1 to 5 of heats 1 to 6
    int heatsRidden = 0;     // confirmed heats, the run-off included
    // Place in the rider's first to fourth heat ridden, in the order the heats
    // were confirmed; 0 while not ridden.
    std::array<int, 4> places{};

    bool operator==(const ScoreRow &) const = default;
};

class RaceDay
{
public:
    RaceDay();

    // Reads the configuration and, when a start list exists, roster.dat and
    // table.dat, then ranks the riders. Nothing is written. False with a
    // Czech message naming the file.
    bool load(const QString &configPath, QString *error);

    QString configPath() const;
    int lapCount() const;
    int drawRounds() const;
    QString dataDir() const;
    // A file of the data folder: the data folder prefix followed by name.
    QString filePath(const QString &name) const;

    // True once a start list has been drawn (roster.dat exists).
    bool hasStartList() const;
    int riderCount() const;
    // The rider with this start number; empty outside 1..riderCount().
    QString riderName(int startNumber) const;
    QStringList riderNames() const;   // start-number order
    ScoreRow score(int startNumber) const;

    // The ranking as last computed: the start number at standings position
    // 1..riderCount(), 0 outside.
    int rankedRider(int position) const;
    QList<int> rankOrder() const;     // positions 1..riderCount()
    // The rider ranked first; empty without riders.
    QString championName() const;

    // The standings are final: the race is decided or closed.
    bool isFinished() const;

    bool heatRidden(int heat) const;   // the heat's result file exists
    HeatStatus heatStatus() const;

    // The drawn start list (start number 1 first) stored with an empty score
    // table: table.dat and roster.dat, both or neither. On failure nothing in
    // memory changes and error holds a Czech message.
    bool confirmDraw(const QStringList &drawnNames, QString *error);

    // What heat `heat` is run from: laps and line-up with the riders' names.
    // Fails with a Czech message naming the file, the line and the problem.
    bool heatSetup(int heat, HeatSetup *setup, QString *error) const;

    // Stores a complete heat: its result file and table.dat with the heat's
    // points and places, both or neither; the scores in memory change only
    // when both are stored.
    bool confirmHeat(const HeatRun &run, QString *error);

private:
    QString m_configPath;
};

} // namespace race
