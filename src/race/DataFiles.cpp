#include "race/DataFiles.h"

namespace race::files {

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

} // namespace race::files
