#include "race/FileWrites.h"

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

const QString kStagedSuffix = QStringLiteral(".novy");
const QString kReplaceTag = QStringLiteral("NAHRADIT");
const QString kRemoveTag = QStringLiteral("SMAZAT");
const QString kEndTag = QStringLiteral("KONEC");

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

// One group's plan: the files to put in place and the files to remove, by
// name within the folder.
struct Plan {
    QStringList replace;
    QStringList remove;
};

QString PlanPath(const QString &folder)
{
    return folder + QLatin1Char('/') + WritePlanName();
}

QStringList PlanLines(const Plan &plan)
{
    QStringList lines;
    for (const QString &name : plan.replace)
        lines << kReplaceTag + u' ' + name;
    for (const QString &name : plan.remove)
        lines << kRemoveTag + u' ' + name;
    lines << kEndTag;
    return lines;
}

// Carries out a stored plan: every staged file put in place, every file to
// remove removed. Steps already done are skipped, so a plan can be carried
// out again after a kill in the middle of it.
bool CarryOut(const QString &folder, const Plan &plan, int *step, QString *error)
{
    QString reason;
    for (const QString &name : plan.replace) {
        const QString target = folder + QLatin1Char('/') + name;
        const QString staged = StagedName(target);
        if (QFileInfo::exists(staged) && !Replace(staged, target, &reason)) {
            *error = WriteErrorMessage(target, reason);
            return false;
        }
        if (g_faults->dieAt((*step)++))
            return false;
    }
    for (const QString &name : plan.remove) {
        const QString target = folder + QLatin1Char('/') + name;
        if (!Remove(target, &reason)) {
            *error = QStringLiteral("Soubor \u201E%1\u201C nelze smazat: %2").arg(target, reason);
            return false;
        }
        if (g_faults->dieAt((*step)++))
            return false;
    }
    SyncFolder(folder);
    if (!Remove(PlanPath(folder), &reason)) {
        *error = QStringLiteral("Soubor \u201E%1\u201C nelze smazat: %2").arg(PlanPath(folder), reason);
        return false;
    }
    SyncFolder(folder);
    return true;
}

// Stores the plan, the point from which the group counts as written, and
// carries it out.
bool StoreAndCarryOut(const QString &folder, const Plan &plan, int *step, QString *error)
{
    QString reason;
    if (!WriteBytes(PlanPath(folder), JoinLines(PlanLines(plan)), &reason)) {
        *error = WriteErrorMessage(PlanPath(folder), reason);
        return false;
    }
    if (g_faults->dieAt((*step)++))
        return false;
    return CarryOut(folder, plan, step, error);
}

void Forget(const QStringList &staged)
{
    for (const QString &path : staged)
        QFile::remove(path);
}

} // namespace

QString WritePlanName()
{
    return QStringLiteral("zapis.plan");
}

QString StagedName(const QString &path)
{
    return path + kStagedSuffix;
}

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
        {EDQUOT, "byla překročena kvóta disku"},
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
    QString reason;
    if (WriteBytes(path, JoinLines(lines), &reason))
        return true;
    if (error)
        *error = WriteErrorMessage(path, reason);
    return false;
}

