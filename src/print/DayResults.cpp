/*
 * Builds one PDF from every sheet the day has so far and writes it with the core's result files as
 * one set. WriteDayResults first builds the results from the race day as it stands.
 */
#include "print/DayResults.h"

#include "print/ResultSheets.h"
#include "print/SheetPainter.h"
#include "race/DataFiles.h"
#include "race/FileWrites.h"
#include "race/results/ResultsExport.h"
#include "race/results/ResultsModel.h"

#include <QDir>

namespace print {

QByteArray DayResultsPdf(const race::RaceResults &results, const QDate &date)
{
    QList<Sheet> sheets;
    for (const SheetRequest &request : DaySheets(results))
        sheets.append(MakeSheet(results, request));
    return SheetsPdf(sheets, date);
}

bool WriteDayResultFiles(const race::RaceResults &results, const QString &folder, const QDate &date,
                         QString *error)
{
    // When the results carry problems, no PDF is made and the set is written without it.
    if (!results.problems.isEmpty())
        return race::WriteResultFiles(results, folder, error);
    const QByteArray pdf = DayResultsPdf(results, date);
    // An empty PDF means the pages could not be painted; nothing is written then, so the folder
    // keeps its previous set.
    if (pdf.isEmpty()) {
        *error = QStringLiteral("Soubor %1 nelze vytvořit: stránky PDF se nepodařilo vykreslit.")
                     .arg(QDir::toNativeSeparators(QDir(folder).filePath(race::files::ResultsPdf())));
        return false;
    }
    return race::WriteResultFiles(results, folder, error, {{race::files::ResultsPdf(), pdf}});
}

bool WriteDayResults(const race::RaceDay &day, const QString &folder, const QDate &date, QString *error)
{
    return WriteDayResultFiles(race::BuildRaceResults(day), folder, date, error);
}

} // namespace print
