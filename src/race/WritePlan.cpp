// Implements FileWrites.h: the group writes, kept in step by a write plan
// beside the files, and their completion after a kill.
#include "race/FileWrites.h"

#include "race/DataFiles.h"
#include "race/FileWrites_p.h"
#include "race/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace race {

using namespace disk;

namespace {

const QString kHeader = QStringLiteral("PLAN ZAPISU GP ZEVA 1");
const QString kReplaceTag = QStringLiteral("NAHRADIT");
const QString kRemoveTag = QStringLiteral("SMAZAT");
const QString kEndTag = QStringLiteral("KONEC");

// A staged file as the plan lists it: its name in the folder, its size and
// its checksum.
struct Staged {
    QString name;
    qint64 size = 0;
    QByteArray sha256;   // hex
};

// One group's plan: the files to put in place and the files to remove, by
// name within the folder.
struct Plan {
    QList<Staged> replace;
    QStringList remove;
};

QString PlanPath(const QString &folder)
{
    return folder + QLatin1Char('/') + files::WritePlan();
}

QByteArray Checksum(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QStringList PlanLines(const Plan &plan)
{
    QStringList lines{kHeader};
    for (const Staged &file : plan.replace)
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(kReplaceTag)
                     .arg(file.size)
                     .arg(QString::fromLatin1(file.sha256), file.name);
    for (const QString &name : plan.remove)
        lines << kRemoveTag + u' ' + name;
    lines << kEndTag;
    return lines;
}

// The names a plan may carry: the state files the program writes and their
// backups.
bool PlannableName(const QString &name)
{
    for (const QString &state : StateFileNames()) {
        if (name == state || name == files::Backup(state))
            return true;
    }
    return false;
}

// The plan stored in lines, or why it is not one the program stored.
bool ParsePlan(const QStringList &lines, Plan *plan, QString *problem)
{
    if (lines.size() < 3 || lines.first() != kHeader || lines.last() != kEndTag) {
        *problem = QStringLiteral("není to úplný plán zápisu tohoto programu");
        return false;
    }
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(u' ');
        const QString name = fields.last();
        bool sizeOk = false;
        if (fields.size() == 4 && fields.first() == kReplaceTag) {
            const qint64 size = fields.at(1).toLongLong(&sizeOk);
            if (sizeOk && size >= 0 && fields.at(2).size() == 64)
                plan->replace.append({name, size, fields.at(2).toLatin1()});
            else
                sizeOk = false;
        } else if (fields.size() == 2 && fields.first() == kRemoveTag) {
            plan->remove.append(name);
            sizeOk = true;
        }
        if (!sizeOk) {
            *problem = QStringLiteral("řádek %1 \u201E%2\u201C není platný").arg(i + 1).arg(lines.at(i).left(80));
            return false;
        }
        if (!PlannableName(name)) {
            *problem = QStringLiteral("řádek %1 jmenuje \u201E%2\u201C, což není soubor, který program "
                                      "zapisuje")
                           .arg(i + 1)
                           .arg(name.left(80));
            return false;
        }
    }
    return true;
}

// Whether a file is there as a regular file with this size and checksum.
bool HoldsStaged(const QString &path, const Staged &file)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile() || info.size() != file.size)
        return false;
    QByteArray bytes;
    QString reason;
    return ReadBytes(path, &bytes, &reason) && Checksum(bytes) == file.sha256;
}

// Why the plan cannot be carried out as stored: a file in its way that is a
// folder or a link, a staged file missing or not the one listed. Steps
// already done (a staged file already in place) are fine.
QString CarryOutProblem(const QString &folder, const Plan &plan)
{
    QStringList names;
    for (const Staged &file : plan.replace)
        names << file.name << QFileInfo(StagedName(folder + u'/' + file.name)).fileName();
    names << plan.remove;
    for (const QString &name : names) {
        const QFileInfo info(folder + u'/' + name);
        if (info.isSymLink())
            return QStringLiteral("\u201E%1\u201C je symbolický odkaz").arg(name);
        if (info.exists() && !info.isFile())
            return QStringLiteral("\u201E%1\u201C není obyčejný soubor").arg(name);
    }
    for (const Staged &file : plan.replace) {
        const QString target = folder + u'/' + file.name;
        const QString staged = StagedName(target);
        if (QFileInfo::exists(staged) ? !HoldsStaged(staged, file) : !HoldsStaged(target, file))
            return QStringLiteral("připravený soubor pro \u201E%1\u201C chybí nebo nemá zapsanou velikost "
                                  "a kontrolní součet")
                .arg(file.name);
    }
    return {};
}

