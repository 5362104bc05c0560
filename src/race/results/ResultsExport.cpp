#include "race/results/ResultsExport.h"

#include "race/DataFiles.h"
#include "race/FileWrites.h"
#include "race/RaceShape.h"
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

QList<std::pair<QString, QByteArray>> ResultFiles(const RaceResults &results)
{
    QList<std::pair<QString, QByteArray>> files;
    files.append({files::StartListSheet(), StartListCsv(results)});
    for (const HeatSheet &sheet : results.heats) {
        if (!sheet.calledOff)
            files.append({files::HeatSheet(sheet.heat), HeatCsv(sheet)});
    }
    files.append({files::StandingsSheet(), StandingsCsv(results)});
    files.append({files::ResultsPage(), ResultsHtml(results)});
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
    const auto files = ResultFiles(results);
    QStringList written;
    for (const auto &[name, bytes] : files) {
        if (!WriteFileBytes(dir.filePath(name), bytes, error))
            return false;
        written << name;
    }
    // A heat's sheet left from an earlier race (the folder outlives a reset)
    // would pass for this race's: only the heats ridden keep one.
    for (int heat = 1; heat <= kHeatCount; ++heat) {
        const QString name = files::HeatSheet(heat);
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
