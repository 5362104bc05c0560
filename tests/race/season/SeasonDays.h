#pragma once
// Race days of a season made as the program makes them: a start list drawn
// for four riders and heats ridden and confirmed through the race day, on
// the four riders' line-ups (1,2 / 3,4 / 1,3 / 2,4 / 1,4 / 2,3), two laps.

#include "race/results/RaceDayFixture.h"

#include <QDir>

namespace seasontest {

// Which lane of each heat finishes first: 1 or 2 (the other one second).
using HeatWinners = QList<int>;

// Draws names (start numbers in this order) in folder and rides the heats
// 1.. with the given winners; a run-off due after heat 6 is drawn and won by
// runoffWinner (a start number), when given.
inline bool MakeDay(const testsupport::RaceFolder &folder, const QStringList &names, const HeatWinners &winners,
                    int runoffWinner, QString *error)
{
    folder.copyFixture(QStringLiteral("raceday-four"));
    race::RaceDay day;
    if (!folder.load(&day, error) || !day.confirmDraw(names, error))
        return false;
    for (qsizetype h = 0; h < winners.size(); ++h) {
        const QList<int> order = winners.at(h) == 1 ? QList<int>{1, 2} : QList<int>{2, 1};
        if (!resultstest::RideTwoLaps(day, int(h) + 1, order, 0, error))
            return false;
        day.refresh();
    }
    if (runoffWinner == 0)
        return true;
    testsupport::FixedRandom random({0.7, 0.2, 0.5, 0.1});
    if (!day.decide(random).runoff) {
        *error = QStringLiteral("no run-off due");
        return false;
    }
    race::HeatSetup setup;
    if (!day.heatSetup(7, &setup, error))
        return false;
    const int winnerLane = int(setup.riders.indexOf(runoffWinner)) + 1;
    QList<int> order{winnerLane};
    for (int lane = 1; lane <= setup.riders.size(); ++lane) {
        if (lane != winnerLane)
            order << lane;
    }
    if (!resultstest::RideTwoLaps(day, 7, order, 0, error))
        return false;
    day.refresh();
    return true;
}

// A season file in folder: the title, then the lines as given.
inline QString WriteSeasonFile(const QString &folder, const QStringList &lines, const QByteArray &encoded = {})
{
    const QString path = QDir(folder).filePath(QStringLiteral("sezona.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the season file");
    file.write(encoded.isEmpty() ? lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n" : encoded);
    return path;
}

// Three days beside one another in a folder: Hořice (decided, no run-off),
// Most (a run-off, Dan missing, Eva new, "Adam " with a trailing blank) and
// Cheb (heat 1 ridden only), with the season file naming them.
struct ThreeDays {
    testsupport::RaceFolder horice{2};
    testsupport::RaceFolder most{2};
    testsupport::RaceFolder cheb{2};
    QTemporaryDir seasonDir;
    QString seasonPath;
    QStringList seasonLines;

    bool make(QString *error)
    {
        // Adam 30, Cyril 27, Bára 24, Dan 21.
        if (!MakeDay(horice, {QStringLiteral("Adam"), QStringLiteral("Bára"), QStringLiteral("Cyril"),
                              QStringLiteral("Dan")},
                     {1, 1, 1, 1, 1, 2}, 0, error))
            return false;
        // Bára and Adam level on 27, Eva and Cyril on 24; Adam wins the run-off.
        if (!MakeDay(most, {QStringLiteral("Bára"), QStringLiteral("Adam "), QStringLiteral("Eva"),
                            QStringLiteral("Cyril")},
                     {1, 1, 1, 1, 2, 1}, 2, error))
            return false;
        if (!MakeDay(cheb, {QStringLiteral("Adam"), QStringLiteral("Bára"), QStringLiteral("Cyril"),
                            QStringLiteral("Dan")},
                     {1}, 0, error))
            return false;
        seasonLines = {QStringLiteral("Pohár ZEVA 2026"), QStringLiteral("# the days in the order they were ridden"),
                       horice.configPath() + QStringLiteral(";Hořice 12. 4."),
                       most.configPath() + QStringLiteral(" ; Most"), cheb.configPath() + QStringLiteral(";Cheb")};
        seasonPath = WriteSeasonFile(seasonDir.path(), seasonLines);
        return true;
    }
};

} // namespace seasontest
