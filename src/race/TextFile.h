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

// A file a person prepares in an editor (the configuration, drivers.dat, the
// line-up files): UTF-8, with or without its byte-order mark, when it is
// valid UTF-8, otherwise Windows-1250. UTF-16, NUL and other control
// characters are refused with a message naming the file (and the line).
ReadResult ReadEditedLines(const QString &path);

// True when Windows-1250 holds every character of text.
bool FitsCp1250(const QString &text);

// Czech texts used for file problems, so every screen says them alike.
QString MissingFileMessage(const QString &path);
QString ReadErrorMessage(const QString &path, const QString &reason);
QString WriteErrorMessage(const QString &path, const QString &reason);

} // namespace race