// Carries out a stored plan: every staged file put in place, every file to
// remove removed. Steps already done are skipped, so a plan can be carried
// out again after a kill in the middle of it. faults may end it at a step.
bool CarryOut(const QString &folder, const Plan &plan, FileFaults &faults, int *step, QString *error)
{
    QString reason;
    for (const Staged &file : plan.replace) {
        const QString target = folder + QLatin1Char('/') + file.name;
        const QString staged = StagedName(target);
        if (QFileInfo::exists(staged) && !Replace(staged, target, &reason)) {
            *error = WriteErrorMessage(target, reason);
            return false;
        }
        if (faults.dieAt((*step)++))
            return false;
    }
    for (const QString &name : plan.remove) {
        const QString target = folder + QLatin1Char('/') + name;
        if (!Remove(target, &reason)) {
            *error = QStringLiteral("Soubor \u201E%1\u201C nelze smazat: %2").arg(target, reason);
            return false;
        }
        if (faults.dieAt((*step)++))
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
    return CarryOut(folder, plan, Faults(), step, error);
}

void Forget(const QStringList &staged)
{
    for (const QString &path : staged)
        QFile::remove(path);
}

// Puts the folder's plan, which the program will not carry out, out of the
// way under a name that says so; the name it got, or empty when it could not
// be moved.
QString SetAside(const QString &folder)
{
    for (int number = 1; number < 1000; ++number) {
        const QString aside = folder + QLatin1Char('/') + files::SetAsidePlan(number);
        const QFileInfo info(aside);
        if (info.exists() || info.isSymLink())
            continue;
        QString reason;
        return Replace(PlanPath(folder), aside, &reason) ? aside : QString();
    }
    return {};
}

} // namespace

QString StagedName(const QString &path)
{
    return path + OwnMark() + files::StagedEnding();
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
        const QByteArray bytes = JoinLines(file.lines);
        if (reason.isEmpty() && WriteBytes(StagedName(file.path), bytes, &reason)) {
            staged << StagedName(file.path);
            plan.replace.append({QFileInfo(file.path).fileName(), bytes.size(), Checksum(bytes)});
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

bool BackUpAndRemove(const QStringList &files, const QStringList &backups, QString *error, BackupStage *failedAt)
{
    BackupStage ignored = BackupStage::Backups;
    BackupStage &stage = failedAt ? *failedAt : ignored;
    stage = BackupStage::Backups;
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
        plan.replace.append({QFileInfo(backup).fileName(), bytes.size(), Checksum(bytes)});
        plan.remove << info.fileName();
        if (Faults().dieAt(step++))
            return false;
    }
    if (plan.remove.isEmpty())
        return true;
    stage = BackupStage::Removal;
    if (!StoreAndCarryOut(folder, plan, &step, error)) {
        if (!QFileInfo::exists(PlanPath(folder)))
            Forget(staged);
        return false;
    }
    return true;
}

bool CompleteInterruptedWrites(const DataFolder &data, QString *error, QString *setAside)
{
    const QString folder = data.folder();
    if (!QFileInfo(folder).isDir())
        return true;
    const QString planPath = PlanPath(folder);
    const QFileInfo planInfo(planPath);
    if (planInfo.exists() || planInfo.isSymLink()) {
        Plan plan;
        QString problem;
        if (planInfo.isSymLink()) {
            problem = QStringLiteral("je to symbolický odkaz");
        } else if (!planInfo.isFile()) {
            problem = QStringLiteral("je to složka, ne soubor");
        } else {
            const ReadResult read = ReadLines(planPath);
            if (!read.ok)
                problem = QStringLiteral("nelze ho přečíst");
            else if (ParsePlan(read.lines, &plan, &problem))
                problem = CarryOutProblem(folder, plan);
        }
        if (problem.isEmpty()) {
            // The program's own plan, whole: the group is completed, and
            // no fault a test has put in stops the completion half-way.
            int step = 0;
            if (!CarryOut(folder, plan, NoFaults(), &step, error))
                return false;
        } else {
            const QString aside = SetAside(folder);
            const QString notice =
                QStringLiteral("Plán zápisu \u201E%1\u201C nebyl proveden: %2. Soubory závodu zůstaly, "
                               "jak byly.")
                    .arg(QDir::toNativeSeparators(planPath), problem)
                + (aside.isEmpty() ? QStringLiteral(" Plán nelze odložit; odstraňte ho.")
                                   : QStringLiteral(" Plán je odložen jako \u201E%1\u201C.")
                                         .arg(QFileInfo(aside).fileName()));
            if (aside.isEmpty()) {
                *error = notice;
                return false;
            }
            if (setAside)
                *setAside = notice;
        }
    }
    // What a kill left behind: the program's own temporary files, and
    // nothing a person named.
    static const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QStringLiteral(".+") + QRegularExpression::escape(OwnMark()) + QStringLiteral("([A-Za-z0-9]{6}|%1)").arg(files::StagedEnding())));
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (leftover.match(name).hasMatch() && !QFileInfo(dir.filePath(name)).isSymLink())
            QFile::remove(dir.filePath(name));
    }
    return true;
}

} // namespace race
