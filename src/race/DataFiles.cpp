/*
 * Spells out each data and result file name, and DataFolder builds full paths by gluing the
 * configured prefix to them. StateFileNames lists the state files in clearing order, each heat
 * group running from 1 to kHeatCount.
 */
#include "race/DataFiles.h"

#include "race/RaceShape.h"

#include <QFileInfo>

namespace race::files {

QString Config()
{
    return QStringLiteral("gp_zeva.dat");
}

QString Drivers()
{
    return QStringLiteral("drivers.dat");
}

QString Roster()
{
    return QStringLiteral("roster.dat");
}

QString Table()
{
    return QStringLiteral("table.dat");
}

QString Extra()
{
    return QStringLiteral("extra.dat");
}

QString Lineup(int riderCount)
{
    // A line-up file is named after the rider count alone: 12 riders give 12.dat.
    return QStringLiteral("%1.dat").arg(riderCount);
}

QString Heat(int heat)
{
    return QStringLiteral("jizda%1.dat").arg(heat);
}

QString Run(int heat)
{
    return QStringLiteral("jizda%1.run").arg(heat);
}

QString Laps(int heat)
{
    return QStringLiteral("jizda%1.kola").arg(heat);
}

QString WritePlan()
{
    return QStringLiteral("zapis.plan");
}

QString SetAsidePlan(int number)
{
    const QString name = WritePlan() + QStringLiteral(".neplatny");
    // The first set-aside plan carries no number; later ones append theirs, so 2 gives
    // zapis.plan.neplatny2.
    return number == 1 ? name : name + QString::number(number);
}

QString Lock()
{
    return QStringLiteral("gp_zeva.lock");
}

QString Backup(const QString &stateFile)
{
    // A heat's result file and its run file share "jizdaN": the run file's
    // backup keeps its own ending in front of ".bak".
    if (stateFile.endsWith(QStringLiteral(".dat")))
        return stateFile.chopped(4) + QStringLiteral(".bak");
    return stateFile + QStringLiteral(".bak");
}

QString StagedEnding()
{
    return QStringLiteral("novy");
}

QStringList WrittenEndings()
{
    return {QStringLiteral("dat"), QStringLiteral("run"), QStringLiteral("kola"), QStringLiteral("bak"),
            QStringLiteral("plan")};
}

QString ResultsFolder()
{
    return QStringLiteral("vysledky");
}

QString StartListSheet()
{
    return QStringLiteral("startovni-listina.csv");
}

QString HeatSheet(int heat)
{
    return QStringLiteral("jizda%1.csv").arg(heat);
}

QString StandingsSheet()
{
    return QStringLiteral("poradi.csv");
}

QString ResultsPage()
{
    return QStringLiteral("vysledky.html");
}

QString ResultsPdf()
{
    return QStringLiteral("vysledky.pdf");
}

QString Season()
{
    return QStringLiteral("sezona.txt");
}

QString SeasonResultsFolder()
{
    return QStringLiteral("vysledky-sezona");
}

QString SeasonSheet()
{
    return QStringLiteral("sezona.csv");
}

QString SeasonPage()
{
    return QStringLiteral("sezona.html");
}

QString SeasonPdf()
{
    return QStringLiteral("sezona.pdf");
}

} // namespace race::files

namespace race {

QString DataFolder::folder() const
{
    // Appending x makes QFileInfo read the prefix as a file path. A prefix ending in a separator
    // still yields that folder, and an empty prefix yields the working folder. With the prefix
    // data/race_, the folder is the absolute data folder.
    return QFileInfo(m_prefix + QStringLiteral("x")).absolutePath();
}

QString DataFolder::nameStart() const
{
    // chopped(1) drops the x again and leaves the prefix's last part, race_ for data/race_, or
    // nothing when the prefix ends in a separator.
    return QFileInfo(m_prefix + QStringLiteral("x")).fileName().chopped(1);
}

QStringList StateFileNames()
{
    // The list leaves out drivers.dat, the line-ups, the write plan and the lock.
    QStringList names{files::Table(), files::Roster(), files::Extra()};
    for (int heat = 1; heat <= kHeatCount; ++heat)
        names.append(files::Heat(heat));
    for (int heat = 1; heat <= kHeatCount; ++heat)
        names.append(files::Run(heat));
    for (int heat = 1; heat <= kHeatCount; ++heat)
        names.append(files::Laps(heat));
    return names;
}

} // namespace race
