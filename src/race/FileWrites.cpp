#include "race/FileWrites.h"

#include "race/DiskSteps.h"

#include "race/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRandomGenerator>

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

QString OwnMark()
{
    return QStringLiteral(".gpz~");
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

QString TemporaryName(const QString &path)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString tail;
    for (int i = 0; i < 6; ++i)
        tail += letters.at(QRandomGenerator::global()->bounded(int(letters.size())));
    return path + OwnMark() + tail;
}

// Writes bytes beside path (under a temporary name of the program's own),
// checks that every byte was taken, syncs them to the disk and only then
// puts the file in place.
bool WriteBytes(const QString &path, const QByteArray &bytes, QString *reason)
{
    if (const QString problem = TargetProblem(path); !problem.isEmpty()) {
        *reason = problem;
        return false;
    }
    QFile file;
    for (int attempt = 0; attempt < 10 && !file.isOpen(); ++attempt) {
        file.setFileName(TemporaryName(path));
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
    }
    if (!file.isOpen()) {
        *reason = CzechReason(file.errorString());
        return false;
    }
    const QString temporary = file.fileName();
    const auto fail = [&](const QString &why) {
        file.close();
        QFile::remove(temporary);
        *reason = why;
        return false;
    };
    const qint64 space = g_faults->spaceFor(path);
    if (space >= 0 && bytes.size() > space) {
        file.write(bytes.constData(), space);
        return fail(CzechReason(SystemReason(ENOSPC)));
    }
    // A short write is tried again for the rest: the second attempt tells
    // why the disk took no more (a full disk), where the first one only
    // stopped short.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return fail(CzechReason(file.error() != QFileDevice::NoError ? file.errorString()
                                                                       : SystemReason(ENOSPC)));
        done += written;
    }
    if (!g_faults->syncSucceeds(path))
        return fail(CzechReason(SystemReason(EIO)));
    if (!SyncHandle(file.handle()))
        return fail(CzechReason(SystemReason(errno)));
    file.close();
    if (!Replace(temporary, path, reason)) {
        QFile::remove(temporary);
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
        {ENOSPC, "na disku není místo"},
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

bool MakeFolder(const QString &folder, QString *error)
{
    const QString shown = QDir::toNativeSeparators(folder);
    // The nearest part of the path that is there must be a folder.
    QString part = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    while (true) {
        const QFileInfo info(part);
        if (info.isSymLink() && !info.exists()) {
            *error = QStringLiteral("Složku \u201E%1\u201C nelze vytvořit: v cestě je symbolický odkaz "
                                    "\u201E%2\u201C, který nikam nevede.")
                         .arg(shown, QDir::toNativeSeparators(part));
            return false;
        }
        if (info.exists()) {
            if (info.isDir())
                break;
            *error = QStringLiteral("Složku \u201E%1\u201C nelze vytvořit: v cestě je soubor \u201E%2\u201C.")
                         .arg(shown, QDir::toNativeSeparators(part));
            return false;
        }
        const QString above = QFileInfo(part).absolutePath();
        if (above == part)
            break;
        part = above;
    }
#ifdef Q_OS_WIN
    // MinGW's std::filesystem makes no folder whose name has a letter beyond
    // ASCII ("Závod"); Qt's wide-character call does.
    if (QDir().mkpath(folder))
        return true;
    const QString reason = qt_error_string(-1);
#else
    std::error_code code;
    std::filesystem::create_directories(FsPath(folder), code);
    if (!code)
        return true;
    const QString reason = QString::fromStdString(code.message());
#endif
    *error = QStringLiteral("Složku \u201E%1\u201C nelze vytvořit: %2").arg(shown, CzechReason(reason));
    return false;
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
