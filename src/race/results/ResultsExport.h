#pragma once
// The whole set of result files written into a folder: startovni-listina.csv,
// jizda1.csv … jizda7.csv for the ridden heats, poradi.csv and vysledky.html.
// Each file is replaced as a whole; the race files are only read.

#include <QString>
#include <QStringList>

namespace race {

class RaceDay;
struct RaceResults;

// The names of the files the set of results has.
QStringList ResultFileNames(const RaceResults &results);

// Writes the files of the results into folder (created when missing). False
// with a Czech message naming the file, or the files that could not be read
// when the results were built (nothing is written then); the files written
// before a failure stay. A heat's sheet (jizdaN.csv) of a heat not ridden in
// these results is removed: it is left from an earlier race.
bool WriteResultFiles(const RaceResults &results, const QString &folder, QString *error);

// Builds the results from the race day and writes them into folder (created
// when missing). False with a Czech message naming the file otherwise; the
// files written before it stay.
bool ExportResults(const RaceDay &day, const QString &folder, QString *error);

} // namespace race
