#include "race/ResetFiles.h"

#include "race/DataFiles.h"
#include "race/FileWrites.h"

namespace race {

bool BackUpAndClearStateFiles(const DataFolder &data, QString *error)
{
    QStringList paths;
    QStringList backups;
    for (const QString &name : StateFileNames()) {
        paths << data.file(name);
        backups << data.backup(name);
    }
    BackupStage failedAt = BackupStage::Backups;
    if (BackUpAndRemove(paths, backups, error, &failedAt))
        return true;
    // Past the backups, some files may be gone: the operator is told where
    // their copies are.
    if (failedAt == BackupStage::Removal)
        *error += QStringLiteral("\nZáloha je uložena vedle něj; program nebude restartován.");
    return false;
}

} // namespace race
