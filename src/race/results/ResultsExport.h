#pragma once
// The whole set of result files written into a folder: startovni-listina.csv,
// jizda1.csv … jizda7.csv for the ridden heats, poradi.csv and vysledky.html.
// Each file is replaced as a whole; the race files are only read.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace race {

class RaceDay;
struct RaceResults;

// The names of the files the set of results has.
QStringList ResultFileNames(const RaceResults &results);

// A file of a set of results: its name and its bytes.
using ResultFile = std::pair<QString, QByteArray>;

// Writes the files of the results, and the further files given, into folder
// (created when missing) as one set: every file is first written whole into
// a temporary folder inside folder (a name of the program's own, holding
// ".gpz~"), and only when all of them are there are they moved into place,
// each by a rename. A heat's sheet (jizdaN.csv) of a heat not ridden in
// these results is removed then: it is left from an earlier race. False
// with a Czech message naming the file and why (a full disk says "Na disku
// není místo"), or the files that could not be read when the results were
// built; the previous set is then left whole.
bool WriteResultFiles(const RaceResults &results, const QString &folder, QString *error,
                      const QList<ResultFile> &more = {});

// Builds the results from the race day and writes them into folder as
// WriteResultFiles does.
bool ExportResults(const RaceDay &day, const QString &folder, QString *error);

// The results of the race of the configuration at configPath, as its files
// stand between two writes of its program (see ReadDayAtRest), with its
// messages.
bool ReadRaceResults(const QString &configPath, RaceResults *results, QString *error);

} // namespace race
