#pragma once
// The result sheets as CSV for Czech spreadsheets: UTF-8 with a byte-order
// mark, ";" between fields, decimal commas, CR LF. A text that a spreadsheet
// would take for a formula (it begins with "=", "+", "-" or "@") is written
// with a leading apostrophe, so it shows as text; so is one that begins with
// an apostrophe, so that reading it back is unambiguous.

#include "race/results/ResultsModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace race {

QByteArray StartListCsv(const RaceResults &results);
QByteArray HeatCsv(const HeatSheet &sheet);
QByteArray StandingsCsv(const RaceResults &results);

// One field as written: guarded against formulas, quoted when it holds ";",
// a quote, a line break or blanks at either end.
QString CsvField(const QString &text);

// Reads CSV as these functions write it back into rows of fields, the
// formula guard and the quoting undone.
QList<QStringList> ParseCsv(const QByteArray &bytes);

} // namespace race
