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
// as at start-up. Without riders the folder has no start list.
struct RiderFolder {
    explicit RiderFolder(const Scores &scores, QStringList names = {})
    {
        if (names.isEmpty())
            names = NumberedNames(scores.size());
        if (!names.isEmpty()) {
            QStringList table;
            for (qsizetype i = 0; i < names.size(); ++i) {
                table << names.at(i);
                for (int c = 0; c < 6; ++c)
                    table << QString::number(scores.value(i).value(c));
            }
            folder.writeLines(race::files::Roster(), names);
            folder.writeLines(race::files::Table(), table);
        }
        QString error;
        if (!folder.load(&day, &error))
            qFatal("race folder does not load: %s", qPrintable(error));
    }

    testsupport::RaceFolder folder;
    race::RaceDay day;
};

} // namespace resultstest
