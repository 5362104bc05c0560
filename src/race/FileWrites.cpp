/*
 * Carries out single-file writes and the disk steps they share. Each write goes to a fresh
 * temporary file beside the target, is checked for short writes, synced, renamed over the target,
 * and then the folder is synced. Reads, removals and folder creation refuse links and other
 * objects in the way. Every failure becomes a Czech reason through CzechReason, which the public
 * functions wrap with WriteErrorMessage or ReadErrorMessage to name the file. Faults() is
 * consulted before writing and before syncing, so a space limit or a failing sync applies to every
 * write.
 */
#include "race/FileWrites.h"

#include "race/DiskSteps.h"

#include "race/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#include <qt_windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace race {

namespace disk {

std::error_code SystemError(int error)
{
    // Generic category, so comparisons with the std::errc conditions in CzechReason match this
    // code directly.
    return {error, std::generic_category()};
}

std::error_code LastSystemError()
{
#ifdef Q_OS_WIN
    // On Windows the code is GetLastError's value, in the system category; elsewhere it is errno,
    // as a generic error.
    return {int(::GetLastError()), std::system_category()};
#else
    return SystemError(errno);
#endif
}

// True when the system flushed the handle's data to the disk: _commit on Windows, fsync elsewhere.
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
    // On Windows no folder is synced.
    Q_UNUSED(folder)
#else
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    // A folder that cannot be opened is skipped silently, because the rename has already put the
    // file in place.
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
    // Six characters drawn from these 62 are appended after OwnMark, e.g.
    // "tabulka.txt.gpz~aB3x9Q". The mark lets start-up cleaning tell the program's own leftovers
    // from files a person named.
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
    // Up to ten random names are tried. NewOnly makes open fail on a name already present, so an
    // existing file is never truncated. Unbuffered sends every write straight to the handle that
    // SyncHandle flushes.
    for (int attempt = 0; attempt < 10 && !file.isOpen(); ++attempt) {
        file.setFileName(TemporaryName(path));
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
    }
    // This happens after ten collisions or a refusal. The reason given is that of the last open
    // attempt, and no temporary file exists to clean up.
    if (!file.isOpen()) {
        *reason = CzechReason(file);
        return false;
    }
    const QString temporary = file.fileName();
    // From here on the temporary file exists, so every failure closes and removes it before
    // reporting; the target is still untouched.
    const auto fail = [&](const QString &why) {
        file.close();
        QFile::remove(temporary);
        *reason = why;
        return false;
    };
    const qint64 space = Faults().spaceFor(path);
    // A negative space means no limit. Otherwise, e.g. 100 bytes allowed for 150, the first 100
    // are written and the write fails as ENOSPC, as a disk filling mid-write would.
    if (space >= 0 && bytes.size() > space) {
        file.write(bytes.constData(), space);
        return fail(CzechReason(SystemError(ENOSPC)));
    }
    // A short write is tried again for the rest: the second attempt tells
    // why the disk took no more (a full disk), where the first one only
    // stopped short.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        // A zero or negative count with no device error is reported as a full disk.
        if (written <= 0)
            return fail(file.error() != QFileDevice::NoError ? CzechReason(file) : CzechReason(SystemError(ENOSPC)));
        done += written;
    }
    // When Faults() declares the sync failed, the write reports EIO and the real sync is not
    // attempted.
    if (!Faults().syncSucceeds(path))
        return fail(CzechReason(SystemError(EIO)));
    if (!SyncHandle(file.handle()))
        return fail(CzechReason(SystemError(errno)));
    file.close();
    // If the rename fails, the target keeps its old content and the temporary is removed; the
    // reason comes from Replace.
    if (!Replace(temporary, path, reason)) {
        QFile::remove(temporary);
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool ReadBytes(const QString &path, QByteArray *bytes, QString *reason)
{
    // A link is refused even when it leads to a readable file, matching WriteBytes, which never
    // writes through one.
    if (QFileInfo(path).isSymLink()) {
        *reason = QStringLiteral("je to symbolický odkaz; program přes odkazy nečte.");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = CzechReason(file);
        return false;
    }
    *bytes = file.readAll();
    // readAll reports no failure of its own; the device error checked afterwards is what tells a
    // failed read from a complete one.
    if (file.error() != QFileDevice::NoError) {
        *reason = CzechReason(file);
        return false;
    }
    return true;
}

bool Replace(const QString &from, const QString &to, QString *reason)
{
    std::error_code code;
    // std::filesystem::rename replaces an existing target; the error_code overload reports failure
    // instead of throwing.
    std::filesystem::rename(FsPath(from), FsPath(to), code);
    if (code) {
        *reason = CzechReason(code);
        return false;
    }
    return true;
}

bool Remove(const QString &path, QString *reason)
{
    QFile file(path);
    // A dangling link reports exists() false, so links always go on to remove; only a plain
    // absence counts as already done.
    if (!QFileInfo(path).isSymLink() && !file.exists())
        return true;
    if (file.remove())
        return true;
    *reason = CzechReason(file);
    return false;
}

FileFaults &NoFaults()
{
    static FileFaults none;
    return none;
}

FileFaults &Faults()
{
    // When TestStandIns() names a FileFaults, every write consults it; otherwise the shared
    // NoFaults() object is used.
    FileFaults *standIn = TestStandIns().disk;
    return standIn ? *standIn : NoFaults();
}

} // namespace disk

