/*
 * Reads and checks the race day's configuration, start list and score table, and turns score rows
 * back into table lines. FindConfig picks the configuration path, ReadConfig parses its three
 * lines and resolves the data folder through DataFolderOf, and DataFolderShown and
 * DataFolderElsewhereQuestion present that folder to the operator. ReadRoster and ReadTable both
 * use NameLengthProblem so that every name fits drivers.dat. The table is read as seven lines per
 * rider, the same layout TableLines writes and TableNameMismatches walks. On failure each reader
 * puts a Czech message in its error pointer and leaves its output untouched.
 */
#include "race/RaceFiles.h"
#include "race/CzechCount.h"

#include "race/DataFiles.h"
#include "race/Numbers.h"
#include "race/TextFile.h"
#include "race/draw/DriverList.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace race {

namespace {

// Why a name of a state file cannot be a rider's: longer than a name
// drivers.dat may hold. Empty when it can.
QString NameLengthProblem(const QString &name)
{
    // Counts the name's characters as given, blanks around it included; a name exactly
    // kMaxNameLength long passes.
    if (name.size() <= draw::kMaxNameLength)
        return {};
    return QStringLiteral("jméno má %1 znaků, nejvýše jich může mít %2.").arg(name.size()).arg(draw::kMaxNameLength);
}

// The data folder a configuration line names, with its separator at the
// end; blanks at its end are not part of it. False when it names no
// existing folder. A relative folder (an empty line too) is taken from the
// configuration's own folder, so that a day reads the same files whoever
// reads it and from wherever: its program, the season, the export. Where
// that folder is the working folder the line is kept as written, as the
// operator knows it.
bool DataFolderOf(const QString &configPath, const QString &line, QString *dataDir)
{
    // Only trailing blanks are cut and leading ones stay part of the folder name: for "data  " end
    // stops at 4, giving "data".
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    QString folder = line.left(end);
    const QFileInfo config(configPath);
    // Compared canonically, so a link or another spelling of the working folder still counts as
    // the working folder.
    const bool besideWorkingFolder = config.absoluteDir().canonicalPath() == QDir::current().canonicalPath();
    // Example: for /race/gp_zeva.dat read while the working folder is /home, "data" becomes
    // /race/data. Read from /race itself, "data" stays "data" and resolves against the working
    // folder, which is the same place.
    if (QDir::isRelativePath(folder) && !besideWorkingFolder)
        folder = config.absoluteDir().filePath(folder);
    // An empty folder stands for the working folder: the empty dataDir makes data file names be
    // used bare.
    if (folder.isEmpty()) {
        dataDir->clear();
        return true;
    }
    // A file, or nothing at all at that path, is refused; ReadConfig then reports it through
    // MissingDataFolderMessage.
    if (!QFileInfo(folder).isDir())
        return false;
    // The test is done in '/' form so that a Windows path already ending in '\' gets no second
    // separator, while the stored folder keeps its own separators.
    const QString generic = QDir::fromNativeSeparators(folder);
    *dataDir = generic.endsWith(u'/') ? folder : folder + u'/';
    return true;
}

} // namespace

// The writable per-application configuration folder QStandardPaths gives, whether or not the file
// or that folder exists yet.
QString UserConfigPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        + QLatin1Char('/') + files::Config();
}

