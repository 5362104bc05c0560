#pragma once
// The rows of the standings: rank labels shared by riders level on points,
// places per heat and points, in the order of the ranking.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace race {

class RaceDay;

// Rank labels of positions 1..n from the points and the fourth places of the
// riders at those positions. A rider with a fourth place (normally from the
// run-off) ranks alone; otherwise a run of equal points shares one label
// "j-k.". Points 30, 27, 27 give "1.", "2-3.", "2-3.".
QStringList RankLabels(const QList<int> &points, const QList<int> &fourthPlaces);

// A place in a heat as shown in the table: "-" while not ridden.
QString PlaceText(int place);

struct StandingsRow {
    QString rank;
    QString name;
    std::array<QString, 4> places;  // J1, J2, J3, DJ
    QString points;
};

// One row per rider, in the order of the day's ranking, from its scores as
// they are now.
QList<StandingsRow> StandingsRows(const RaceDay &day);

} // namespace race
