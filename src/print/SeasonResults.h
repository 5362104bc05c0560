#pragma once
// The season's standings on paper and in files: the sheet of the season
// (one A4 page for up to 40 riders) and the folder vysledky-sezona beside the
// season file with sezona.pdf, sezona.html and sezona.csv.

#include "print/ResultSheets.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace race::season {
struct SeasonStandings;
} // namespace race::season

namespace print {

// The season's sheet: position, name, points and the place of every day
// under the day's label (numbered, with the labels below, when there are too
// many days for their labels to be read), then the name warnings.
Sheet SeasonSheet(const race::season::SeasonStandings &standings);

// The sheet as a PDF; empty when it could not be made.
QByteArray SeasonPdf(const race::season::SeasonStandings &standings, const QDate &date);

// The folder the season's files go to: vysledky-sezona beside the season file.
QString SeasonResultsFolder(const QString &seasonPath);

// Writes sezona.pdf, sezona.html and sezona.csv into folder (created when
// missing), each replaced as a whole. False with a Czech message naming the file.
bool WriteSeasonResults(const race::season::SeasonStandings &standings, const QString &folder,
                        const QDate &date, QString *error);

// For the race day of configPath: when it belongs to a season (the one
// named at start, namedSeason, or one found beside it, see ReadSeasonOfDay),
// the season's sheet as it stands written into folder as sezona.pdf. True
// when written or when the day belongs to no season; false with a Czech
// message naming the season file otherwise.
bool WriteSeasonPdfOf(const QString &configPath, const QString &namedSeason, const QString &folder,
                      const QDate &date, QString *error);

// gp_zeva --season FILE: reads the season and its days and writes its files
// beside it. The days not counted yet and the name warnings go to standard
// error; 0 when written, 1 with the Czech message on standard error.
int WriteSeasonFromCommandLine(const QString &seasonPath);

} // namespace print
