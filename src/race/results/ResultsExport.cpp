#include "race/results/ResultsExport.h"

#include "race/DataFiles.h"
#include "race/DayAtRest.h"
#include "race/FileWrites.h"
#include "race/RaceDay.h"
#include "race/TextFile.h"
#include "race/RaceShape.h"
#include "race/results/CsvExport.h"
#include "race/results/HtmlExport.h"
#include "race/results/ResultsModel.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <filesystem>
#include <system_error>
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

namespace {

// The staging folder of a set of results, a name of the program's own.
QString StagingFolder(const QString &folder)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    QString tail;
    for (int i = 0; i < 6; ++i)
        tail += letters.at(QRandomGenerator::global()->bounded(int(letters.size())));
    return QDir(folder).filePath(QStringLiteral(".gpz~") + tail);
}

// Staging folders a kill left in folder.
void RemoveOldStaging(const QString &folder)
{
    static const QRegularExpression own(QRegularExpression::anchoredPattern(QStringLiteral("\\.gpz~[a-z0-9]{6}")));
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QFileInfo info(dir.filePath(name));
        if (own.match(name).hasMatch() && !info.isSymLink())
            QDir(info.filePath()).removeRecursively();
    }
}

} // namespace

bool WriteResultFiles(const RaceResults &results, const QString &folder, QString *error,
                      const QList<ResultFile> &more)
{
    if (!results.problems.isEmpty()) {
        *error = results.problems.join(u'\n');
        return false;
    }
    if (!MakeFolder(folder, error))
        return false;
    const QDir dir(folder);
    const auto files = ResultFiles(results) + more;
    // A folder or a link where a file of the set belongs would stop the set
    // half-way in: it is refused before anything is written.
    for (const auto &file : files) {
        const QFileInfo info(dir.filePath(file.first));
        if (info.isSymLink() || (info.exists() && !info.isFile())) {
            *error = WriteErrorMessage(dir.filePath(file.first), QStringLiteral("na jeho místě je složka nebo "
                                                                                "odkaz; výsledky zůstaly, jak byly."));
            return false;
        }
    }
    RemoveOldStaging(folder);
    const QString staging = StagingFolder(folder);
    // The staging folder is the program's own: a folder that takes no files
    // is told by the name the operator gave.
    if (!MakeFolderIn(folder, QFileInfo(staging).fileName(), error))
        return false;
    const QDir staged(staging);
    QStringList written;
    for (const auto &[name, bytes] : files) {
        if (!WriteFileBytes(staged.filePath(name), bytes, error)) {
            // The message names the file where it belongs, not the staging.
            error->replace(QDir::toNativeSeparators(staged.filePath(name)), QDir::toNativeSeparators(dir.filePath(name)));
            error->replace(staged.filePath(name), dir.filePath(name));
            QDir(staging).removeRecursively();
            return false;
        }
        written << name;
    }
    // Everything is whole on the disk: now the set goes in place.
    for (const QString &name : written) {
        std::error_code code;
        std::filesystem::rename(std::filesystem::path(staged.filePath(name).toStdU16String()),
                                std::filesystem::path(dir.filePath(name).toStdU16String()), code);
        if (code) {
            *error = WriteErrorMessage(dir.filePath(name), CzechReason(code));
            QDir(staging).removeRecursively();
            return false;
        }
    }
    QDir(staging).removeRecursively();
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

bool ReadRaceResults(const QString &configPath, RaceResults *results, QString *error)
{
    return ReadDayAtRest(configPath, [results](const RaceDay &day) { *results = BuildRaceResults(day); }, error);
}

bool ExportResults(const RaceDay &day, const QString &folder, QString *error)
{
    return WriteResultFiles(BuildRaceResults(day), folder, error);
}

} // namespace race
