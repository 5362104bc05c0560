#pragma once
// The rows of the standings: rank labels shared by riders level on points,
// places per heat and points, in the order of the ranking.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace race {

class RaceDay;

// The positions a rank covers: 2 to 3 for riders sharing "2-3.", 1 to 1
// for "1.".
struct RankSpan {
    int first = 0;
    int last = 0;
};
// The ranks of positions 1..n, by the rule of RankLabels below.
QList<RankSpan> RankSpans(const QList<int> &points, const QList<int> &fourthPlaces);
// "2-3.", or "1." for a rank of one position.
QString RankLabel(const RankSpan &span);

// Rank labels of positions 1..n from the points and the fourth places of the
// riders at those positions. A rider with a fourth place (normally from the
// run-off) ranks alone; otherwise a run of equal points shares one label
// "j-k.". Points 30, 27, 27 give "1.", "2-3.", "2-3.".
QStringList RankLabels(const QList<int> &points, const QList<int> &fourthPlaces);

// A place in a heat as shown in the table: "-" while not ridden.
QString PlaceText(int place);

struct StandingsRow {
    int position = 0;               // the better place of its rank: 2 of "2-3."
    QString rank;
    QString name;
    std::array<QString, 4> places;  // J1, J2, J3, DJ
    QString points;
};

// One row per rider, in the order of the day's ranking, from its scores as
// they are now.
QList<StandingsRow> StandingsRows(const RaceDay &day);

} // namespace race
