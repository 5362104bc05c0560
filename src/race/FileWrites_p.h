#pragma once
// The checked steps every write of the race files is made of, shared by the
// single writes (FileWrites.cpp) and the group writes (WritePlan.cpp). Private
// to the file writes: not for use outside them.

#include "race/FileWrites.h"

#include <QByteArray>
#include <QString>

namespace race::disk {

// An error number of the C library as an error code.
std::error_code SystemError(int error);
// The error the system left after the last call that failed.
std::error_code LastSystemError();
// The folder synced, so that a rename in it survives a power cut.
void SyncFolder(const QString &folder);
QString FolderOf(const QString &path);
// What every temporary name of the program's own holds after the name of
// the file it stands for: ".gpz~", then six random letters (a file being
// written) or "novy" (a file staged for a group write).
QString OwnMark();
// Why nothing may be written at path (a link, a folder, a device in its
// place); empty when a file may be written there.
QString TargetProblem(const QString &path);
// Writes bytes beside path, checks that every byte was taken, syncs them to
// the disk and only then puts the file in place.
bool WriteBytes(const QString &path, const QByteArray &bytes, QString *reason);
bool ReadBytes(const QString &path, QByteArray *bytes, QString *reason);
// Renames from over to, replacing it.
bool Replace(const QString &from, const QString &to, QString *reason);
// Removes path; true when it is gone or was never there.
bool Remove(const QString &path, QString *reason);
// The faults every write meets now (none outside tests).
FileFaults &Faults();
// A disk without faults.
FileFaults &NoFaults();

} // namespace race::disk
