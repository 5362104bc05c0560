#include "race/results/StandingsRows.h"

#include "race/RaceDay.h"

namespace race {

QStringList RankLabels(const QList<int> &points, const QList<int> &fourthPlaces)
{
    const qsizetype n = points.size();
    QStringList labels(n);
    qsizetype j = 0;
    while (j < n) {
        if (j < fourthPlaces.size() && fourthPlaces.at(j) != 0) {
            labels[j] = QString::number(j + 1) + u'.';
            ++j;
            continue;
        }
        // The group of equal points looks at the points only, so a later
        // rider of the group shares the rank whatever his fourth place.
        qsizetype k = j;
        while (k + 1 < n && points.at(k + 1) == points.at(j))
            ++k;
        const QString label = k == j ? QString::number(j + 1) + u'.'
                                     : QStringLiteral("%1-%2.").arg(j + 1).arg(k + 1);
        for (qsizetype i = j; i <= k; ++i)
            labels[i] = label;
        j = k + 1;
    }
    return labels;
}

QString PlaceText(int place)
{
    return place == 0 ? QStringLiteral("-") : QString::number(place);
}

QList<StandingsRow> StandingsRows(const RaceDay &day)
{
    QList<int> points;
    QList<int> fourthPlaces;
    QList<StandingsRow> rows;
    for (const int rider : day.rankOrder()) {
        // A position that names no rider shows an empty row rather than
        // another rider's data: the day has no name and no score for it.
        const ScoreRow score = day.score(rider);
        StandingsRow row;
        row.name = day.riderName(rider);
        for (size_t c = 0; c < row.places.size(); ++c)
            row.places[c] = PlaceText(score.places[c]);
        row.points = QString::number(score.points);
        rows.append(row);
        points.append(score.points);
        // A rider who rode the run-off ranks alone, wherever his score row
        // holds its place.
        fourthPlaces.append(score.places[3] != 0 ? score.places[3] : day.runoffPlace(rider));
    }
    const QStringList labels = RankLabels(points, fourthPlaces);
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].rank = labels.at(i);
    return rows;
}

} // namespace race