bool WriteFiles(const QList<PendingFile> &files, QString *error)
{
    QString ignored;
    QString &message = error ? *error : ignored;
    if (files.isEmpty())
        return true;
    if (files.size() == 1)
        return WriteLines(files.first().path, files.first().lines, error);

    const QString folder = FolderOf(files.first().path);
    int step = 0;
    QStringList staged;
    Plan plan;
    for (const PendingFile &file : files) {
        QString reason = TargetProblem(file.path);
        if (reason.isEmpty() && WriteBytes(StagedName(file.path), JoinLines(file.lines), &reason)) {
            staged << StagedName(file.path);
            plan.replace << QFileInfo(file.path).fileName();
            if (g_faults->dieAt(step++))
                return false;
            continue;
        }
        Forget(staged);
        message = WriteErrorMessage(file.path, reason);
        return false;
    }
    if (!StoreAndCarryOut(folder, plan, &step, &message)) {
        if (!QFileInfo::exists(PlanPath(folder)))
            Forget(staged);
        return false;
    }
    return true;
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

bool BackUpAndRemove(const QStringList &files, const QStringList &backups, QString *error)
{
    QStringList staged;
    Plan plan;
    int step = 0;
    QString folder;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &path = files.at(i);
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            continue;
        folder = FolderOf(path);
        const QString backup = backups.at(i);
        QByteArray bytes;
        QString reason;
        QString failure;
        if (!ReadBytes(path, &bytes, &reason)) {
            failure = ReadErrorMessage(path, reason);
        } else if (!(reason = TargetProblem(backup)).isEmpty()
                   || !WriteBytes(StagedName(backup), bytes, &reason)) {
            failure = WriteErrorMessage(backup, reason);
        } else {
            staged << StagedName(backup);
            QByteArray written;
            if (!ReadBytes(StagedName(backup), &written, &reason) || written != bytes)
                failure = WriteErrorMessage(backup, QStringLiteral("záloha se neshoduje s originálem."));
        }
        if (!failure.isEmpty()) {
            Forget(staged);
            *error = QStringLiteral("Záloha souboru \u201E%1\u201C se nepodařila, nic nebylo "
                                    "smazáno.\n%2")
                         .arg(path, failure);
            return false;
        }
        plan.replace << QFileInfo(backup).fileName();
        plan.remove << info.fileName();
        if (g_faults->dieAt(step++))
            return false;
    }
    if (plan.remove.isEmpty())
        return true;
    if (!StoreAndCarryOut(folder, plan, &step, error)) {
        if (!QFileInfo::exists(PlanPath(folder)))
            Forget(staged);
        return false;
    }
    return true;
}

bool CompleteInterruptedWrites(const QString &dataDir, QString *error)
{
    const QString folder = FolderOf(dataDir + QStringLiteral("x"));
    if (!QFileInfo(folder).isDir())
        return true;
    const QString planPath = PlanPath(folder);
    if (QFileInfo::exists(planPath) || QFileInfo(planPath).isSymLink()) {
        const ReadResult read = ReadLines(planPath);
        Plan plan;
        bool whole = read.ok && !read.lines.isEmpty() && read.lines.constLast() == kEndTag;
        for (qsizetype i = 0; whole && i + 1 < read.lines.size(); ++i) {
            const QString &line = read.lines.at(i);
            const QString name = line.section(u' ', 1);
            if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
                whole = false;
            else if (line.startsWith(kReplaceTag + u' '))
                plan.replace << name;
            else if (line.startsWith(kRemoveTag + u' '))
                plan.remove << name;
            else
                whole = false;
        }
        int step = 0;
        if (whole) {
            // The group was stored whole: it is completed.
            FileFaults *kept = g_faults;
            g_faults = &g_noFaults;
            const bool done = CarryOut(folder, plan, &step, error);
            g_faults = kept;
            if (!done)
                return false;
        } else {
            QString reason;
            if (!Remove(planPath, &reason)) {
                *error = QStringLiteral("Soubor \u201E%1\u201C nelze smazat: %2").arg(planPath, reason);
                return false;
            }
        }
    }
    // What a kill left behind: files written beside their targets, and the
    // temporary files of a write that never finished.
    const QString prefix = QFileInfo(dataDir + QStringLiteral("x")).fileName().chopped(1);
    static const QRegularExpression leftover(
        QStringLiteral("^.+\\.(dat|run|bak|plan)(\\.novy|\\.novy\\.[A-Za-z0-9]{6}|\\.[A-Za-z0-9]{6})$"));
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.startsWith(prefix) && leftover.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
    }
    return true;
}

} // namespace race
