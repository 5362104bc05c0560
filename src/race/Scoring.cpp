/*
 * Turns places into points and keeps the score table consistent. CheckRow tests a row in a fixed
 * order: first heats ridden, then each place column, then points. It reports the first failing
 * column with a Czech message, and both public problem functions read that one check.
 * AddHeatToScores applies a heat to a copy of the table and writes it back only when every slot
 * succeeds, so a failure leaves the caller's rows untouched.
 */
#include "race/Scoring.h"
#include "race/CzechCount.h"

#include "race/RaceShape.h"

namespace race {

int PointsForPlace(int place)
{
    // Index 0 is padding so that a place indexes the table directly; place 3 reads points[3] = 5.
    static const int points[] = {0, 10, 7, 5, 3, 1};
    return place >= 1 && place <= 5 ? points[place] : 0;
}

namespace {

struct RowCheck {
    int column = 0;   // 0 when the row is possible
    QString problem;
};

RowCheck CheckRow(const ScoreRow &row)
{
    if (row.heatsRidden < 0 || row.heatsRidden > kMaxHeatsPerRider)
        return {2, QStringLiteral("počet odjetých jízd musí být 0 až 4, je %1.").arg(row.heatsRidden)};
    for (int k = 0; k < kMaxHeatsPerRider; ++k) {
        const int place = row.places[size_t(k)];
        if (k < row.heatsRidden && (place < 1 || place > 10))
            return {3 + k, QStringLiteral("umístění v %1. odjeté jízdě musí být 1 až 10, je %2.")
                               .arg(k + 1)
                               .arg(place)};
        if (k >= row.heatsRidden && place != 0)
            return {3 + k, QStringLiteral("umístění v %1. jízdě je %2, ale jezdec odjel jen %3.")
                               .arg(k + 1)
                               .arg(place)
                               .arg(CzechCount(row.heatsRidden, {QStringLiteral("jízdu"), QStringLiteral("jízdy"),
                                                                 QStringLiteral("jízd")}))};
    }
    // Each ridden heat gives at most PointsForPlace(1) = 10, so a row with 3 heats allows points
    // from 0 to 30.
    const int most = PointsForPlace(1) * row.heatsRidden;
    if (row.points < 0 || row.points > most)
        return {1, QStringLiteral("body musí být 0 až %1 (za %2), jsou %3.")
                       .arg(most)
                       .arg(CzechCount(row.heatsRidden, {QStringLiteral("odjetou jízdu"),
                                                         QStringLiteral("odjeté jízdy"),
                                                         QStringLiteral("odjetých jízd")}))
                       .arg(row.points)};
    return {};
}

} // namespace

QString ScoreRowProblem(const ScoreRow &row)
{
    return CheckRow(row).problem;
}

int ScoreRowProblemColumn(const ScoreRow &row)
{
    return CheckRow(row).column;
}

bool AddHeatToScores(QList<ScoreRow> *scores, const QStringList &names,
                     const QList<ResultSlot> &places, int heat, QString *error)
{
    // Changes go to a copy, and *scores is assigned only after every slot passes, so an early
    // return leaves it as it was.
    QList<ScoreRow> work = *scores;
    for (qsizetype i = 0; i < places.size(); ++i) {
        // Slots come in place order, so slot index 0 is place 1.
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
        if (heat != kRunoffHeat)
            row.points += PointsForPlace(place);
        // The place goes into the column after the last filled one, so a rider's second heat fills
        // places[1].
        row.places[size_t(row.heatsRidden)] = place;
        ++row.heatsRidden;
    }
    *scores = work;
    return true;
}

} // namespace race
