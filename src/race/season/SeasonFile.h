#pragma once
// The season file (sezona.txt): the season's title, then its race days, one
// a line, as the path of the day's configuration file (relative to the
// season file's folder, or absolute), optionally followed by ";" and the
// day's label. "body: 25 20 16 …" sets the points of places 1, 2, 3 … of a
// day; lines whose first character other than a blank is "#" are comments.
// Saved as UTF-8 (with or without its byte-order mark) or Windows-1250.

#include <QList>
#include <QString>
#include <QStringList>

namespace race::season {

// Points of places 1 to 15 when the file gives none; later places score 0.
QList<int> DefaultPoints();

struct SeasonDayEntry {
    int line = 0;           // line of the season file, from 1
    QString configPath;     // absolute, cleaned
    QString label;          // as given, trimmed; "N. závod" when none is given
};

struct SeasonFile {
    QString path;           // the season file, absolute
    QString title;
    QList<int> points;      // points of place 1, 2, …
    QList<SeasonDayEntry> days;
};

// Reads the season file. False with a Czech message naming the file and the
// line: no title, no race day, a bad or second points line, a race day whose
// configuration file is missing, or a race day listed twice, naming the line
// it is first on: the same configuration file (also through a link, or in
// another case on Windows) or a second configuration of the same data
// folder.
bool ReadSeasonFile(const QString &path, SeasonFile *season, QString *error);

// The name a season file has where the program looks for it.
QString SeasonFileName();   // "sezona.txt"

// The season file that names the race day of configPath: sezona.txt in the
// configuration's folder, in the folder above it or in the one above that,
// the first that names the day. Empty when none does. A file there that
// names no day of configPath is not its season and is passed over silently,
// whatever it holds; one that names the day but cannot be read is skipped,
// its message added to problems.
QString FindSeasonOf(const QString &configPath, QStringList *problems);

// The message for a fault on a line of the season file.
QString SeasonLineMessage(const QString &path, int line, const QString &problem);

} // namespace race::season
