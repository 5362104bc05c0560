#pragma once
// What the spectators' board shows, as data: a headline, the heat clock and
// lap, a banner, the champion and a table of rows; before the draw and for the
// champion's moment a poster of a few large lines instead of a table. The
// board window paints it and the phone page reads it as JSON; both are handed
// the same value.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace race {

// Empty: the race's name alone, before the race day is read. Draw: the
// poster before and during the draw. StartList: the drawn start list before
// the first heat. Champion: the final standings under the champion. Winner:
// the champion's own moment, his name across the board.
enum class BoardPhase { Empty, Lineup, Running, HeatResult, Standings, Champion, Draw, StartList, Winner };

struct BoardRow {
    enum class State { Normal, Finished, Retired };
    QStringList cells;   // one per column
    State state = State::Normal;

    bool operator==(const BoardRow &) const = default;
};

struct BoardContent {
    qint64 seq = 0;      // grows with every change of what is shown
    BoardPhase phase = BoardPhase::Empty;
    int heat = 0;        // the heat shown (line-up, running, result), 0 otherwise
    QString title;
    QString date;        // the race day, on the draw's poster
    QString notice;      // the poster's message ("Losování startovních čísel")
    QString clock;       // the heat clock, "" when none
    QString lap;         // the leader's lap, "" when none
    QString banner;      // "POSLEDNÍ KOLO" or ""
    QString champion;
    QString championWord;  // "Vítěz", for a woman "Vítězka"; with champion
    QStringList columns;
    QList<BoardRow> rows;

    // Equal in everything but seq: nothing to show anew.
    bool sameShown(const BoardContent &other) const;
    // Only the clock or the lap differ: the table stays as it is.
    bool sameTable(const BoardContent &other) const;

    // Compact UTF-8 JSON with the keys seq, phase, heat, title, date, notice,
    // clock, lap, banner, champion, championWord, columns and rows (each {"cells": [...],
    // "state": ...}).
    QByteArray toJson() const;
    // The content of toJson(); false when json is not such a document.
    static bool fromJson(const QByteArray &json, BoardContent *content);
};

QString PhaseName(BoardPhase phase);
QString RowStateName(BoardRow::State state);

} // namespace race
