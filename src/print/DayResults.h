#pragma once
// The day's result files in one folder: the CSVs and the HTML page of the
// core, and vysledky.pdf with every sheet so far. Used by the headless export
// and by the refresh after every stored change; both only read the race.

#include <QDate>
#include <QString>
#include <QStringList>

namespace race {
class RaceDay;
struct RaceResults;
} // namespace race

namespace print {

// The PDF of every sheet so far; empty when it could not be made.
QByteArray DayResultsPdf(const race::RaceResults &results, const QDate &date);

// Writes the files of results into folder (created when missing), the
// whole set put in place at once (see race::WriteResultFiles). False with a
// Czech message naming what failed; the previous set is then left whole.
bool WriteDayResultFiles(const race::RaceResults &results, const QString &folder, const QDate &date,
                         QString *error);

// The same, from the race day as it stands.
bool WriteDayResults(const race::RaceDay &day, const QString &folder, const QDate &date, QString *error);

} // namespace print
