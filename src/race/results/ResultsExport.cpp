#include "race/results/ResultsExport.h"

#include "race/FileWrites.h"
#include "race/results/CsvExport.h"
#include "race/results/HtmlExport.h"
#include "race/results/ResultsModel.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <utility>

namespace race {

namespace {

// A heat's sheet in the folder of results.
QString HeatSheetName(int heat)
{
    return QStringLiteral("jizda%1.csv").arg(heat);
}

QList<std::pair<QString, QByteArray>> ResultFiles(const RaceResults &results)
{
    QList<std::pair<QString, QByteArray>> files;
    files.append({QStringLiteral("startovni-listina.csv"), StartListCsv(results)});
    for (const HeatSheet &sheet : results.heats) {
        if (!sheet.calledOff)
            files.append({HeatSheetName(sheet.heat), HeatCsv(sheet)});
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
    if (!MakeFolder(folder, error))
        return false;
    const QDir dir(folder);
    const auto files = ResultFiles(results);
    QStringList written;
    for (const auto &[name, bytes] : files) {
        if (!WriteFileBytes(dir.filePath(name), bytes, error))
            return false;
        written << name;
    }
    // A heat's sheet left from an earlier race (the folder outlives a reset)
    // would pass for this race's: only the heats ridden keep one.
    for (int heat = 1; heat <= 7; ++heat) {
        const QString name = HeatSheetName(heat);
        const QFileInfo stale(dir.filePath(name));
        if (written.contains(name) || !stale.isFile() || stale.isSymLink())
            continue;
        if (!QFile::remove(stale.filePath())) {
            *error = QStringLiteral("Starý soubor \u201E%1\u201C nelze odstranit.")
                         .arg(QDir::toNativeSeparators(stale.filePath()));
            return false;
        }
    }
    return true;
}

bool ExportResults(const RaceDay &day, const QString &folder, QString *error)
{
    return WriteResultFiles(BuildRaceResults(day), folder, error);
}

} // namespace race
