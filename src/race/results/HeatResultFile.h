#pragma once
// A heat's result file: pairs of lines, the rider's name and his value line
// (finish time in seconds, or the lap he retired in), in place order. Written
// from a confirmed heat's places; read back into records, and those into the
// texts of the heat results.

#include "race/Numbers.h"
#include "race/Scoring.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace race {

// A heat has ten riders at most; the heat results show that many rows.
inline constexpr int kMaxHeatResultRows = 10;

// "Výsledky 3. jízdy"
QString HeatTitle(int heat);

// --- Writing ----------------------------------------------------------------

// The lines of a heat result file: the name, then the finish time in seconds
// with a decimal comma, or the retirement lap.
QStringList HeatResultLines(const QList<ResultSlot> &places);

// The lines of heat 7 when the race is closed instead of riding the run-off:
// the single record "Jízda zrušena", "00,00".
QStringList CalledOffLines();

// --- Reading ----------------------------------------------------------------

struct HeatRecord {
    QString name;
    bool hasValue = true;  // false: the file ended after the name
    ResultValue value;     // finish time or retirement lap
};

struct HeatResult {
    QList<HeatRecord> records;  // the first kMaxHeatResultRows records, in place order
    int recordsInFile = 0;      // every record the file holds
};

// Pairs the lines into records (name, value line) and decodes the value
// lines against lapCount. Blank lines at the very end of the file are not
// records. A final name without its value line is kept, marked hasValue false.
HeatResult ReadHeatRecords(const QStringList &lines, int lapCount);

struct HeatResultRead {
    bool ok = false;
    QString error;  // Czech, naming the file, when not ok
    HeatResult result;
};

// True when a heat's records are the called-off run-off's single record.
bool IsCalledOff(const HeatResult &result);
// True when the lines of heat 7 are a run-off ridden: two records or more (a
// run-off has two riders at least; the called-off record is one).
bool IsRunoffRidden(const QStringList &heat7Lines);

// Reads the heat result file at path, its value lines decoded against
// lapCount.
HeatResultRead ReadHeatResultFile(const QString &path, int lapCount);

// What the operator has to be told about the file at path: more records than
// rows, a record without its value line. Empty when all is well.
QString HeatResultWarning(const HeatResult &result, const QString &path);

// --- The rows shown ---------------------------------------------------------

// Texts of one row besides the position and the name.
struct ResultRowTexts {
    QString time;    // finish time, or "Odstoupil v N. kole"
    QString gap;     // winner's own time, "+ gap", or "DNF"
    QString points;  // by position: 10, 7, 5, 3, 1, then 0
};
QList<ResultRowTexts> ResultRows(const QList<HeatRecord> &records);

} // namespace race
