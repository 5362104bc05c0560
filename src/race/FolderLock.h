#pragma once
// One program per data folder: a lock file in the folder, held while the
// race day is loaded. Every race day of this process on the same folder
// shares one lock; another process finds the folder taken. A lock left by a
// copy that crashed is taken over.

#include <QString>

#include <memory>

class QLockFile;

namespace race {

class DataFolder;

class FolderLock
{
public:
    // Takes the lock of the folder the data files lie in. On failure holds
    // nothing and error says why, in Czech.
    bool take(const DataFolder &data, QString *error);
    bool held() const { return bool(m_lock); }

private:
    std::shared_ptr<QLockFile> m_lock;
};

} // namespace race
