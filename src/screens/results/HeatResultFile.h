#pragma once
// A heat result file read into the rows of the heat results screen: the
// records (name and value line), and the texts of every row.

#include "race/Numbers.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace results {

inline constexpr int kMaxResultRows = 10;

// "Výsledky 3. jízdy"
QString HeatTitle(int heat);

struct HeatRecord {
    QString name;
    bool hasValue = true;     // false: the file ended after the name
    race::ResultValue value;  // finish time or retirement lap
};

struct HeatResult {
    QList<HeatRecord> records;  // the first kMaxResultRows records, in place order
    int recordsInFile = 0;      // every record the file holds
};

// Pairs the lines into records (name, value line) and decodes the value
// lines against lapCount. Blank lines at the very end of the file are not
// records. A final name without its value line is kept, marked hasValue false.
HeatResult ReadHeatRecords(const QStringList &lines, int lapCount);

// What the operator has to be told about the file at path: more records than
// rows, a record without its value line. Empty when all is well.
QString HeatResultWarning(const HeatResult &result, const QString &path);

// Texts of one row besides the position and the name.
struct ResultRowTexts {
    QString time;    // finish time, or "Odstoupil v N. kole"
    QString gap;     // winner's own time, "+ gap", or "DNF"
    QString points;  // by position: 10, 7, 5, 3, 1, then 0
};
QList<ResultRowTexts> ResultRows(const QList<HeatRecord> &records);

} // namespace results
