#include "race/results/StandingsRows.h"

#include "race/RaceDay.h"

namespace race {

QList<RankSpan> RankSpans(const QList<int> &points, const QList<int> &fourthPlaces)
{
    const qsizetype n = points.size();
    QList<RankSpan> spans(n);
    qsizetype j = 0;
    while (j < n) {
        if (j < fourthPlaces.size() && fourthPlaces.at(j) != 0) {
            spans[j] = {int(j) + 1, int(j) + 1};
            ++j;
            continue;
        }
        // The group of equal points looks at the points only, so a later
        // rider of the group shares the rank whatever his fourth place.
        qsizetype k = j;
        while (k + 1 < n && points.at(k + 1) == points.at(j))
            ++k;
        for (qsizetype i = j; i <= k; ++i)
            spans[i] = {int(j) + 1, int(k) + 1};
        j = k + 1;
    }
    return spans;
}

QString RankLabel(const RankSpan &span)
{
    return span.first == span.last ? QString::number(span.first) + u'.'
                                   : QStringLiteral("%1-%2.").arg(span.first).arg(span.last);
}

QStringList RankLabels(const QList<int> &points, const QList<int> &fourthPlaces)
{
    QStringList labels;
    for (const RankSpan &span : RankSpans(points, fourthPlaces))
        labels << RankLabel(span);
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
    const QList<RankSpan> spans = RankSpans(points, fourthPlaces);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].position = spans.at(i).first;
        rows[i].rank = RankLabel(spans.at(i));
    }
    return rows;
}

} // namespace race
