#pragma once
// The printed sheets of the race day: what each sheet holds (its title, its
// table and its notes), taken from the results model. How a sheet is laid
// out on paper is the sheet painter's business.

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

namespace race {
struct RaceResults;
} // namespace race

namespace print {

enum class SheetKind { StartList, Heat, Standings, Champion };

// Which sheet: the heat is given for a heat's sheet only.
struct SheetRequest {
    SheetKind kind = SheetKind::StartList;
    int heat = 0;
    bool operator==(const SheetRequest &other) const = default;
};

struct SheetColumn {
    QString title;
    double widthMm = 0;       // 0: takes the width the others leave
    Qt::Alignment alignment = Qt::AlignLeft;
};

// A piece of a row's note, emphasised or not (the heat's fastest lap).
struct NotePiece {
    QString text;
    bool emphasised = false;
};

struct SheetRow {
    QStringList cells;        // one per column
    QList<NotePiece> note;    // a smaller line under the row: the lap times
};

struct Sheet {
    QString title;
    QList<SheetColumn> columns;
    QList<SheetRow> rows;
    QString highlight;        // a name in large letters: the champion
    QString highlightNote;    // a line under it
    QStringList footnotes;    // after the table, on the last page
    bool onePage = false;     // the table's type made smaller, as far as it stays legible, to fit one page
};

// The sheet asked for, from the results.
Sheet MakeSheet(const race::RaceResults &results, const SheetRequest &request);

// Every sheet of the day so far, in the order of the day: the start list,
// the ridden heats, the standings and, once decided, the champion.
QList<SheetRequest> DaySheets(const race::RaceResults &results);

} // namespace print
