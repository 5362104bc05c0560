#include "race/ResetFiles.h"

#include "race/DataFiles.h"
#include "race/TextFile.h"

#include <QFile>

namespace race {

QStringList StateFileNames()
{
    QStringList names{files::Table(), files::Roster(), files::Extra()};
    for (int heat = 1; heat <= 7; ++heat)
        names.append(files::Heat(heat));
    for (int heat = 1; heat <= 7; ++heat)
        names.append(files::Run(heat));
    return names;
}

bool BackUpAndClearStateFiles(const QString &dataDir, QString *error)
{
    QStringList present;
    for (const QString &name : StateFileNames()) {
        const QString path = dataDir + name;
        if (!FileExists(path))
            continue;
        QString reason;
        if (!CopyFileReplacing(path, dataDir + files::Backup(name), &reason)) {
            *error = QStringLiteral("Záloha souboru \u201E%1\u201C se nepodařila, nic nebylo "
                                    "smazáno.\n%2")
                         .arg(path, reason);
            return false;
        }
        present.append(path);
    }
    for (const QString &path : std::as_const(present)) {
        QFile file(path);
        if (!file.remove()) {
            *error = QStringLiteral("Soubor \u201E%1\u201C nelze smazat: %2\nZáloha je uložena "
                                    "vedle něj; program nebude restartován.")
                         .arg(path, file.errorString());
            return false;
        }
    }
    return true;
}

} // namespace race
