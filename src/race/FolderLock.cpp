#include "race/FolderLock.h"

#include "race/DataFiles.h"

#include <QFileInfo>
#include <QHash>
#include <QLockFile>

namespace race {

bool FolderLock::take(const DataFolder &data, QString *error)
{
    m_lock.reset();
    const QString folder = QFileInfo(data.folder()).canonicalFilePath();
    static QHash<QString, std::weak_ptr<QLockFile>> heldHere;
    if (std::shared_ptr<QLockFile> lock = heldHere.value(folder).lock()) {
        m_lock = lock;
        return true;
    }
    auto lock = std::make_shared<QLockFile>(folder + QLatin1Char('/') + files::Lock());
    // Only a lock whose program no longer runs is stale, however old it is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        *error = lock->error() == QLockFile::LockFailedError
                     ? QStringLiteral("Závod v této složce už běží v jiném okně programu.")
                     : QStringLiteral("Ve složce \u201E%1\u201C nelze vytvořit zámek \u201E%2\u201C; "
                                      "závod nelze spustit.")
                           .arg(folder, files::Lock());
        return false;
    }
    heldHere.insert(folder, lock);
    m_lock = lock;
    return true;
}

} // namespace race
