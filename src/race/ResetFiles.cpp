#include "race/ResetFiles.h"

#include "race/DataFiles.h"
#include "race/TextFile.h"


namespace race {

QStringList StateFileNames()
{
    QStringList names{files::Table(), files::Roster(), files::Extra()};
    for (int heat = 1; heat <= 7; ++heat)
        names.append(files::Heat(heat));
    for (int heat = 1; heat <= 7; ++heat)
        names.append(files::Run(heat));
    for (int heat = 1; heat <= 7; ++heat)
        names.append(files::Laps(heat));
    return names;
}

bool BackUpAndClearStateFiles(const QString &dataDir, QString *error)
{
    QStringList paths;
    QStringList backups;
    for (const QString &name : StateFileNames()) {
        paths << dataDir + name;
        backups << dataDir + files::Backup(name);
    }
    if (BackUpAndRemove(paths, backups, error))
        return true;
    if (!error->startsWith(QStringLiteral("Záloha")))
        *error += QStringLiteral("\nZáloha je uložena vedle něj; program nebude restartován.");
    return false;
}

} // namespace race
