// The results model of a whole race day ridden through the race day: the
// start list, heats with lap times and a retirement, standings with riders
// level on points, the run-off and the champion.

#include "RaceDayFixture.h"

#include "race/DataFiles.h"
#include "race/RaceDay.h"
#include "race/results/ResultsModel.h"
#include "support/RaceFolder.h"

#include <QTest>

using namespace race;
using testsupport::RaceFolder;

namespace {

QStringList HeatRowTexts(const HeatSheet &sheet)
{
    QStringList texts;
    for (const HeatSheetRow &row : sheet.rows) {
        QStringList laps;
        for (const LapTime &lap : row.laps)
            laps << lap.text + (lap.fastest ? u"*"_qs : QString());
        texts << QStringList{row.placeText, QString::number(row.startNumber), row.name, row.time, row.gap,
                             row.pointsText, QString::number(row.lapsRidden), laps.join(u' ')}
                     .join(u'|');
    }
    return texts;
}

QStringList StandingsTexts(const RaceResults &results)
{
    QStringList texts;
    for (const StandingsEntry &entry : results.standings)
        texts << QStringList{entry.position, QString::number(entry.startNumber), entry.name,
                             entry.pointsText, entry.heatPlaces[0], entry.heatPlaces[1],
                             entry.heatPlaces[2], entry.runoffPlace}
                     .join(u'|');
    return texts;
}

} // namespace

class TestResultsModel : public QObject
{
    Q_OBJECT
private slots:
    void wholeRaceDay()
    {
        RaceFolder folder(2);
        RaceDay day;
        QString error;
        QVERIFY2(resultstest::RideHeatsOneToSix(folder, day, &error), qPrintable(error));

        RaceResults results = BuildRaceResults(day);
        QVERIFY(results.problems.isEmpty());
        QVERIFY(results.champion.isEmpty());
        QCOMPARE(results.heats.size(), 6);

        QVERIFY2(resultstest::RideRunoff(day, &error), qPrintable(error));
        results = BuildRaceResults(day);
        QVERIFY(results.problems.isEmpty());

        QCOMPARE(results.startList.size(), 4);
        QCOMPARE(results.startList.at(1).startNumber, 2);
        QCOMPARE(results.startList.at(1).name, QStringLiteral("Eva Černá"));

        QCOMPARE(results.heats.size(), 7);
        const HeatSheet &first = results.heats.at(0);
        QCOMPARE(first.title, QStringLiteral("Výsledky 1. jízdy"));
        QVERIFY(first.hasLapTimes);
        QCOMPARE(HeatRowTexts(first),
                 (QStringList{u"1.|2|Eva Černá|1:00,00||10|2|30,00* 30,00"_qs,
                              u"DNF|1|Jan Novák|Odstoupil v 2. kole|DNF|7|1|31,00"_qs}));
        QCOMPARE(first.rows.at(0).hundredths, 6000);
        QCOMPARE(first.rows.at(0).points, 10);

        const HeatSheet &fourth = results.heats.at(3);
        QVERIFY(!fourth.hasLapTimes);
        QCOMPARE(HeatRowTexts(fourth),
                 (QStringList{u"1.|2|Eva Černá|1:00,00||10|2|"_qs,
                              u"2.|4|Tomáš Hůla|1:02,00|+2,00|7|2|"_qs}));

        // The run-off breaks the tie and scores nothing.
        QCOMPARE(results.heats.at(6).heat, 7);
        QCOMPARE(results.heats.at(6).title, u"Rozjížďka o vítěze"_qs);
        QVERIFY(!results.heats.at(6).scored);
        QCOMPARE(HeatRowTexts(results.heats.at(6)).first(),
                 u"1.|2|Eva Černá|1:00,00|||2|30,00* 30,00"_qs);
        QCOMPARE(results.heats.at(6).rows.first().points, 0);

        QCOMPARE(StandingsTexts(results),
                 (QStringList{u"1.|2|Eva Černá|27|1|1|2|1"_qs, u"2.|1|Jan Novák|27|2|1|1|2"_qs,
                              u"3-4.|3|Jiří Dvořák|24|2|2|1|-"_qs,
                              u"3-4.|4|Tomáš Hůla|24|1|2|2|-"_qs}));
        QCOMPARE(results.standings.at(0).points, 27);
        QCOMPARE(results.standings.at(0).rank, 1);
        QCOMPARE(results.standings.at(3).rank, 3);
        QCOMPARE(results.champion, QStringLiteral("Eva Černá"));
    }

    // An older race without lap files: the laps ridden follow from the
    // results, the retiree's from the lap he retired in.
    void olderRaceWithoutLapFiles()
    {
        RaceFolder folder(5);
        folder.copyFixture(QStringLiteral("results-final"));
        RaceDay day;
        QString error;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        day.refresh();
        const RaceResults results = BuildRaceResults(day);
        QVERIFY(results.problems.isEmpty());
        QCOMPARE(results.heats.size(), 6);
        const HeatSheet &second = results.heats.at(1);
        QVERIFY(!second.hasLapTimes);
        QCOMPARE(HeatRowTexts(second),
                 (QStringList{u"1.|1|Jiří Dvořák|1:10,02||10|5|"_qs,
                              u"DNF|3|Tomáš Černý|Odstoupil v 2. kole|DNF|7|1|"_qs}));
    }

    // A rider's laps add up to his time: the presses are cut to hundredths
    // as his time is, not each lap rounded on its own (that would print
    // 28,56 + 25,55 + 25,54 = 79,65 against a time of 79,63). A woman who
    // retires is said to have retired as a woman.
    void lapsAddUpToTheTime()
    {
        RaceFolder folder(3);
        folder.copyFixture(QStringLiteral("raceday-four"));
        folder.writeLines(files::Heat(1), {u"Jan Novák"_qs, u"79,637"_qs, u"Eva Černá"_qs, u"2"_qs});
        folder.writeLines(files::Laps(1), {u"1;28,555;54,102;79,637"_qs, u"2;30,004"_qs});
        RaceDay day;
        QString error;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        const RaceResults results = BuildRaceResults(day);
        QVERIFY(results.problems.isEmpty());
        QCOMPARE(HeatRowTexts(results.heats.first()),
                 (QStringList{u"1.|1|Jan Novák|1:19,63||10|3|28,55 25,55 25,53*"_qs,
                              u"DNF|2|Eva Černá|Odstoupila v 2. kole|DNF|7|1|30,00"_qs}));
    }

    // A race closed instead of riding the run-off: heat 7 is shown as called
    // off, with no rows.
    void calledOffRunoff()
    {
        RaceFolder folder(1);
        folder.copyFixture(QStringLiteral("raceday-four"));
        RaceDay day;
        QString error;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        QVERIFY2(day.closeRace(&error), qPrintable(error));
        const RaceResults results = BuildRaceResults(day);
        QCOMPARE(results.heats.size(), 1);
        QVERIFY(results.heats.first().calledOff);
        QVERIFY(results.heats.first().rows.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestResultsModel)
#include "tst_resultsmodel.moc"
