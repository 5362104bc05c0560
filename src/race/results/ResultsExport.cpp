#include "race/results/ResultsExport.h"

#include "race/FileWrites.h"
#include "race/results/CsvExport.h"
#include "race/results/HtmlExport.h"
#include "race/results/ResultsModel.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <utility>

namespace race {

namespace {

QList<std::pair<QString, QByteArray>> ResultFiles(const RaceResults &results)
{
    QList<std::pair<QString, QByteArray>> files;
    files.append({QStringLiteral("startovni-listina.csv"), StartListCsv(results)});
    for (const HeatSheet &sheet : results.heats) {
        if (!sheet.calledOff)
            files.append({QStringLiteral("jizda%1.csv").arg(sheet.heat), HeatCsv(sheet)});
    }
    files.append({QStringLiteral("poradi.csv"), StandingsCsv(results)});
    files.append({QStringLiteral("vysledky.html"), ResultsHtml(results)});
    return files;
}

} // namespace

QStringList ResultFileNames(const RaceResults &results)
{
    QStringList names;
    for (const auto &file : ResultFiles(results))
        names << file.first;
    return names;
}

bool WriteResultFiles(const RaceResults &results, const QString &folder, QString *error)
{
    if (!results.problems.isEmpty()) {
        *error = results.problems.join(u'\n');
        return false;
    }
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Složku \u201E%1\u201C nelze vytvořit.").arg(folder);
        return false;
    }
    const QDir dir(folder);
    for (const auto &[name, bytes] : ResultFiles(results)) {
        if (!WriteFileBytes(dir.filePath(name), bytes, error))
            return false;
    }
    return true;
}

bool ExportResults(const RaceDay &day, const QString &folder, QString *error)
{
    return WriteResultFiles(BuildRaceResults(day), folder, error);
}

} // namespace race
