#pragma once
// Line-oriented text files of the race day: Windows-1250, CR LF after every
// line, no byte-order mark. Every write replaces the whole file atomically.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace race {

QByteArray EncodeCp1250(const QString &text);
QString DecodeCp1250(const QByteArray &bytes);

// Splits file content into lines. CR LF ends a line (a lone LF or CR is taken
// as a line end too); a final line end yields no further empty line.
QStringList SplitLines(const QString &text);

// The bytes a list of lines is stored as: every line followed by CR LF.
QByteArray JoinLines(const QStringList &lines);

// True when a regular file is present at path.
bool FileExists(const QString &path);

struct ReadResult {
    bool ok = false;
    bool missing = false;   // the file is not there at all
    QStringList lines;
    QString error;          // Czech, names the file
};
ReadResult ReadLines(const QString &path);

// One file of a group write: its path and its new lines.
struct PendingFile {
    QString path;
    QStringList lines;
};

// Writes one file through a temporary file in the same folder that is renamed
// over the target. On failure the old file is untouched and error is set.
bool WriteLines(const QString &path, const QStringList &lines, QString *error);

// Writes several files: all are prepared completely first, then put in place
// in the given order. When putting one in place fails, those already put in
// place are restored to what they were (removed when they did not exist), so
// either every file is new or every file is as before.
bool WriteFiles(const QList<PendingFile> &files, QString *error);

// Czech texts used for file problems, so every screen says them alike.
QString MissingFileMessage(const QString &path);
QString ReadErrorMessage(const QString &path, const QString &reason);
QString WriteErrorMessage(const QString &path, const QString &reason);

} // namespace race

namespace race {

// Copies source over target through a temporary file, so target is either the
// old or the complete new copy.
bool CopyFileReplacing(const QString &source, const QString &target, QString *error);

} // namespace race