ConfigLookup FindConfig(const QString &named)
{
    // lookup starts with every flag false and an empty path.
    ConfigLookup lookup;
    // An explicitly named file is the only candidate: it is reported even when absent, so the
    // caller can name it instead of falling back to another file.
    const auto namedFile = [&lookup](const QString &path) {
        lookup.path = path;
        lookup.named = true;
        lookup.found = FileExists(path);
        lookup.searched = {QFileInfo(path).absoluteFilePath()};
        return lookup;
    };
    // Precedence: the command line, then GP_ZEVA_CONFIG, then the usual place, then the user
    // folder.
    if (!named.isEmpty())
        return namedFile(named);
    const QString fromEnv = qEnvironmentVariable("GP_ZEVA_CONFIG");
    if (!fromEnv.isEmpty())
        return namedFile(fromEnv);
#ifdef Q_OS_WIN
    const QString usual = QStringLiteral("c:\\") + files::Config();
#else
    const QString usual = files::Config();
#endif
    const QString user = UserConfigPath();
    lookup.searched = {QFileInfo(usual).absoluteFilePath(), QFileInfo(user).absoluteFilePath()};
    // When neither file exists, path stays at the usual place with found false, and searched lists
    // both places for the message.
    lookup.path = usual;
    if (FileExists(usual)) {
        lookup.found = true;
    } else if (FileExists(user)) {
        lookup.path = user;
        lookup.found = true;
        lookup.inUserFolder = true;
    }
    return lookup;
}

QString MissingDataFolderMessage(const QString &configPath, const QString &folder)
{
    // The line as it stands in the file, so that the operator finds it there.
    QString message = QStringLiteral("Konfigurační soubor \u201E%1\u201C, řádek 2: složka dat \u201E%2\u201C "
                                     "neexistuje.")
                          .arg(configPath, folder);
#ifdef Q_OS_WIN
    // A race kept on a USB stick or a network drive that is not there today.
    const QString drive = folder.left(2);
    // Only a path starting with a drive letter and a colon, such as "E:\zavod", is checked; a
    // missing drive root tells an unplugged drive from a missing folder on a present one. Other
    // paths get the first sentence only.
    if (drive.size() == 2 && drive.front().isLetter() && drive.back() == u':' && !QFileInfo(drive + u'/').isDir())
        message += QStringLiteral("\nJednotka %1 není připojena: připojte disk se závodem "
                                  "a spusťte program znovu.")
                       .arg(drive.toUpper());
#endif
    return message;
}

bool ReadConfig(const QString &path, Config *config, QString *error)
{
    const ReadResult file = ReadEditedLines(path);
    if (!file.ok) {
        *error = QStringLiteral("Konfigurační soubor chybí nebo je nečitelný.\n") + file.error;
        return false;
    }
    // Lines after the third are not read.
    if (file.lines.size() < 3) {
        *error = QStringLiteral("Konfigurační soubor \u201E%1\u201C musí mít tři řádky "
                                "(počet kol, složka dat, délka losování); má jich %2.")
                     .arg(path)
                     .arg(file.lines.size());
        return false;
    }
    std::int16_t laps = 0;
    if (!ParseStrictInt(file.lines.at(0), &laps)) {
        *error = QStringLiteral("Konfigurační soubor \u201E%1\u201C, řádek 1: počet kol "
                                "\u201E%2\u201C není číslo.")
                     .arg(path, file.lines.at(0));
        return false;
    }
    // The "1 až 10" of the message is the range 1..kMaxLaps.
    if (laps < 1 || laps > kMaxLaps) {
        *error = QStringLiteral("Konfigurační soubor \u201E%1\u201C, řádek 1: počet kol musí "
                                "být 1 až 10, je %2.")
                     .arg(path)
                     .arg(laps);
        return false;
    }
    std::int16_t rounds = 0;
    if (!ParseStrictInt(file.lines.at(2), &rounds)) {
        *error = QStringLiteral("Konfigurační soubor \u201E%1\u201C, řádek 3: délka losování "
                                "\u201E%2\u201C není číslo.")
                     .arg(path, file.lines.at(2));
        return false;
    }
    QString dataDir;
    if (!DataFolderOf(path, file.lines.at(1), &dataDir)) {
        *error = MissingDataFolderMessage(path, file.lines.at(1));
        return false;
    }
    // All three fields are stored together only after every check, so a failed read leaves *config
    // as it was.
    config->lapCount = laps;
    config->dataDir = dataDir;
    config->drawRounds = rounds;
    return true;
}

