#include "race/RaceFiles.h"

#include "race/Module1.h"
#include "race/Numbers.h"
#include "race/TextFile.h"

#include <QProcessEnvironment>

namespace race {

QString DataPath(const QString &name)
{
    return Module1::DataDir + name;
}

QString HeatFileName(int heat)
{
    return QStringLiteral("jizda%1.dat").arg(heat);
}

QString HeatBackupName(int heat)
{
    return QStringLiteral("jizda%1.bak").arg(heat);
}

QString LineupFileName(int riderCount)
{
    return QStringLiteral("%1.dat").arg(riderCount);
}

bool HeatRidden(int heat)
{
    return FileExists(DataPath(HeatFileName(heat)));
}

QString ConfigPath(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QStringLiteral("--config") && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (arg.startsWith(QStringLiteral("--config=")))
            return arg.mid(9);
    }
    const QString fromEnv = qEnvironmentVariable("GP_ZEVA_CONFIG");
    if (!fromEnv.isEmpty())
        return fromEnv;
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\gp_zeva.dat");
#else
    return QStringLiteral("gp_zeva.dat");
#endif
}

bool ReadConfig(const QString &path, Config *config, QString *error)
{
    const ReadResult file = ReadLines(path);
    if (!file.ok) {
        *error = QStringLiteral("Konfigurační soubor chybí nebo je nečitelný.\n") + file.error;
        return false;
    }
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
    if (laps < 1 || laps > 10) {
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
    config->lapCount = laps;
    config->dataDir = file.lines.at(1);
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
    if (file.lines.size() > Module1::kMaxRiders) {
        *error = QStringLiteral("Startovní listina \u201E%1\u201C obsahuje %2 jezdců; "
                                "nejvýše jich může být 20.")
                     .arg(path)
                     .arg(file.lines.size());
        return false;
    }
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        if (file.lines.at(i).trimmed().isEmpty()) {
            *error = QStringLiteral("Startovní listina \u201E%1\u201C: řádek %2 je prázdný, "
                                    "chybí jméno jezdce.")
                         .arg(path)
                         .arg(i + 1);
            return false;
        }
    }
    *names = file.lines;
    return true;
}

bool ReadTable(const QString &path, int riderCount, QString *error)
{
    const ReadResult file = ReadLines(path);
    if (!file.ok) {
        *error = file.error;
        return false;
    }
    const qsizetype needed = qsizetype(riderCount) * 7;
    if (file.lines.size() < needed) {
        *error = QStringLiteral("Tabulka bodů \u201E%1\u201C má jen %2 řádků; pro %3 jezdců "
                                "jich potřebuje %4.")
                     .arg(path)
                     .arg(file.lines.size())
                     .arg(riderCount)
                     .arg(needed);
        return false;
    }
    for (int i = 1; i <= riderCount; ++i) {
        const qsizetype base = qsizetype(i - 1) * 7;
        for (int col = 1; col <= 6; ++col)
            Module1::ScoreTable[i][col] = ParseLenientInt(file.lines.at(base + col));
    }
    return true;
}

bool LoadRace(const QString &configPath, QString *error)
{
    using namespace Module1;
    Config config;
    if (!ReadConfig(configPath, &config, error))
        return false;
    LapCount = config.lapCount;
    DataDir = config.dataDir;
    DrawRounds = config.drawRounds;

    const QString rosterPath = DataPath(QStringLiteral("roster.dat"));
    if (!FileExists(rosterPath))
        return true;
    QStringList names;
    if (!ReadRoster(rosterPath, &names, error))
        return false;
    RiderCount = std::int16_t(names.size());
    for (int i = 1; i <= RiderCount; ++i)
        RiderNames[i] = names.at(i - 1);
    const QString tablePath = DataPath(QStringLiteral("table.dat"));
    if (!FileExists(tablePath)) {
        *error = QStringLiteral("Startovní listina existuje, ale tabulka bodů chybí.\n")
                 + MissingFileMessage(tablePath);
        return false;
    }
    return ReadTable(tablePath, RiderCount, error);
}

QStringList TableLines()
{
    using namespace Module1;
    QStringList lines;
    for (int j = 1; j <= RiderCount; ++j) {
        lines.append(RiderNames[j]);
        for (int col = 1; col <= 6; ++col)
            lines.append(QString::number(ScoreTable[j][col]));
    }
    return lines;
}

QStringList HeatResultLines(const QList<ResultSlot> &places)
{
    QStringList lines;
    for (const ResultSlot &slot : places) {
        lines.append(slot.name);
        lines.append(slot.finisher ? FormatDecimalComma(slot.value)
                                   : QString::number(qint64(slot.value)));
    }
    return lines;
}

int PointsForPlace(int place)
{
    static const int points[] = {0, 10, 7, 5, 3, 1};
    return place >= 1 && place <= 5 ? points[place] : 0;
}

bool ApplyHeatToScores(ScoreRows *table, const QList<ResultSlot> &places, int heat, QString *error)
{
    ScoreRows work = *table;
    for (qsizetype i = 0; i < places.size(); ++i) {
        const int place = int(i + 1);
        const int r = places.at(i).rider;
        if (r < 1 || r > Module1::kMaxRiders) {
            *error = QStringLiteral("Neplatné startovní číslo %1 ve výsledku jízdy.").arg(r);
            return false;
        }
        if (work[r][2] >= 4) {
            *error = QStringLiteral("Jezdec %1 (%2) už má čtyři odjeté jízdy; pátou nelze "
                                    "zapsat.")
                         .arg(r)
                         .arg(Module1::RiderNames[r]);
            return false;
        }
        if (heat != 7)
            work[r][1] = std::int16_t(work[r][1] + PointsForPlace(place));
        work[r][2] = std::int16_t(work[r][2] + 1);
        work[r][work[r][2] + 2] = std::int16_t(place);
    }
    *table = work;
    return true;
}

} // namespace race
