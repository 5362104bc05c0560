#pragma once
// Line-oriented text files of the race day: Windows-1250, CR LF after every
// line, no byte-order mark. Writes are in FileWrites.h.

#include "race/FileWrites.h"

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

// Czech texts used for file problems, so every screen says them alike.
QString MissingFileMessage(const QString &path);
QString ReadErrorMessage(const QString &path, const QString &reason);
QString WriteErrorMessage(const QString &path, const QString &reason);

} // namespace race
