#pragma once
// A confirmed heat's lap times, kept beside its result file: one line per
// rider in lane order, his start number and then the elapsed time of each of
// his lap presses in seconds with a decimal comma, separated by ";". A heat
// stored without one (an older race) has no lap times.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace race {

class HeatRun;

// One rider's lap presses, each the elapsed time since START.
struct RiderLaps {
    std::int16_t rider = 0;
    QList<std::int64_t> pressMs;
    bool operator==(const RiderLaps &) const = default;
};

// Each lane's lap presses of the run, in lane order.
QList<RiderLaps> RecordedLaps(const HeatRun &run);

// The lines of a lap file.
QStringList LapFileLines(const QList<RiderLaps> &laps);

struct LapFileRead {
    bool ok = false;
    bool missing = false;  // no lap file: the heat has no lap times
    QString error;         // Czech, naming the file, when not ok
    QList<RiderLaps> riders;
};

// Reads the lap file at path. A missing file is ok, with no riders.
LapFileRead ReadLapFile(const QString &path);

} // namespace race