using namespace disk;

QString CzechReason(std::error_code error, const QString &systemWords)
{
    // The bracketed words are systemWords when given; when it is empty they are error.message(),
    // decoded in the local 8-bit encoding.
    const QString words = systemWords.isEmpty() ? QString::fromLocal8Bit(error.message()) : systemWords;
    static const struct {
        std::error_condition condition;
        const char *czech;
    } known[] = {
        {std::errc::no_space_on_device, "na disku není místo"},
#ifdef EDQUOT  // not on Windows
        {{EDQUOT, std::generic_category()}, "byla překročena kvóta disku"},
#endif
        {std::errc::permission_denied, "chybí oprávnění k zápisu"},
        {std::errc::operation_not_permitted, "chybí oprávnění"},
        {std::errc::read_only_file_system, "disk je jen pro čtení"},
        {std::errc::io_error, "chyba vstupu a výstupu disku"},
    };
    // Comparing a code with an error_condition goes through the category's equivalence. For
    // example, ENOSPC with words W gives "na disku není místo (W)", while an unlisted code such as
    // ENOENT gives W alone.
    for (const auto &k : known) {
        if (error == k.condition)
            return QString::fromUtf8(k.czech) + QStringLiteral(" (") + words + u')';
    }
    return words;
}

QString CzechReason(const QFileDevice &file)
{
    // The system's last error picks the Czech prefix and Qt's errorString supplies the bracketed
    // words, so any failing call in between would change the prefix.
    return CzechReason(LastSystemError(), file.errorString());
}

bool MakeFolder(const QString &folder, QString *error)
{
    const QString shown = QDir::toNativeSeparators(folder);
    // The nearest part of the path that is there must be a folder.
    QString part = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Walks upward to the first part of the path that exists. E.g. for /home/u/Závod/data with
    // only /home/u present, data and Závod are passed as absent and the walk stops at u.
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
        // At the root absolutePath returns the same path, which ends the walk.
        if (above == part)
            break;
        part = above;
    }
#ifdef Q_OS_WIN
    // MinGW's std::filesystem makes no folder whose name has a letter beyond
    // ASCII ("Závod"); Qt's wide-character call does.
    if (QDir().mkpath(folder))
        return true;
    const std::error_code code = LastSystemError();
#else
    std::error_code code;
    // create_directories creates every missing level and leaves existing folders alone without an
    // error.
    std::filesystem::create_directories(FsPath(folder), code);
    if (!code)
        return true;
#endif
    *error = QStringLiteral("Složku \u201E%1\u201C nelze vytvořit: %2").arg(shown, CzechReason(code));
    return false;
}

bool MakeFolderIn(const QString &parent, const QString &name, QString *error)
{
#ifdef Q_OS_WIN
    // As in MakeFolder: Qt's wide-character call, for a parent named beyond ASCII.
    if (QDir(parent).mkdir(name))
        return true;
    const std::error_code code = LastSystemError();
#else
    std::error_code code;
    // create_directory makes only this one level; a missing parent makes it fail with that error.
    std::filesystem::create_directory(FsPath(QDir(parent).filePath(name)), code);
    if (!code)
        return true;
#endif
    *error = QStringLiteral("Do složky \u201E%1\u201C nelze zapisovat: %2")
                 .arg(QDir::toNativeSeparators(QDir(parent).absolutePath()), CzechReason(code));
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
    // error may be null; the caller then learns only the false result.
    if (error)
        *error = WriteErrorMessage(path, reason);
    return false;
}

bool CopyFileReplacing(const QString &source, const QString &target, QString *error)
{
    // The whole source is read into memory first, so a failed read leaves target untouched and its
    // message names the source, while a failed write names the target.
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
