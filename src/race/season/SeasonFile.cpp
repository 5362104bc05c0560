#include "race/season/SeasonFile.h"

#include "race/DataFiles.h"
#include "race/NewRace.h"
#include "race/RaceFiles.h"
#include "race/SamePlace.h"
#include "race/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace race::season {

namespace {

// More would make no sense for a day of at most twenty riders; the bound
// keeps a mistyped line from running away.
constexpr int kMaxPointPlaces = 100;
constexpr int kMaxPointsOfPlace = 10000;

const QString kPointsKey = QStringLiteral("body:");

// The points of "body: 25 20 16 …", or the reason it is not one.
QString ParsePoints(const QString &text, QList<int> *points)
{
    const QStringList fields = text.simplified().split(u' ', Qt::SkipEmptyParts);
    if (fields.isEmpty())
        return QStringLiteral("řádek bodů neuvádí žádné body (například „body: 25 20 16 13 11“).");
    if (fields.size() > kMaxPointPlaces)
        return QStringLiteral("řádek bodů uvádí %1 míst, nejvýše jich může být %2.")
            .arg(fields.size())
            .arg(kMaxPointPlaces);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        bool ok = false;
        const int value = fields.at(i).toInt(&ok);
        if (!ok || value < 0 || value > kMaxPointsOfPlace)
            return QStringLiteral("„%1“ (%2. místo) není počet bodů: body jsou celá čísla od 0 do %3 "
                                  "oddělená mezerami.")
                .arg(fields.at(i))
                .arg(i + 1)
                .arg(kMaxPointsOfPlace);
        if (!points->isEmpty() && value > points->last())
            return QStringLiteral("%1. místo by dostalo víc bodů (%2) než %3. místo (%4).")
                .arg(i + 1)
                .arg(value)
                .arg(i)
                .arg(points->last());
        points->append(value);
    }
    return {};
}

// The configuration file a day line names: a path relative to the season
// file's folder or absolute; a race folder stands for its configuration.
QString DayConfigPath(const QDir &seasonFolder, const QString &text)
{
    const QString path = QDir::cleanPath(seasonFolder.absoluteFilePath(QDir::fromNativeSeparators(text)));
    if (QFileInfo(path).isDir())
        return QDir::cleanPath(RaceConfigFile(path));
    return path;
}

// The day a day line names (the text before ";"), or empty for a line that
// is a comment, the points or empty.
QString DayLinePath(const QString &line)
{
    const QString text = line.trimmed();
    if (text.isEmpty() || text.startsWith(u'#') || text.startsWith(kPointsKey, Qt::CaseInsensitive))
        return {};
    return text.left(text.indexOf(u';')).trimmed();
}

// The data folder of a day's configuration; empty when the configuration
// cannot be read (the day is then refused when it is read).
QString DataFolderOfDay(const QString &configPath)
{
    Config config;
    QString ignored;
    if (!ReadConfig(configPath, &config, &ignored))
        return {};
    return DataFolder(config.dataDir).folder();
}

// Whether the file at path, read as a season file however faulty, has a
// day line naming the day of config.
bool NamesDay(const QString &path, const QString &config)
{
    const ReadResult file = ReadEditedLines(path);
    if (!file.ok)
        return false;
    const QDir folder = QFileInfo(path).absoluteDir();
    bool title = true;
    for (const QString &line : file.lines) {
        const QString text = line.trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        if (title) {
            title = false;
            continue;
        }
        const QString where = DayLinePath(text);
        if (!where.isEmpty() && SamePlace(DayConfigPath(folder, where), config))
            return true;
    }
    return false;
}

} // namespace

