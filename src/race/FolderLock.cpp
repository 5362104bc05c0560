#include "race/FolderLock.h"

#include "race/DataFiles.h"

#include <QFileInfo>
#include <QHash>
#include <QLockFile>

namespace race {

namespace {

// The locks of this process by folder; a lock lives while a race day holds it.
QHash<QString, std::weak_ptr<QLockFile>> &HeldHere()
{
    static QHash<QString, std::weak_ptr<QLockFile>> held;
    return held;
}

} // namespace

QString FolderLock::FileName()
{
    return files::Lock();
}

bool FolderLock::take(const QString &dataDir, QString *error)
{
    m_lock.reset();
    const QString folder = QFileInfo(QFileInfo(dataDir + QStringLiteral("x")).absolutePath()).canonicalFilePath();
    QHash<QString, std::weak_ptr<QLockFile>> &heldHere = HeldHere();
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
                           .arg(folder, FileName());
        return false;
    }
    heldHere.insert(folder, lock);
    m_lock = lock;
    return true;
}

void FolderLock::ReleaseAll()
{
    for (const std::weak_ptr<QLockFile> &held : std::as_const(HeldHere())) {
        if (const std::shared_ptr<QLockFile> lock = held.lock())
            lock->unlock();
    }
}

} // namespace race
