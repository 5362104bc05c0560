#pragma once
// The result sheets as CSV for Czech spreadsheets: UTF-8 with a byte-order
// mark, ";" between fields, decimal commas, CR LF. A name (the one text that
// comes from outside) that a spreadsheet would take for a formula (it begins
// with "=", "+", "-", "@", a tab or a carriage return) is written with a
// leading apostrophe, so it shows as text; so is one that begins with an
// apostrophe, so that reading it back is unambiguous. The program's own texts
// are written as they are: the export form of times and gaps ("31,27",
// "1:23,45", "+0,65"), which a Czech spreadsheet reads as seconds or as
// minutes and seconds, never as a time of day; places as plain numbers, so
// that a spreadsheet sorts them.

#include "race/results/ResultsModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace race {

QByteArray StartListCsv(const RaceResults &results);
QByteArray HeatCsv(const HeatSheet &sheet);
QByteArray StandingsCsv(const RaceResults &results);

// A name as a spreadsheet shows it as text: guarded against formulas.
QString GuardName(const QString &name);
// The rows as a CSV file: the byte-order mark, every field as CsvField
// (names guarded by the caller), ";" between them, CR LF after every row.
QByteArray CsvBytes(const QList<QStringList> &rows);

// One field as written: quoted when it holds ";", a quote, a line break or
// blanks at either end.
QString CsvField(const QString &text);
// A name as written: guarded against formulas, then as CsvField.
QString CsvNameField(const QString &name);

// Reads CSV as these functions write it back into rows of fields, the
// formula guard and the quoting undone.
QList<QStringList> ParseCsv(const QByteArray &bytes);

} // namespace race
