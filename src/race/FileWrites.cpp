#include "race/FileWrites.h"

#include "race/DiskSteps.h"

#include "race/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace race {

qint64 FileFaults::spaceFor(const QString &)
{
    return -1;
}

bool FileFaults::syncSucceeds(const QString &)
{
    return true;
}

bool FileFaults::dieAt(int)
{
    return false;
}

namespace {

FileFaults g_noFaults;
FileFaults *g_faults = &g_noFaults;

} // namespace

namespace disk {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool SyncHandle(int handle)
{
#ifdef Q_OS_WIN
    return _commit(handle) == 0;
#else
    return ::fsync(handle) == 0;
#endif
}

// The folder itself synced, so that a rename in it survives a power cut.
void SyncFolder(const QString &folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder)
#else
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

QString FolderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

std::filesystem::path FsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

// Why nothing may be written at path: a link, a folder or a device in its
// place. Empty when a file may be written there.
QString TargetProblem(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("je to symbolický odkaz; program přes odkazy nezapisuje.");
    if (info.isDir())
        return QStringLiteral("na jeho místě je složka.");
    if (info.exists() && !info.isFile())
        return QStringLiteral("není to obyčejný soubor.");
    return {};
}

// Writes bytes beside path, checks that every byte was taken, syncs them to
// the disk and only then puts the file in place.
bool WriteBytes(const QString &path, const QByteArray &bytes, QString *reason)
{
    if (const QString problem = TargetProblem(path); !problem.isEmpty()) {
        *reason = problem;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *reason = CzechReason(file.errorString());
        return false;
    }
    const qint64 space = g_faults->spaceFor(path);
    if (space >= 0 && bytes.size() > space) {
        file.write(bytes.constData(), space);
        file.cancelWriting();
        *reason = CzechReason(SystemReason(ENOSPC));
        return false;
    }
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError || !file.flush()) {
        *reason = CzechReason(file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!g_faults->syncSucceeds(path)) {
        file.cancelWriting();
        *reason = CzechReason(SystemReason(EIO));
        return false;
    }
    if (!SyncHandle(file.handle())) {
        const int error = errno;
        file.cancelWriting();
        *reason = CzechReason(SystemReason(error));
        return false;
    }
    if (!file.commit()) {
        *reason = CzechReason(file.errorString());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool ReadBytes(const QString &path, QByteArray *bytes, QString *reason)
{
    if (QFileInfo(path).isSymLink()) {
        *reason = QStringLiteral("je to symbolický odkaz; program přes odkazy nečte.");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = CzechReason(file.errorString());
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *reason = CzechReason(file.errorString());
        return false;
    }
    return true;
}

bool Replace(const QString &from, const QString &to, QString *reason)
{
    std::error_code code;
    std::filesystem::rename(FsPath(from), FsPath(to), code);
    if (code) {
        *reason = CzechReason(QString::fromStdString(code.message()));
        return false;
    }
    return true;
}

bool Remove(const QString &path, QString *reason)
{
    QFile file(path);
    if (!QFileInfo(path).isSymLink() && !file.exists())
        return true;
    if (file.remove())
        return true;
    *reason = CzechReason(file.errorString());
    return false;
}

FileFaults &Faults()
{
    return *g_faults;
}

} // namespace disk

using namespace disk;

void SetFileFaults(FileFaults *faults)
{
    g_faults = faults ? faults : &g_noFaults;
}

QString CzechReason(const QString &systemReason)
{
    static const struct {
        int error;
        const char *czech;
    } known[] = {
        {ENOSPC, "na disku není volné místo"},
#ifdef EDQUOT  // not on Windows
        {EDQUOT, "byla překročena kvóta disku"},
#endif
        {EACCES, "chybí oprávnění k zápisu"},
        {EPERM, "chybí oprávnění"},
        {EROFS, "disk je jen pro čtení"},
        {EIO, "chyba vstupu a výstupu disku"},
    };
    for (const auto &k : known) {
        if (systemReason.contains(SystemReason(k.error), Qt::CaseInsensitive))
            return QString::fromUtf8(k.czech) + QStringLiteral(" (") + systemReason + u')';
    }
    return systemReason;
}

bool WriteLines(const QString &path, const QStringList &lines, QString *error)
{
    return WriteFileBytes(path, JoinLines(lines), error);
}

bool WriteFileBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    QString reason;
    if (WriteBytes(path, bytes, &reason))
        return true;
    if (error)
        *error = WriteErrorMessage(path, reason);
    return false;
}

bool CopyFileReplacing(const QString &source, const QString &target, QString *error)
{
    QByteArray bytes;
    QString reason;
    if (!ReadBytes(source, &bytes, &reason)) {
        if (error)
            *error = ReadErrorMessage(source, reason);
        return false;
    }
    if (WriteBytes(target, bytes, &reason))
        return true;
    if (error)
        *error = WriteErrorMessage(target, reason);
    return false;
}

} // namespace race
