#pragma once
// One program per data folder: a lock file in the folder, held while the
// race day is loaded. Every race day of this process on the same folder
// shares one lock; another process finds the folder taken. A lock left by a
// copy that crashed is taken over, also when its process id has since gone
// to this process or (on Windows) to one that started after the lock was
// written, and so is an empty one (a power cut while it was written). A lock
// from another computer is taken over only when the operator agrees.

#include <QString>

#include <functional>
#include <memory>

class QDateTime;
class QLockFile;

namespace race {

class DataFolder;

class FolderLock
{
public:
    // Asked (a Czech question, OK to go on) before a lock from another
    // computer is taken over.
    using Question = std::function<bool(const QString &question)>;

    // Takes the lock of the folder the data files lie in. On
    // failure holds nothing and error says why, in Czech: another copy
    // holds it, a lock from another computer the operator did not take
    // over (no question: never taken over), a folder or a link in the lock's
    // place, or why no lock can be made there.
    bool take(const DataFolder &data, QString *error, const Question &ask = {});
    bool held() const { return bool(m_lock); }

    static QString FileName();   // "gp_zeva.lock"
    // The question asked for a lock from another computer.
    static QString OtherComputerQuestion(const QString &computer, const QDateTime &since, const QString &lockPath);

    // Releases every lock this process holds, for a program that is ending
    // without unwinding (a stop signal) or is about to start anew.
    static void ReleaseAll();

private:
    std::shared_ptr<QLockFile> m_lock;
};

} // namespace race
