#include "race/Scoring.h"

#include "race/RaceFiles.h"

namespace race {

int PointsForPlace(int place)
{
    static const int points[] = {0, 10, 7, 5, 3, 1};
    return place >= 1 && place <= 5 ? points[place] : 0;
}

bool AddHeatToScores(QList<ScoreRow> *scores, const QStringList &names,
                     const QList<ResultSlot> &places, int heat, QString *error)
{
    QList<ScoreRow> work = *scores;
    for (qsizetype i = 0; i < places.size(); ++i) {
        const int place = int(i + 1);
        const int rider = places.at(i).rider;
        if (rider < 1 || rider > work.size()) {
            *error = QStringLiteral("Neplatné startovní číslo %1 ve výsledku jízdy.").arg(rider);
            return false;
        }
        ScoreRow &row = work[rider - 1];
        if (row.heatsRidden < 0 || row.heatsRidden >= kMaxHeatsPerRider) {
            *error = QStringLiteral("Jezdec %1 (%2) už má čtyři odjeté jízdy; pátou nelze "
                                    "zapsat.")
                         .arg(rider)
                         .arg(names.value(rider - 1));
            return false;
        }
        if (heat != 7)
            row.points += PointsForPlace(place);
        row.places[size_t(row.heatsRidden)] = place;
        ++row.heatsRidden;
    }
    *scores = work;
    return true;
}

} // namespace race