bool ReadRoster(const QString &path, QStringList *names, QString *error)
{
    const ReadResult file = ReadLines(path);
    if (!file.ok) {
        *error = file.error;
        return false;
    }
    // The count is checked before any name, so 21 lines are refused without looking at them. An
    // empty file gives an empty list and true.
    if (file.lines.size() > kMaxRiders) {
        *error = QStringLiteral("Startovní listina \u201E%1\u201C obsahuje %2 jezdců; "
                                "nejvýše jich může být 20.")
                     .arg(path)
                     .arg(file.lines.size());
        return false;
    }
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        // A line of blanks alone counts as empty; a name with blanks around it is kept with them.
        if (file.lines.at(i).trimmed().isEmpty()) {
            *error = QStringLiteral("Startovní listina \u201E%1\u201C: řádek %2 je prázdný, "
                                    "chybí jméno jezdce.")
                         .arg(path)
                         .arg(i + 1);
            return false;
        }
        if (const QString problem = NameLengthProblem(file.lines.at(i)); !problem.isEmpty()) {
            *error = QStringLiteral("Startovní listina \u201E%1\u201C, řádek %2: %3").arg(path).arg(i + 1).arg(problem);
            return false;
        }
    }
    *names = file.lines;
    return true;
}

bool ReadTable(const QString &path, int riderCount, QList<ScoreRow> *scores, QString *error)
{
    const ReadResult file = ReadLines(path);
    if (!file.ok) {
        *error = file.error;
        return false;
    }
    // Seven lines per rider: the name, the points, the heats ridden and the per-heat places.
    // Example: riderCount 3 needs 21 lines; lines after them are not read.
    const qsizetype needed = qsizetype(riderCount) * 7;
    if (file.lines.size() < needed) {
        *error = QStringLiteral("Tabulka bodů \u201E%1\u201C má jen %2; pro %3 "
                                "jich potřebuje %4.")
                     .arg(path)
                     .arg(CzechCount(file.lines.size(), {QStringLiteral("řádek"), QStringLiteral("řádky"),
                                                         QStringLiteral("řádků")}))
                     .arg(CzechCount(riderCount, {QStringLiteral("jezdce"), QStringLiteral("jezdce"),
                                                  QStringLiteral("jezdců")}))
                     .arg(needed);
        return false;
    }
    QList<ScoreRow> rows;
    for (int i = 0; i < riderCount; ++i) {
        const qsizetype base = qsizetype(i) * 7;
        if (const QString problem = NameLengthProblem(file.lines.at(base)); !problem.isEmpty()) {
            *error = QStringLiteral("Tabulka bodů \u201E%1\u201C, řádek %2 (jezdec %3): %4")
                         .arg(path)
                         .arg(base + 1)
                         .arg(i + 1)
                         .arg(problem);
            return false;
        }
        // Numbers are read with ParseLenientInt, unlike the configuration's strict parse; whatever
        // value it gives is then judged by ScoreRowProblem.
        const auto number = [&](int column) { return int(ParseLenientInt(file.lines.at(base + column))); };
        ScoreRow row;
        row.points = number(1);
        row.heatsRidden = number(2);
        for (int c = 0; c < kMaxHeatsPerRider; ++c)
            row.places[size_t(c)] = number(3 + c);
        // Lines are counted from 1: the record's name is on line base + 1.
        const QString problem = ScoreRowProblem(row);
        if (!problem.isEmpty()) {
            // ScoreRowProblemColumn gives the offset within the record, so base + 1 + column is
            // the file line of the offending number; the message also names the rider as the table
            // spells him.
            const int column = ScoreRowProblemColumn(row);
            *error = QStringLiteral("Tabulka bodů \u201E%1\u201C, řádek %2 (jezdec %3, %4): %5")
                         .arg(path)
                         .arg(base + 1 + column)
                         .arg(i + 1)
                         .arg(file.lines.at(base), problem);
            return false;
        }
        // The row carries no name; TableNameMismatches compares the table's names with the start
        // list.
        rows.append(row);
    }
    *scores = rows;
    return true;
}

