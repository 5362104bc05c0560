#pragma once
// A race folder holding a start list with the given score table, loaded into
// a race day: what the results are computed from. Qt Core only; the result
// screen tests use it too.

#include "race/DataFiles.h"
#include "race/RaceDay.h"
#include "support/RaceFolder.h"

#include <QList>
#include <QStringList>
#include <QTest>

namespace resultstest {

// Score columns 1..6 of each rider, in start-number order.
using Scores = QList<QList<int>>;

// "Jezdec 1" … "Jezdec count".
inline QStringList NumberedNames(qsizetype count)
{
    QStringList names;
    for (qsizetype i = 1; i <= count; ++i)
        names << QStringLiteral("Jezdec %1").arg(i);
    return names;
}

// Riders with the given names (by default "Jezdec 1" …) and score columns 1..6
// (points, heats ridden, places in the rider's first to fourth heat), ranked
// as at start-up. Without riders the folder has no start list. A rider given
// points alone has won as many heats as the points need.
struct RiderFolder {
    explicit RiderFolder(const Scores &scores, QStringList names = {})
    {
        if (names.isEmpty())
            names = NumberedNames(scores.size());
        if (!names.isEmpty()) {
            QStringList table;
            for (qsizetype i = 0; i < names.size(); ++i) {
                QList<int> row = scores.value(i);
                // Points alone get a history that can give them: as many
                // heats won as the points need.
                if (row.size() == 1 && row.first() > 0) {
                    const int heats = qMin(3, (row.first() + 9) / 10);
                    row << heats;
                    for (int h = 0; h < heats; ++h)
                        row << 1;
                }
                table << names.at(i);
                for (int c = 0; c < 6; ++c)
                    table << QString::number(row.value(c));
            }
            folder.writeLines(race::files::Roster(), names);
            folder.writeLines(race::files::Table(), table);
        }
        QString error;
        if (!folder.load(&day, &error))
            qFatal("race folder does not load: %s", qPrintable(error));
    }

    // The run-off ridden by these riders (its line-up drawn in this order),
    // their places in it being the last of their score rows.
    void rideRunoff(const QList<int> &riders) const
    {
        QString lineup;
        QStringList result;
        for (const int rider : riders) {
            lineup += QString::number(rider) + u',';
            result << day.riderName(rider) << QStringLiteral("80");
        }
        folder.writeLines(race::files::Extra(), {lineup});
        folder.writeLines(race::files::Heat(7), result);
        day.refresh();
    }

    // The standings made final, as a ridden run-off makes them.
    void markFinished() const
    {
        folder.writeLines(race::files::Heat(7), {QStringLiteral("Jezdec 1"), QStringLiteral("80")});
        day.refresh();
    }

    testsupport::RaceFolder folder;
    mutable race::RaceDay day;
};

} // namespace resultstest
