#include "race/RaceDay.h"

#include "race/DataFiles.h"
#include "race/Module1.h"
#include "race/RaceFiles.h"
#include "race/TextFile.h"
#include "race/heat/HeatFiles.h"

#include <QCoreApplication>

namespace race {

RaceDay::RaceDay() = default;

bool RaceDay::load(const QString &configPath, QString *error)
{
    m_configPath = configPath;
    ResetRaceState();
    if (!LoadRace(configPath, error))
        return false;
    RankRiders();
    return true;
}

QString RaceDay::configPath() const
{
    return m_configPath.isEmpty() ? ConfigPath(QCoreApplication::arguments()) : m_configPath;
}

int RaceDay::lapCount() const
{
    return Module1::LapCount;
}

int RaceDay::drawRounds() const
{
    return Module1::DrawRounds;
}

QString RaceDay::dataDir() const
{
    return Module1::DataDir;
}

QString RaceDay::filePath(const QString &name) const
{
    return Module1::DataDir + name;
}

bool RaceDay::hasStartList() const
{
    return FileExists(filePath(files::Roster()));
}

int RaceDay::riderCount() const
{
    return Module1::RiderCount;
}

QString RaceDay::riderName(int startNumber) const
{
    if (startNumber < 1 || startNumber > riderCount())
        return {};
    return Module1::RiderNames[size_t(startNumber)];
}

QStringList RaceDay::riderNames() const
{
    QStringList names;
    for (int i = 1; i <= riderCount(); ++i)
        names.append(riderName(i));
    return names;
}

ScoreRow RaceDay::score(int startNumber) const
{
    ScoreRow row;
    if (startNumber < 1 || startNumber > riderCount())
        return row;
    const auto &columns = Module1::ScoreTable[size_t(startNumber)];
    row.points = columns[1];
    row.heatsRidden = columns[2];
    for (int c = 0; c < 4; ++c)
        row.places[size_t(c)] = columns[size_t(c + 3)];
    return row;
}

int RaceDay::rankedRider(int position) const
{
    if (position < 1 || position > riderCount())
        return 0;
    return Module1::RankOrder[size_t(position)];
}

QList<int> RaceDay::rankOrder() const
{
    QList<int> order;
    for (int p = 1; p <= riderCount(); ++p)
        order.append(rankedRider(p));
    return order;
}

QString RaceDay::championName() const
{
    return riderName(rankedRider(1));
}

bool RaceDay::isFinished() const
{
    return Module1::RaceFinished == 1;
}

bool RaceDay::heatRidden(int heat) const
{
    return FileExists(filePath(files::Heat(heat)));
}

HeatStatus RaceDay::heatStatus() const
{
    return ScanHeatStatus();
}

bool RaceDay::confirmDraw(const QStringList &drawnNames, QString *error)
{
    // table.dat first, roster.dat last: roster.dat's existence means that a
    // start list has been drawn.
    QStringList table;
    for (const QString &name : drawnNames) {
        table.append(name);
        for (int column = 1; column <= 6; ++column)
            table.append(QStringLiteral("0"));
    }
    const QList<PendingFile> stored = {
        {filePath(files::Table()), table},
        {filePath(files::Roster()), drawnNames},
    };
    if (!WriteFiles(stored, error))
        return false;
    Module1::RiderCount = std::int16_t(drawnNames.size());
    for (int i = 1; i <= Module1::kMaxRiders; ++i) {
        Module1::RiderNames[size_t(i)] = i <= drawnNames.size() ? drawnNames.at(i - 1) : QString();
        Module1::ScoreTable[size_t(i)].fill(0);
    }
    return true;
}

bool RaceDay::heatSetup(int heat, HeatSetup *setup, QString *error) const
{
    return LoadHeatSetup(heat, setup, error);
}

bool RaceDay::confirmHeat(const HeatRun &run, QString *error)
{
    return ConfirmHeat(run, error);
}

} // namespace race