QStringList TableNameMismatches(const QString &path, const QStringList &names)
{
    QStringList warnings;
    const ReadResult file = ReadLines(path);
    // Stops at the shorter of the name list and the records whose name line exists; an unreadable
    // table gives an empty list.
    for (qsizetype i = 0; file.ok && i < names.size() && i * 7 < file.lines.size(); ++i) {
        const QString &inTable = file.lines.at(i * 7);
        // Exact comparison: names differing only in capitals or blanks are reported too, unlike
        // the RiderKey folding.
        if (inTable != names.at(i))
            warnings << QStringLiteral("Tabulka bodů \u201E%1\u201C, řádek %2: jezdec %3 se tam "
                                       "jmenuje \u201E%4\u201C, ve startovní listině \u201E%5\u201C; platí jméno ze "
                                       "startovní listiny.")
                            .arg(path)
                            .arg(i * 7 + 1)
                            .arg(i + 1)
                            .arg(inTable, names.at(i));
    }
    return warnings;
}

QStringList TableLines(const QStringList &names, const QList<ScoreRow> &scores)
{
    QStringList lines;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // value(i) yields a default ScoreRow when scores is shorter than names, so every name
        // still gets a full record.
        const ScoreRow row = scores.value(i);
        lines.append(names.at(i));
        lines.append(QString::number(row.points));
        lines.append(QString::number(row.heatsRidden));
        // Writes every place of the array in the order ReadTable reads them back from the record's
        // fourth line on.
        for (int place : row.places)
            lines.append(QString::number(place));
    }
    return lines;
}

QString DataFolderShown(const QString &dataDir)
{
    // An empty dataDir is the working folder, so "." is resolved; cleanPath also drops the
    // separator DataFolderOf put at the end, and any "..".
    const QString folder = QDir::cleanPath(QFileInfo(dataDir.isEmpty() ? QStringLiteral(".") : dataDir)
                                               .absoluteFilePath());
    return QDir::toNativeSeparators(folder);
}

QString DataFolderElsewhereQuestion(const QString &configPath, const Config &config)
{
    // Compared as the disk has them: a link or a "..", or another spelling of
    // the same folder, is where it leads.
    const QFileInfo configFile(configPath);
    // The user's own configuration is meant to point at a race elsewhere, so it never asks.
    if (configFile.absoluteFilePath() == QFileInfo(UserConfigPath()).absoluteFilePath())
        return {};
    const QString home = configFile.absoluteDir().canonicalPath();
    const QString data = QFileInfo(config.dataDir.isEmpty() ? QStringLiteral(".") : config.dataDir).canonicalFilePath();
    // canonicalPath is empty for a path that does not exist; then no question is asked.
    if (home.isEmpty() || data.isEmpty())
        return {};
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    // The separator added before the prefix test keeps /race2 from counting as inside /race; on
    // Windows case is ignored.
    if (data.compare(home, cs) == 0 || data.startsWith(home.endsWith(u'/') ? home : home + u'/', cs))
        return {};
    return QStringLiteral("Konfigurační soubor \u201E%1\u201C je ve složce \u201E%2\u201C, ale jeho data "
                          "(řádek 2) jsou mimo ni, ve složce:\n\n%3\n\nProgram bude pracovat s touto složkou: "
                          "zamkne ji a bude do ní zapisovat. Je-li to kopie závodu, data jsou ještě v původní "
                          "složce.\n\nOK: pokračovat s touto složkou.\nStorno: program ukončit (opravte řádek 2 "
                          "konfigurace).")
        .arg(QDir::toNativeSeparators(configFile.absoluteFilePath()), QDir::toNativeSeparators(home),
             DataFolderShown(config.dataDir));
}

} // namespace race
