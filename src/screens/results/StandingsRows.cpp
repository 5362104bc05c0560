#include "screens/results/StandingsRows.h"

#include "race/Module1.h"

namespace results {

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

QList<StandingsRow> StandingsRows()
{
    using namespace Module1;
    const int count = qBound(0, int(RiderCount), kMaxRiders);
    QList<int> points;
    QList<int> fourthPlaces;
    QList<StandingsRow> rows;
    for (int i = 1; i <= count; ++i) {
        const int r = RankOrder[size_t(i)];
        // A position that names no rider shows an empty row rather than
        // another rider's data.
        const bool rider = r >= 1 && r <= count;
        const auto &score = ScoreTable[size_t(rider ? r : 0)];
        StandingsRow row;
        row.name = rider ? RiderNames[size_t(r)] : QString();
        for (int c = 0; c < 4; ++c)
            row.places[size_t(c)] = PlaceText(score[size_t(c + 3)]);
        row.points = QString::number(score[1]);
        rows.append(row);
        points.append(score[1]);
        fourthPlaces.append(score[6]);
    }
    const QStringList labels = RankLabels(points, fourthPlaces);
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].rank = labels.at(i);
    return rows;
}

} // namespace results
