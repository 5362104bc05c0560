#pragma once
// Line-oriented text files of the race day: Windows-1250, CR LF after every
// line, no byte-order mark. Writes are in FileWrites.h.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace race {

// Text as Windows-1250 bytes (the table is in Cp1250.h), one byte a
// character. A character the code page cannot hold becomes one '?'
// (kCp1250Fallback); so does a character outside the BMP (a surrogate pair)
// and a lone surrogate. Nothing written needs it: names are checked with
// FitsCp1250 at the draw, and every other text the program writes is its own.
QByteArray EncodeCp1250(const QString &text);

// Windows-1250 bytes as text, one character a byte, so an offset into bytes
// is the same offset into the text. The five bytes the code page leaves
// unassigned become U+FFFD (kCp1250Unassigned); firstUnassigned, when given,
// receives the offset of the first of them, or -1 when there is none.
QString DecodeCp1250(const QByteArray &bytes);
QString DecodeCp1250(const QByteArray &bytes, qsizetype *firstUnassigned);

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
// Reads a file the program keeps, as Windows-1250. A byte the code page
// leaves unassigned is a read error naming the line it stands on.
ReadResult ReadLines(const QString &path);

// A file a person prepares in an editor (the configuration, drivers.dat, the
// line-up files): UTF-8, with or without its byte-order mark, when it is
// valid UTF-8, otherwise Windows-1250. UTF-16, ISO-8859-2 (told by Š, š,
// Ž, ž, Ť, ť where Windows-1250 has other signs), NUL and other control
// characters, and in Windows-1250 a byte the code page leaves unassigned, are
// refused with a message naming the file (and the line).
ReadResult ReadEditedLines(const QString &path);

// True when Windows-1250 holds every character of text.
bool FitsCp1250(const QString &text);

// Czech texts used for file problems, so every screen says them alike.
QString MissingFileMessage(const QString &path);
QString ReadErrorMessage(const QString &path, const QString &reason);
QString WriteErrorMessage(const QString &path, const QString &reason);

} // namespace race
