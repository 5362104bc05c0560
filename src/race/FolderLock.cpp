#include "race/FolderLock.h"

#include "race/DataFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>

namespace race {

QString FolderLock::FileName()
{
    return files::Lock();
}

bool FolderLock::take(const QString &dataDir, QString *error)
{
    m_lock.reset();
    const QString folder = QFileInfo(QFileInfo(dataDir + QStringLiteral("x")).absolutePath()).canonicalFilePath();
    static QHash<QString, std::weak_ptr<QLockFile>> heldHere;
    if (std::shared_ptr<QLockFile> lock = heldHere.value(folder).lock()) {
        m_lock = lock;
        return true;
    }
    auto lock = std::make_shared<QLockFile>(folder + QLatin1Char('/') + FileName());
    // Only a lock whose program no longer runs is stale, however old it is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        *error = lock->error() == QLockFile::LockFailedError
                     ? QStringLiteral("Závod v této složce už běží v jiném okně programu.")
                     : QStringLiteral("Ve složce \u201E%1\u201C nelze vytvořit zámek \u201E%2\u201C; "
                                      "závod nelze spustit.")
                           .arg(QDir::toNativeSeparators(folder), FileName());
        return false;
    }
    heldHere.insert(folder, lock);
    m_lock = lock;
    return true;
}

} // namespace race
