#pragma once
// Every write of the race day's files. A file is written beside its target,
// checked, synced to the disk and only then put in place, so a full disk or a
// kill leaves the old file whole. A group of files (a heat's result and the
// score table, say) is put in place as one: a plan naming the group is
// stored first, and a group that a kill interrupted after its plan is
// completed at the next start, one interrupted before it is forgotten.

#include <QList>
#include <QString>
#include <QStringList>

#include <system_error>

class QFileDevice;

namespace race {

class DataFolder;

// One file of a group write: its path and its new lines.
struct PendingFile {
    QString path;
    QStringList lines;
};

// Writes one file (Windows-1250, CR LF). On failure the old file is
// untouched and error holds a Czech message naming the file and the reason.
bool WriteLines(const QString &path, const QStringList &lines, QString *error);

// Writes one file of bytes as they are (a UTF-8 export, say), as safely as
// WriteLines: on failure the old file is untouched and error holds a Czech
// message naming the file and the reason.
bool WriteFileBytes(const QString &path, const QByteArray &bytes, QString *error);

// Writes several files of one folder as one: afterwards either every file is
// new or every file is as before, also after a kill at any instant (the
// next start completes or forgets the group, see CompleteInterruptedWrites).
bool WriteFiles(const QList<PendingFile> &files, QString *error);

// Copies source over target, target either the old or the complete new copy.
bool CopyFileReplacing(const QString &source, const QString &target, QString *error);

// Where BackUpAndRemove stopped when it failed: while making the backups
// (every file and every older backup as it was), or after them.
enum class BackupStage { Backups, Removal };

// Backs up every listed file that is present (files[i] to backups[i]) and
// then deletes it, as one group: backups are written beside their targets
// and compared with their sources before anything is replaced or deleted, so
// a failure leaves every file and every older backup as it was. False with
// a Czech message naming the file otherwise, and failedAt, when given, says
// where it stopped.
bool BackUpAndRemove(const QStringList &files, const QStringList &backups, QString *error,
                     BackupStage *failedAt = nullptr);

// At start-up, before anything is read: completes a group write that a kill
// interrupted after its plan was stored, and removes the program's own
// temporary files left by a kill (their names hold ".gpz~"; nothing a person
// named is removed). A plan is carried out only when it is the program's
// own and whole: every name one of the state files or their backups, every
// staged file there with the size and checksum listed, no folder or link in
// the way. Any other plan is set aside (zapis.plan.neplatny) with the state
// files untouched, and setAside, when given, receives the Czech notice
// naming it and what was wrong. False with a Czech message when that cannot
// be done; nothing is then read or written further.
bool CompleteInterruptedWrites(const DataFolder &data, QString *error, QString *setAside = nullptr);

// Creates folder and the folders above it that are missing. False with a
// Czech message naming the folder and why: a file or a broken link in the
// way, no permission, a read-only disk.
bool MakeFolder(const QString &folder, QString *error);

// Creates the folder name inside parent, a folder that is there. False
// with a Czech message naming parent, the folder the operator knows, and why.
bool MakeFolderIn(const QString &parent, const QString &name, QString *error);

// Why the system refused, for the operator: for the errors the operator can
// act on (no space, a quota, no permission, a read-only disk, a failing disk)
// the Czech reason followed by the system's own words in brackets, for any
// other error the system's words alone. systemWords defaults to the error's
// own message.
QString CzechReason(std::error_code error, const QString &systemWords = {});
// Why file's last operation failed, for the operator as above. Called right
// after the failure: it reads the error the system left then.
QString CzechReason(const QFileDevice &file);

// The name of a file written beside its target.
QString StagedName(const QString &path);

} // namespace race
