#pragma once
// The season's standings as files, in the conventions of the race day's:
// sezona.csv (UTF-8 with a byte-order mark, ";", CR LF, names guarded against
// formulas) and sezona.html (one self-contained page). The PDF is painted by
// the printed sheets.

#include "race/season/SeasonStandings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace race::season {

// The folder beside the season file the season's files go into.
QString SeasonFolderName();   // "vysledky-sezona"
QString SeasonCsvName();      // "sezona.csv"
QString SeasonHtmlName();     // "sezona.html"
QString SeasonPdfName();      // "sezona.pdf"

// The headings of the table: position, name, points, then one per day.
QStringList SeasonHeader(const SeasonStandings &standings);
// The cells of a row under those headings.
QStringList SeasonCells(const SeasonStandings &standings, const SeasonRow &row);

QByteArray SeasonCsv(const SeasonStandings &standings);
QByteArray SeasonHtml(const SeasonStandings &standings);

} // namespace race::season