QList<int> DefaultPoints()
{
    return {25, 20, 16, 13, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
}

QString SeasonLineMessage(const QString &path, int line, const QString &problem)
{
    return QStringLiteral("Soubor sezóny \u201E%1\u201C, řádek %2: %3")
        .arg(QDir::toNativeSeparators(path))
        .arg(line)
        .arg(problem);
}

bool ReadSeasonFile(const QString &path, SeasonFile *season, QString *error)
{
    *season = SeasonFile();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const ReadResult file = ReadEditedLines(absolute);
    if (!file.ok) {
        *error = file.error;
        return false;
    }
    const QDir folder = QFileInfo(absolute).absoluteDir();
    SeasonFile read;
    read.path = absolute;
    int pointsLine = 0;
    // The lines of the days so far, by their configuration and by their data
    // folder: a day named twice (through a link, in another case on
    // Windows, or by a second configuration of the same folder) would count
    // twice.
    QHash<QString, int> configLines;
    QHash<QString, int> folderLines;
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        const int line = int(i) + 1;
        const QString text = file.lines.at(i).trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        const auto fail = [&](const QString &problem) {
            *error = SeasonLineMessage(absolute, line, problem);
            return false;
        };
        if (read.title.isEmpty()) {
            read.title = text;
            continue;
        }
        if (text.startsWith(kPointsKey, Qt::CaseInsensitive)) {
            if (pointsLine != 0)
                return fail(QStringLiteral("body jsou už zadány na řádku %1.").arg(pointsLine));
            pointsLine = line;
            if (const QString problem = ParsePoints(text.mid(kPointsKey.size()), &read.points);
                !problem.isEmpty())
                return fail(problem);
            continue;
        }
        const qsizetype semicolon = text.indexOf(u';');
        const QString where = DayLinePath(text);
        if (where.isEmpty())
            return fail(QStringLiteral("chybí cesta ke konfiguračnímu souboru závodu."));
        SeasonDayEntry day;
        day.line = line;
        day.configPath = DayConfigPath(folder, where);
        day.label = semicolon < 0 ? QString() : text.mid(semicolon + 1).trimmed();
        if (day.label.isEmpty())
            day.label = QStringLiteral("%1. závod").arg(read.days.size() + 1);
        if (!FileExists(day.configPath))
            return fail(QStringLiteral("konfigurační soubor závodu \u201E%1\u201C neexistuje.")
                            .arg(QDir::toNativeSeparators(day.configPath)));
        // The same day on an earlier line: refused, naming both lines.
        const auto twice = [&](int first, const QString &why) {
            return fail(QStringLiteral("závod \u201E%1\u201C je týž jako na řádku %2: %3. Každý závod smí být "
                                       "v sezóně jen jednou.")
                            .arg(where)
                            .arg(first)
                            .arg(why));
        };
        const QString configKey = PlaceKey(day.configPath);
        if (const int first = configLines.value(configKey))
            return twice(first, QStringLiteral("oba řádky vedou k témuž konfiguračnímu souboru \u201E%1\u201C")
                                    .arg(QDir::toNativeSeparators(QFileInfo(day.configPath).canonicalFilePath())));
        configLines.insert(configKey, line);
        if (const QString dataFolder = DataFolderOfDay(day.configPath); !dataFolder.isEmpty()) {
            const QString folderKey = PlaceKey(dataFolder);
            if (const int first = folderLines.value(folderKey))
                return twice(first, QStringLiteral("obě konfigurace mají tutéž složku dat \u201E%1\u201C")
                                        .arg(QDir::toNativeSeparators(dataFolder)));
            folderLines.insert(folderKey, line);
        }
        read.days.append(day);
    }
    if (read.title.isEmpty()) {
        *error = QStringLiteral("Soubor sezóny \u201E%1\u201C je prázdný: na prvním řádku má být název "
                                "sezóny, pod ním konfigurační soubory závodů.")
                     .arg(QDir::toNativeSeparators(absolute));
        return false;
    }
    if (read.days.isEmpty()) {
        *error = QStringLiteral("Soubor sezóny \u201E%1\u201C neuvádí žádný závod: pod názvem sezóny má "
                                "být na každém řádku konfigurační soubor jednoho závodu.")
                     .arg(QDir::toNativeSeparators(absolute));
        return false;
    }
    if (pointsLine == 0)
        read.points = DefaultPoints();
    *season = read;
    return true;
}

QString SeasonFileName()
{
    return files::Season();
}

QString FindSeasonOf(const QString &configPath, QStringList *problems)
{
    const QString config = QDir::cleanPath(QFileInfo(configPath).absoluteFilePath());
    QDir folder = QFileInfo(config).absoluteDir();
    for (int up = 0; up < 3; ++up) {
        const QString candidate = folder.filePath(SeasonFileName());
        // A file that does not name the day is not its season, whatever it
        // is: another day's season, or no season file at all.
        if (FileExists(candidate) && NamesDay(candidate, config)) {
            SeasonFile season;
            QString error;
            if (!ReadSeasonFile(candidate, &season, &error))
                problems->append(error);
            else
                return season.path;
        }
        if (!folder.cdUp())
            break;
    }
    return {};
}

} // namespace race::season
