#include "race/FolderLock.h"

#include "race/DataFiles.h"
#include "race/FileWrites.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace race {

namespace {

// Whether a lock's computer is this one. QLockFile names it by its host name,
// on Windows by its NetBIOS name (in capitals, "VM" for the host "vm"); both
// are names in which case does not count.
bool IsThisComputer(const QString &computer)
{
#ifdef Q_OS_WIN
    const QString netbios = qEnvironmentVariable("COMPUTERNAME");
    if (!netbios.isEmpty() && computer.compare(netbios, Qt::CaseInsensitive) == 0)
        return true;
#endif
    return computer.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

// The locks of this process by folder; a lock lives while a race day holds it.
QHash<QString, std::weak_ptr<QLockFile>> &HeldHere()
{
    static QHash<QString, std::weak_ptr<QLockFile>> held;
    return held;
}

// A lock file younger than this may still be being written by a program
// starting right now; an older empty one is what a power cut leaves.
constexpr qint64 kEmptyLockAgeMs = 2000;

// Why the lock's place cannot hold a lock: a folder or a link there. Empty
// when it can.
QString LockPlaceProblem(const QString &lockPath)
{
    const QFileInfo info(lockPath);
    const QString shown = QDir::toNativeSeparators(lockPath);
    if (info.isSymLink())
        return QStringLiteral("Zámek závodu \u201E%1\u201C je symbolický odkaz; program ho nepoužije. "
                              "Odstraňte ho a spusťte program znovu.")
            .arg(shown);
    if (info.exists() && !info.isFile())
        return QStringLiteral("Na místě zámku závodu \u201E%1\u201C je složka nebo jiný objekt, ne soubor. "
                              "Odstraňte ho a spusťte program znovu.")
            .arg(shown);
    return {};
}

// An empty lock file left by a power cut while it was written holds no
// program: it is removed.
void RemoveEmptyStaleLock(const QString &lockPath)
{
    const QFileInfo info(lockPath);
    if (!info.isFile() || info.size() != 0)
        return;
    const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
    if (qAbs(age) > kEmptyLockAgeMs)
        QFile::remove(lockPath);
}

// When the process that has the id pid now started; invalid when that cannot
// be told (no such process, or not on Windows). Windows keeps a process's
// start as a time of day, comparable with a file's; Linux counts it from the
// boot, whose time of day moves when the clock is set (a computer without a
// clock battery sets it from the network after the start), so there the
// process name and the boot Qt's lock compares must do.
QDateTime ProcessStart(qint64 pid)
{
#ifdef Q_OS_WIN
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return {};
    FILETIME created, exited, kernel, user;
    const bool known = ::GetProcessTimes(process, &created, &exited, &kernel, &user);
    ::CloseHandle(process);
    if (!known)
        return {};
    // Steps of 100 ns since 1 January 1601, UTC.
    const qint64 steps = qint64((quint64(created.dwHighDateTime) << 32) | created.dwLowDateTime);
    return QDateTime::fromMSecsSinceEpoch(steps / 10000 - Q_INT64_C(11644473600000), Qt::UTC);
#else
    Q_UNUSED(pid)
    return {};
#endif
}

// A FAT disk keeps a file's time to two seconds.
constexpr qint64 kClockSlackMs = 5000;

// Whether the process with the id a lock of this computer names is surely
// not the one that wrote it, though it runs and has the same name: it is
// this process (which holds no lock of the folder: that was looked up
// first), or it started after the lock was written. Windows, and Wine
// started again, soon give a dead program's id to a new process, often to
// the same program started again.
bool IdTakenOver(qint64 pid, const QString &lockPath)
{
    if (pid == QCoreApplication::applicationPid())
        return true;
    const QDateTime started = ProcessStart(pid);
    const QDateTime written = QFileInfo(lockPath).lastModified();
    return started.isValid() && written.isValid() && started > written.addMSecs(kClockSlackMs);
}

// Why no lock file can be made in the folder, in Czech.
QString CreateProblem(const QString &lockPath)
{
    // An empty file is made even on a full disk: the probe writes the lock's
    // first byte too, as the lock does.
    QFile probe(lockPath);
    if (probe.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        const bool written = probe.write("0", 1) == 1;
        const QString reason = written ? QStringLiteral("neznámá chyba") : CzechReason(probe);
        probe.close();
        probe.remove();
        return reason;
    }
    return CzechReason(probe);
}

} // namespace

QString FolderLock::FileName()
{
    return files::Lock();
}

QString FolderLock::OtherComputerQuestion(const QString &computer, const QDateTime &since, const QString &lockPath)
{
    return QStringLiteral("Závod v této složce je otevřený na počítači \u201E%1\u201C (zámek \u201E%2\u201C "
                          "z %3), nebo tam program skončil nečekaně. Pokud na něm neběží, lze pokračovat. "
                          "Pokračovat?")
        .arg(computer, QDir::toNativeSeparators(lockPath),
             since.toString(QStringLiteral("d.M.yyyy H:mm:ss")));
}

bool FolderLock::take(const DataFolder &data, QString *error, const Question &ask)
{
    m_lock.reset();
    const QString folder = QFileInfo(data.folder()).canonicalFilePath();
    QHash<QString, std::weak_ptr<QLockFile>> &heldHere = HeldHere();
    if (std::shared_ptr<QLockFile> lock = heldHere.value(folder).lock()) {
        m_lock = lock;
        return true;
    }
    const QString lockPath = folder + QLatin1Char('/') + FileName();
    if (const QString problem = LockPlaceProblem(lockPath); !problem.isEmpty()) {
        *error = problem;
        return false;
    }
    RemoveEmptyStaleLock(lockPath);
    auto lock = std::make_shared<QLockFile>(lockPath);
    // Only a lock whose program no longer runs is stale, however old it is.
    lock->setStaleLockTime(0);
    bool locked = lock->tryLock(0);
    if (!locked && lock->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString computer;
        QString program;
        const bool named = lock->getLockInfo(&pid, &computer, &program);
        const bool thisComputer = computer.isEmpty() || IsThisComputer(computer);
        if (named && thisComputer && IdTakenOver(pid, lockPath)) {
            lock->removeStaleLockFile();
            locked = lock->tryLock(0);
        } else if (named && !thisComputer) {
            // A lock from another computer (the folder moved on a USB
            // stick): whether its program still runs cannot be told from
            // here.
            const QString question = OtherComputerQuestion(computer, QFileInfo(lockPath).lastModified(), lockPath);
            if (!ask || !ask(question)) {
                *error = question.chopped(QStringLiteral(" Pokračovat?").size());
                return false;
            }
            lock->removeStaleLockFile();
            locked = lock->tryLock(0);
        }
    }
    if (!locked) {
        *error = lock->error() == QLockFile::LockFailedError
                     ? QStringLiteral("Závod v této složce už běží v jiném okně programu.")
                     : QStringLiteral("Ve složce \u201E%1\u201C nelze vytvořit zámek \u201E%2\u201C: %3; "
                                      "závod nelze spustit.")
                           .arg(QDir::toNativeSeparators(folder), FileName(), CreateProblem(lockPath));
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
