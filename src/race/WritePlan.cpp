#include "race/FileWrites.h"

#include "race/DataFiles.h"
#include "race/DiskSteps.h"
#include "race/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace race {

using namespace disk;

namespace {

const QString kReplaceTag = QStringLiteral("NAHRADIT");
const QString kRemoveTag = QStringLiteral("SMAZAT");
const QString kEndTag = QStringLiteral("KONEC");

// One group's plan: the files to put in place and the files to remove, by
// name within the folder.
struct Plan {
    QStringList replace;
    QStringList remove;
};

QString PlanPath(const QString &folder)
{
    return folder + QLatin1Char('/') + files::WritePlan();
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
        if (Faults().dieAt((*step)++))
            return false;
    }
    for (const QString &name : plan.remove) {
        const QString target = folder + QLatin1Char('/') + name;
        if (!Remove(target, &reason)) {
            *error = QStringLiteral("Soubor \u201E%1\u201C nelze smazat: %2").arg(target, reason);
            return false;
        }
        if (Faults().dieAt((*step)++))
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
    if (Faults().dieAt((*step)++))
        return false;
    return CarryOut(folder, plan, step, error);
}

void Forget(const QStringList &staged)
{
    for (const QString &path : staged)
        QFile::remove(path);
}

} // namespace

QString StagedName(const QString &path)
{
    return path + u'.' + files::StagedEnding();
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
            if (Faults().dieAt(step++))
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
        if (Faults().dieAt(step++))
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

bool CompleteInterruptedWrites(const DataFolder &data, QString *error)
{
    const QString folder = data.folder();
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
            // The completion itself meets no faults a test left in place.
            FileFaults *kept = &Faults();
            SetFileFaults(nullptr);
            const bool done = CarryOut(folder, plan, &step, error);
            SetFileFaults(kept);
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
    const QString prefix = data.nameStart();
    static const QRegularExpression leftover(
        QStringLiteral("^.+\\.(%1)(\\.%2|\\.%2\\.[A-Za-z0-9]{6}|\\.[A-Za-z0-9]{6})$")
            .arg(files::WrittenEndings().join(u'|'), files::StagedEnding()));
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.startsWith(prefix) && leftover.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
    }
    return true;
}

} // namespace race
