// The race day as a whole: loading it, the decision after heats 1 to 6, the
// draw, heats confirmed through to the standings, closing the race, the reset
// and the heats a crash left unfinished, each with what it leaves on disk.

#include "race/DataFiles.h"
#include "race/FileWrites.h"
#include "race/RaceDay.h"
#include "race/heat/RunFile.h"
#include "support/DiskFull.h"
#include "support/FakeOutside.h"
#include "support/RaceFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

using namespace race;
using testsupport::FixedRandom;
using testsupport::RaceFolder;
using testsupport::Snapshot;

namespace race {
// Shown by QCOMPARE when two rows differ.
char *toString(const ScoreRow &row)
{
    return QTest::toString(QStringLiteral("%1 points, %2 heats, places %3 %4 %5 %6")
                               .arg(row.points)
                               .arg(row.heatsRidden)
                               .arg(row.places[0])
                               .arg(row.places[1])
                               .arg(row.places[2])
                               .arg(row.places[3]));
}
} // namespace race

namespace {

QList<ScoreRow> Scores(const RaceDay &day)
{
    QList<ScoreRow> scores;
    for (int r = 1; r <= day.riderCount(); ++r)
        scores.append(day.score(r));
    return scores;
}

// A start list of riders "R1", "R2"... with these points, and a result file
// for each heat in ridden.
void WriteRace(const RaceFolder &folder, const QList<int> &points, const QList<int> &ridden)
{
    QStringList names;
    QStringList table;
    for (qsizetype i = 0; i < points.size(); ++i) {
        names << QStringLiteral("R%1").arg(i + 1);
        table << names.last() << QString::number(points.at(i)) << QStringLiteral("3")
              << QStringLiteral("1") << QStringLiteral("1") << QStringLiteral("1") << QStringLiteral("0");
    }
    folder.writeLines(files::Roster(), names);
    folder.writeLines(files::Table(), table);
    for (int heat : ridden)
        folder.writeLines(files::Heat(heat), {QStringLiteral("R1"), QStringLiteral("80")});
}

// A heat of one lap whose lanes finish in the order given.
HeatRun Ridden(const HeatSetup &setup, const QList<int> &lanes)
{
    HeatRun run(setup);
    run.start(36000.0);
    qint64 ms = 40000;
    for (int lane : lanes) {
        run.apply(HeatAction::Lap(lane, ms));
        ms += 1000;
    }
    return run;
}

// The heat as the race day sets it up, ridden and confirmed.
bool RideHeat(RaceDay &day, int heat, const QList<int> &lanes, QString *error)
{
    HeatSetup setup;
    if (!day.heatSetup(heat, &setup, error))
        return false;
    const HeatRun run = Ridden(setup, lanes);
    if (!run.isComplete()) {
        *error = QStringLiteral("heat %1 not complete").arg(heat);
        return false;
    }
    return day.confirmHeat(run, error);
}

const QList<int> kHeats1To6{1, 2, 3, 4, 5, 6};

using testsupport::KillAt;

} // namespace

class TestRaceDay : public QObject
{
    Q_OBJECT
private slots:
    // Loading ranks the riders: by points, and the champion is the first.
    void loadRanksTheRiders()
    {
        RaceFolder folder;
        folder.copyFixture(QStringLiteral("results-final"));
        RaceDay day;
        QString error;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        QCOMPARE(day.rankOrder(), (QList<int>{2, 4, 1, 3}));   // 30, 27, 24, 21 points
        QCOMPARE(day.rankedRider(1), 2);
        QCOMPARE(day.rankedRider(4), 3);
        QCOMPARE(day.rankedRider(0), 0);
        QCOMPARE(day.rankedRider(5), 0);
        QCOMPARE(day.championName(), QStringLiteral("<i>Ivan Král"));
        // Loading decides nothing: the standings become final only by a
        // decision or the run-off.
        QVERIFY(!day.isFinished());
        QVERIFY(day.heatRidden(6));
        QVERIFY(!day.heatRidden(7));
    }

    // Without roster.dat there is no start list, whatever else is there.
    void loadWithoutStartList()
    {
        RaceFolder folder(7, 4);
        folder.copyFixture(QStringLiteral("heat-five"));
        QVERIFY(QFile::remove(folder.file(files::Roster())));
        folder.writeLines(files::Run(2), {QStringLiteral("JIZDA 2")});
        RaceDay day;
        QString error;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        QVERIFY(!day.hasStartList());
        QCOMPARE(day.lapCount(), 7);
        QCOMPARE(day.drawRounds(), 4);
        QCOMPARE(day.riderCount(), 0);
        QVERIFY(day.riderNames().isEmpty());
        QVERIFY(day.rankOrder().isEmpty());
        QCOMPARE(day.rankedRider(1), 0);
        QCOMPARE(day.championName(), QString());
        // Nothing is recovered or put aside before a start list exists.
        QVERIFY(day.unfinishedHeats().isEmpty());
        QVERIFY(folder.exists(files::Run(2)));
    }

    // A load that fails leaves the race day empty, even one that held a
    // finished race, and writes nothing.
    void failedLoadLeavesTheDayEmpty_data()
    {
        QTest::addColumn<QString>("broken");   // what is wrong in the folder
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("configuration missing") << QStringLiteral("config missing") << QStringLiteral("gp_zeva.dat");
        QTest::newRow("laps out of range") << QStringLiteral("laps") << QStringLiteral("1 až 10");
        QTest::newRow("table missing") << QStringLiteral("table missing") << QStringLiteral("table.dat");
        QTest::newRow("table short") << QStringLiteral("table short") << QStringLiteral("table.dat");
        QTest::newRow("too many riders") << QStringLiteral("roster long") << QStringLiteral("roster.dat");
    }
    void failedLoadLeavesTheDayEmpty()
    {
        QFETCH(QString, broken);
        QFETCH(QString, errorPart);
        RaceFolder good;
        good.copyFixture(QStringLiteral("results-final"));
        RaceDay day;
        QVERIFY(good.load(&day));
        FixedRandom random;
        day.refresh();
        day.decide(random);
        QVERIFY(day.isFinished());

        RaceFolder folder;
        folder.copyFixture(QStringLiteral("heat-five"));
        if (broken == QStringLiteral("config missing"))
            QVERIFY(QFile::remove(folder.configPath()));
        else if (broken == QStringLiteral("laps"))
            folder.writeConfig({QStringLiteral("11"), folder.dataDir(), QStringLiteral("0")});
        else if (broken == QStringLiteral("table missing"))
            QVERIFY(QFile::remove(folder.file(files::Table())));
        else if (broken == QStringLiteral("table short"))
            folder.writeLines(files::Table(), folder.readLines(files::Table()).mid(0, 34));
        else if (broken == QStringLiteral("roster long"))
            folder.writeLines(files::Roster(), QStringList(21, QStringLiteral("Jezdec")));
        const auto before = Snapshot(folder);

        QString error;
        QVERIFY(!folder.load(&day, &error));
        QVERIFY2(error.contains(errorPart), qPrintable(error));
        QCOMPARE(Snapshot(folder), before);
        QCOMPARE(day.riderCount(), 0);
        QVERIFY(day.riderNames().isEmpty());
        QCOMPARE(day.score(1), ScoreRow{});
        QVERIFY(day.rankOrder().isEmpty());
        QCOMPARE(day.championName(), QString());
        QCOMPARE(day.lapCount(), 0);
        QCOMPARE(day.drawRounds(), 0);
        QCOMPARE(day.folder().prefix(), QString());
        QVERIFY(!day.isFinished());
    }

    // After heats 1 to 6 the race is decided once: one leader makes the
    // standings final; a tie draws the run-off line-up into extra.dat, which
    // is never drawn again; a ridden run-off makes them final at refresh.
    void decision_data()
    {
        QTest::addColumn<QList<int>>("points");
        QTest::addColumn<QList<int>>("ridden");
        QTest::addColumn<QByteArray>("extraBefore");   // empty: no extra.dat
        QTest::addColumn<bool>("due");
        QTest::addColumn<bool>("runoff");
        QTest::addColumn<QByteArray>("extraAfter");    // empty: no extra.dat
        QTest::addColumn<bool>("finished");
        const QList<int> tie{20, 25, 25, 25, 3};
        QTest::newRow("a heat open") << tie << QList<int>{1, 2, 3, 4, 5, 7} << QByteArray() << false
                                     << false << QByteArray() << true;
        QTest::newRow("heat 6 open, no run-off") << tie << QList<int>{1, 2, 3, 4, 5} << QByteArray()
                                                 << false << false << QByteArray() << false;
        QTest::newRow("sole leader") << QList<int>{20, 30, 25} << kHeats1To6 << QByteArray() << true
                                     << false << QByteArray() << true;
        // Leaders 2, 3, 4; slots 2, 1, 3 by 0.5, 0.1, 0.9.
        QTest::newRow("tie draws the line-up") << tie << kHeats1To6 << QByteArray() << true << true
                                               << QByteArray("3,2,4,\r\n") << false;
        QTest::newRow("tie, line-up drawn before") << tie << kHeats1To6 << QByteArray("4,3,2,\r\n") << true
                                                   << true << QByteArray("4,3,2,\r\n") << false;
        QTest::newRow("run-off ridden") << tie << QList<int>{1, 2, 3, 4, 5, 6, 7} << QByteArray("4,3,2,\r\n")
                                        << false << false << QByteArray("4,3,2,\r\n") << true;
    }
    void decision()
    {
        QFETCH(QList<int>, points);
        QFETCH(QList<int>, ridden);
        QFETCH(QByteArray, extraBefore);
        QFETCH(bool, due);
        QFETCH(bool, runoff);
        QFETCH(QByteArray, extraAfter);
        QFETCH(bool, finished);
        RaceFolder folder;
        WriteRace(folder, points, ridden);
        if (!extraBefore.isEmpty())
            folder.writeBytes(files::Extra(), extraBefore);
        RaceDay day;
        QVERIFY(folder.load(&day));

        const HeatStatus status = day.refresh();
        for (int heat = 1; heat <= 7; ++heat)
            QCOMPARE(status.ridden[size_t(heat)], ridden.contains(heat));
        QCOMPARE(day.decisionDue(), due);
        FixedRandom random({0.5, 0.1, 0.9});
        if (due) {
            const FinalDecision decision = day.decide(random);
            QVERIFY2(decision.ok, qPrintable(decision.error));
            QCOMPARE(decision.runoff, runoff);
            QCOMPARE(decision.wroteLineup, runoff && extraBefore.isEmpty());
            // The run-off keeps the race open, and the decision due.
            QCOMPARE(day.decisionDue(), runoff);
        }
        QCOMPARE(day.isFinished(), finished);
        QCOMPARE(folder.exists(files::Extra()), !extraAfter.isEmpty());
        QCOMPARE(folder.readBytes(files::Extra()), extraAfter);
        if (!extraBefore.isEmpty())
            QCOMPARE(random.position, qsizetype(0));   // nothing drawn

        if (runoff) {
            // Decided again (at the next start-up): the line-up stays.
            const FinalDecision again = day.decide(random);
            QVERIFY(again.runoff && again.ok && !again.wroteLineup);
            QCOMPARE(folder.readBytes(files::Extra()), extraAfter);
            QVERIFY(!day.isFinished());
        }
    }

    // Leaders level on points are ordered by the run-off wherever their
    // score rows hold its place: here two riders who rode only two regular
    // heats, so the run-off is their third heat, and the one who starts
    // second wins it.
    void runoffDecidesWhereverItsPlaceIsStored()
    {
        RaceFolder folder(1);
        folder.writeLines(files::Roster(), {u"Eva"_qs, u"Jan"_qs, u"Petr"_qs});
        folder.writeLines(files::Table(), {u"Eva"_qs, u"20"_qs, u"2"_qs, u"1"_qs, u"1"_qs, u"0"_qs, u"0"_qs,
                                           u"Jan"_qs, u"20"_qs, u"2"_qs, u"1"_qs, u"1"_qs, u"0"_qs, u"0"_qs,
                                           u"Petr"_qs, u"14"_qs, u"4"_qs, u"2"_qs, u"2"_qs, u"2"_qs, u"2"_qs});
        for (int heat : kHeats1To6)
            folder.writeLines(files::Heat(heat), {u"Eva"_qs, u"80"_qs});
        folder.writeLines(files::Extra(), {u"1,2,"_qs});
        RaceDay day;
        QString error;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        day.refresh();
        QCOMPARE(day.rankOrder(), (QList<int>{1, 2, 3}));
        // Lane 2 (Jan) crosses the line first.
        QVERIFY2(RideHeat(day, 7, {2, 1}, &error), qPrintable(error));
        day.refresh();
        QVERIFY(day.isFinished());
        QCOMPARE(day.score(2).places, (std::array<int, 4>{1, 1, 1, 0}));
        QCOMPARE(day.runoffPlace(2), 1);
        QCOMPARE(day.runoffPlace(1), 2);
        QCOMPARE(day.rankOrder(), (QList<int>{2, 1, 3}));
        QCOMPARE(day.championName(), u"Jan"_qs);
        // So after a restart.
        RaceDay restarted;
        QVERIFY(folder.load(&restarted, &error));
        QCOMPARE(restarted.rankOrder(), (QList<int>{2, 1, 3}));
    }

    // The run-off line-up on a full disk: reported with the reason, nothing
    // stored, and the next decision draws it.
    void decideOnAFullDisk()
    {
        RaceFolder folder;
        WriteRace(folder, {20, 20}, kHeats1To6);
        RaceDay day;
        QVERIFY(folder.load(&day));
        day.refresh();
        FixedRandom random({0.9, 0.1});
        const FinalDecision failed = [&] {
            const testsupport::DiskFull full(files::Extra());
            return day.decide(random);
        }();
        QVERIFY(failed.runoff && !failed.ok && !failed.wroteLineup);
        QVERIFY2(failed.error.contains(files::Extra()) && failed.error.contains(u"na disku není místo"_qs),
                 qPrintable(failed.error));
        QVERIFY(!folder.exists(files::Extra()));
        QVERIFY(!day.isFinished());
        QVERIFY(day.decide(random).wroteLineup);
        QVERIFY(folder.exists(files::Extra()));
    }

    // A run-off line-up that cannot be stored is reported, the race stays
    // open, and the next decision draws it.
    void decideCannotStoreTheLineup()
    {
        RaceFolder folder;
        WriteRace(folder, {20, 20}, kHeats1To6);
        RaceDay day;
        QVERIFY(folder.load(&day));
        // A folder in its place once the race is loaded (one there before
        // would stop the loading).
        QVERIFY(QDir(folder.path()).mkdir(files::Extra()));
        day.refresh();
        FixedRandom random({0.9, 0.1});
        FinalDecision decision = day.decide(random);
        QVERIFY(decision.runoff);
        QVERIFY(!decision.ok);
        QVERIFY(!decision.wroteLineup);
        QVERIFY2(decision.error.contains(folder.file(files::Extra())), qPrintable(decision.error));
        QVERIFY(!day.isFinished());
        QVERIFY(day.decisionDue());

        QVERIFY(QDir(folder.path()).rmdir(files::Extra()));
        decision = day.decide(random);
        QVERIFY(decision.ok && decision.wroteLineup);
        QCOMPARE(folder.readBytes(files::Extra()), QByteArray("2,1,\r\n"));
    }

    // The drawn start list: table.dat and roster.dat in Windows-1250 with
    // CR LF, every score 0, and the race day holding the new riders.
    void confirmDraw()
    {
        RaceFolder folder;
        folder.copyFixture(QStringLiteral("heat-five"));   // a start list of 5 riders
        RaceDay day;
        QVERIFY(folder.load(&day));
        const QStringList names{QStringLiteral("Petr Novák"), QStringLiteral("Jiří Dvořák"),
                                QStringLiteral("<i>Ivan")};
        QString error;
        QVERIFY2(day.confirmDraw(names, &error), qPrintable(error));

        QCOMPARE(folder.readBytes(files::Roster()),
                 QByteArray("Petr Nov\xe1k\r\nJi\xf8\xed Dvo\xf8\xe1k\r\n<i>Ivan\r\n"));
        QCOMPARE(folder.readBytes(files::Table()),
                 QByteArray("Petr Nov\xe1k\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
                            "Ji\xf8\xed Dvo\xf8\xe1k\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
                            "<i>Ivan\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"));
        QVERIFY(day.hasStartList());
        QCOMPARE(day.riderCount(), 3);
        QCOMPARE(day.riderNames(), names);
        QCOMPARE(day.riderName(4), QString());   // nothing left of the five
        QCOMPARE(Scores(day), QList<ScoreRow>(3));
        QCOMPARE(day.rankOrder(), (QList<int>{1, 2, 3}));
        QCOMPARE(day.championName(), names.first());

        RaceDay reloaded;
        QVERIFY(folder.load(&reloaded));
        QCOMPARE(reloaded.riderNames(), names);
        QCOMPARE(Scores(reloaded), Scores(day));
    }

    // The draw killed at every step of its write: roster.dat, which tells that
    // a start list exists, is never there without the new table.dat; the
    // next start completes or forgets the two as one.
    void confirmDrawKilled()
    {
        const QStringList names{QStringLiteral("Petr Novák"), QStringLiteral("Eva Černá")};
        bool done = false;
        for (int step = 0; !done; ++step) {
            QVERIFY2(step < 50, "the draw never completes");
            RaceFolder folder;
            RaceDay day;
            QVERIFY(folder.load(&day));
            QString error;
            {
                KillAt kill(step);
                done = day.confirmDraw(names, &error);
            }
            const QString at = QStringLiteral("killed at step %1").arg(step);
            if (!done)
                QVERIFY2(day.riderNames().isEmpty(), qPrintable(at));
            if (folder.exists(files::Roster()))
                QVERIFY2(folder.readLines(files::Table()).size() == 14, qPrintable(at));

            QVERIFY2(CompleteInterruptedWrites(folder.data(), &error), qPrintable(error));
            QCOMPARE(folder.exists(files::Table()), folder.exists(files::Roster()));
            RaceDay restarted;
            QVERIFY2(folder.load(&restarted, &error), qPrintable(error));
            if (done)
                QVERIFY2(restarted.hasStartList(), qPrintable(at));
            if (restarted.hasStartList()) {
                QCOMPARE(restarted.riderNames(), names);
                QCOMPARE(Scores(restarted), QList<ScoreRow>(2));
            }
            // Nothing else is left behind.
            QStringList expected{QStringLiteral("gp_zeva.dat")};
            if (restarted.hasStartList())
                expected << files::Roster() << files::Table();
            expected.sort();
            QCOMPARE(Snapshot(folder).keys(), expected);
        }
    }

    // A start list that cannot be stored: neither file changes, nor the race
    // day, whether it had a start list or not.
    void confirmDrawFails_data()
    {
        QTest::addColumn<QString>("blocked");   // a folder takes this file's place
        QTest::addColumn<bool>("startList");
        QTest::newRow("table.dat, first draw") << files::Table() << false;
        QTest::newRow("roster.dat, first draw") << files::Roster() << false;
        QTest::newRow("table.dat, over a start list") << files::Table() << true;
        QTest::newRow("roster.dat, over a start list") << files::Roster() << true;
    }
    void confirmDrawFails()
    {
        QFETCH(QString, blocked);
        QFETCH(bool, startList);
        RaceFolder folder;
        if (startList)
            folder.copyFixture(QStringLiteral("heat-five"));
        RaceDay day;
        QVERIFY(folder.load(&day));
        const QStringList names = day.riderNames();
        const QList<ScoreRow> scores = Scores(day);
        const QList<int> order = day.rankOrder();
        QFile::remove(folder.file(blocked));
        QVERIFY(QDir(folder.path()).mkdir(blocked));
        const auto before = Snapshot(folder);

        QString error;
        QVERIFY(!day.confirmDraw({QStringLiteral("A"), QStringLiteral("B")}, &error));
        QVERIFY2(error.contains(folder.file(blocked)), qPrintable(error));
        QCOMPARE(Snapshot(folder), before);
        QCOMPARE(day.riderNames(), names);
        QCOMPARE(Scores(day), scores);
        QCOMPARE(day.rankOrder(), order);
    }

    // A heat's confirmation killed at every step: after the next start's
    // completion the heat's result and table.dat agree, both stored or
    // neither, and nothing of the program's own is left over.
    void confirmHeatKilled()
    {
        // The result file, the lap file and table.dat: every step of the
        // group and one past its end.
        for (int step = 0; step < 12; ++step) {
            const QString at = QStringLiteral("kill at step %1").arg(step);
            RaceFolder folder(1);
            folder.copyFixture(QStringLiteral("raceday-four"));
            RaceDay day;
            QString error;
            QVERIFY2(folder.load(&day, &error), qPrintable(error));
            const QByteArray tableBefore = folder.readBytes(files::Table());
            bool stored = false;
            {
                KillAt kill(step);
                stored = RideHeat(day, 1, {2, 1}, &error);
            }
            QVERIFY2(CompleteInterruptedWrites(folder.data(), &error), qPrintable(error));
            RaceDay restarted;
            QVERIFY2(folder.load(&restarted, &error), qPrintable(error));
            if (restarted.heatRidden(1)) {
                QCOMPARE(restarted.score(2).points, 10);
                QCOMPARE(restarted.score(1).points, 7);
                QCOMPARE(restarted.score(1).heatsRidden, 1);
            } else {
                QVERIFY2(!stored, qPrintable(at));
                QCOMPARE(folder.readBytes(files::Table()), tableBefore);
            }
            if (stored)
                QVERIFY2(restarted.heatRidden(1), qPrintable(at));
            QStringList expected{u"4.dat"_qs, u"gp_zeva.dat"_qs, files::Roster(), files::Table()};
            if (restarted.heatRidden(1))
                expected << files::Heat(1) << files::Laps(1);
            expected.sort();
            QCOMPARE(Snapshot(folder).keys(), expected);
        }
    }

    // A receiver that goes hears nothing more, also when it goes while the
    // same change is being told; the others hear every change, through a
    // load too, which is told apart and stores nothing.
    void receiversThatGoHearNothing()
    {
        RaceFolder folder(1);
        folder.copyFixture(QStringLiteral("raceday-four"));
        RaceDay day;
        QString error;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        QStringList heard;
        auto first = std::make_unique<QObject>();
        auto second = std::make_unique<QObject>();
        QObject third;
        QObject::connect(&day, &RaceDay::changed, first.get(), [&](RaceChange, int heat) {
            heard << QStringLiteral("first %1").arg(heat);
            second.reset();
        });
        QObject::connect(&day, &RaceDay::changed, second.get(),
                         [&](RaceChange, int heat) { heard << QStringLiteral("second %1").arg(heat); });
        QObject::connect(&day, &RaceDay::changed, &third,
                         [&](RaceChange, int heat) { heard << QStringLiteral("third %1").arg(heat); });
        QObject::connect(&day, &RaceDay::loaded, &third, [&] { heard << QStringLiteral("third loaded"); });
        QVERIFY2(RideHeat(day, 1, {2, 1}, &error), qPrintable(error));
        QCOMPARE(heard, (QStringList{QStringLiteral("first 1"), QStringLiteral("third 1")}));

        heard.clear();
        first.reset();
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        QVERIFY2(RideHeat(day, 2, {2, 1}, &error), qPrintable(error));
        QCOMPARE(heard, (QStringList{QStringLiteral("third loaded"), QStringLiteral("third 2")}));
    }

    // A whole race of four riders on one lap: six heats, the run-off between
    // the two level on points, then the standings by the run-off. What is in
    // memory is what a fresh start finds in the folder, and those connected
    // hear of every change once the race day is in step with the files.
    void wholeRace()
    {
        RaceFolder folder(1);
        folder.copyFixture(QStringLiteral("raceday-four"));
        RaceDay day;
        QString error;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        QList<std::pair<RaceChange, int>> changes;
        bool finishedWhenTold = false;
        QObject::connect(&day, &RaceDay::changed, [&](RaceChange change, int heat) {
            changes.append({change, heat});
            finishedWhenTold = day.isFinished();
        });
        // Line-ups: 1,2 / 3,4 / 1,3 / 2,4 / 1,4 / 2,3; winners 2, 4, 1, 2, 1, 3.
        const QList<QList<int>> lanes{{2, 1}, {2, 1}, {1, 2}, {1, 2}, {1, 2}, {2, 1}};
        for (int heat = 1; heat <= 6; ++heat) {
            QVERIFY(!day.decisionDue());
            QVERIFY2(RideHeat(day, heat, lanes.at(heat - 1), &error), qPrintable(error));
            QVERIFY(folder.exists(files::Heat(heat)));
            const HeatStatus status = day.refresh();
            QCOMPARE(status.someRegularOpen, heat < 6);
            if (heat == 1)
                QCOMPARE(day.rankOrder(), (QList<int>{2, 1, 3, 4}));
        }
        QCOMPARE(day.score(1), (ScoreRow{27, 3, {2, 1, 1, 0}}));
        QCOMPARE(day.score(2), (ScoreRow{27, 3, {1, 1, 2, 0}}));
        QCOMPARE(day.score(3), (ScoreRow{24, 3, {2, 2, 1, 0}}));
        QCOMPARE(day.score(4), (ScoreRow{24, 3, {1, 2, 2, 0}}));
        QCOMPARE(day.rankOrder(), (QList<int>{1, 2, 3, 4}));
        QVERIFY(day.decisionDue());

        // Leader 1 to slot 2 (0.7), leader 2 to slot 1 (0.2).
        FixedRandom random({0.7, 0.2});
        const FinalDecision decision = day.decide(random);
        QVERIFY(decision.runoff && decision.wroteLineup);
        QCOMPARE(folder.readBytes(files::Extra()), QByteArray("2,1,\r\n"));
        HeatSetup runoff;
        QVERIFY2(day.heatSetup(7, &runoff, &error), qPrintable(error));
        QCOMPARE(runoff.riders, (QList<Int16>{2, 1}));
        QCOMPARE(runoff.names, (QStringList{QStringLiteral("Eva Černá"), QStringLiteral("Jan Novák")}));

        // Rider 2 wins the run-off: no points, the fourth place column.
        QVERIFY2(RideHeat(day, 7, {1, 2}, &error), qPrintable(error));
        QVERIFY(day.isFinished());   // the ridden run-off decides
        QVERIFY(finishedWhenTold);
        QVERIFY(day.refresh().heat7Ridden);
        QVERIFY(day.isFinished());
        QList<std::pair<RaceChange, int>> expectedChanges;
        for (int heat = 1; heat <= 6; ++heat)
            expectedChanges.append({RaceChange::HeatStored, heat});
        expectedChanges.append({RaceChange::Decided, 0});
        expectedChanges.append({RaceChange::HeatStored, 7});
        QCOMPARE(changes, expectedChanges);
        QVERIFY(!day.decisionDue());
        QCOMPARE(day.score(1), (ScoreRow{27, 4, {2, 1, 1, 2}}));
        QCOMPARE(day.score(2), (ScoreRow{27, 4, {1, 1, 2, 1}}));
        QCOMPARE(day.rankOrder(), (QList<int>{2, 1, 3, 4}));
        QCOMPARE(day.championName(), QStringLiteral("Eva Černá"));
        QCOMPARE(folder.readLines(files::Heat(7)),
                 (QStringList{QStringLiteral("Eva Černá"), QStringLiteral("40"), QStringLiteral("Jan Novák"),
                              QStringLiteral("41")}));

        QCOMPARE(folder.readLines(files::Table()), TableLines(day.riderNames(), Scores(day)));
        RaceDay restarted;
        QVERIFY(folder.load(&restarted));
        restarted.refresh();
        QCOMPARE(Scores(restarted), Scores(day));
        QCOMPARE(restarted.rankOrder(), day.rankOrder());
        QVERIFY(restarted.isFinished());
    }

    // A heat the scoring refuses (a rider's fifth heat, the set-up not
    // checked) stores nothing.
    void confirmHeatRefusedByScoring()
    {
        RaceFolder folder(1);
        folder.copyFixture(QStringLiteral("heat-bad"));   // rider 4 has ridden four heats
        RaceDay day;
        QVERIFY(folder.load(&day));
        HeatSetup setup;
        setup.heat = 1;
        setup.lapCount = 1;
        setup.riders = {1, 4};
        setup.names = {day.riderName(1), day.riderName(4)};
        const HeatRun run = Ridden(setup, {1, 2});
        QVERIFY(run.isComplete());
        const QList<ScoreRow> scores = Scores(day);
        const auto before = Snapshot(folder);
        QString error;
        QVERIFY(!day.confirmHeat(run, &error));
        QVERIFY2(error.contains(QStringLiteral("Tomáš Hůla")), qPrintable(error));
        QCOMPARE(Snapshot(folder), before);
        QCOMPARE(Scores(day), scores);
    }

    // Closing the race stores heat 7 as called off ("Jízda zrušena" and
    // "00,00") and makes the standings final; a fresh start finds it so.
    void closeRace_data()
    {
        QTest::addColumn<QByteArray>("heat7Before");   // empty: none
        QTest::addColumn<bool>("blocked");             // a folder in its place
        QTest::newRow("closes") << QByteArray() << false;
        QTest::newRow("replaces a result") << QByteArray("X\r\n80\r\n") << false;
        QTest::newRow("cannot be stored") << QByteArray() << true;
    }
    void closeRace()
    {
        QFETCH(QByteArray, heat7Before);
        QFETCH(bool, blocked);
        RaceFolder folder;
        WriteRace(folder, {25, 25, 10}, kHeats1To6);
        if (!heat7Before.isEmpty())
            folder.writeBytes(files::Heat(7), heat7Before);
        RaceDay day;
        QVERIFY(folder.load(&day));
        if (blocked)
            QVERIFY(QDir(folder.path()).mkdir(files::Heat(7)));
        const auto before = Snapshot(folder);
        QString error;
        QCOMPARE(day.closeRace(&error), !blocked);
        QCOMPARE(day.isFinished(), !blocked);
        if (blocked) {
            QVERIFY2(error.contains(folder.file(files::Heat(7))), qPrintable(error));
            QCOMPARE(Snapshot(folder), before);
            return;
        }
        QCOMPARE(folder.readBytes(files::Heat(7)), QByteArray("J\xedzda zru\x9a" "ena\r\n00,00\r\n"));
        QVERIFY(!day.decisionDue());
        RaceDay restarted;
        QVERIFY(folder.load(&restarted));
        restarted.refresh();
        QVERIFY(restarted.isFinished());
    }

    // The reset backs up every state file present (name.bak, a run file's
    // to jizdaN.run.bak), replacing older backups, then removes them; other
    // files and backups of absent files stay as they were.
    void reset_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::newRow("nothing to clear") << QStringList{};
        QTest::newRow("start list") << QStringList{files::Table(), files::Roster()};
        QTest::newRow("after heat 2") << QStringList{files::Table(), files::Roster(), files::Heat(1), files::Heat(2)};
        QStringList all{files::Table(), files::Roster(), files::Extra()};
        for (int heat = 1; heat <= 7; ++heat)
            all << files::Heat(heat);
        all << files::Run(3) << files::Run(7);
        QTest::newRow("everything, run files beside results") << all;
        QTest::newRow("run file of an unfinished heat")
            << QStringList{files::Table(), files::Roster(), files::Heat(1), files::Run(2)};
    }
    void reset()
    {
        QFETCH(QStringList, present);
        RaceFolder folder;
        folder.copyFixture(QStringLiteral("raceday-four"));   // 4.dat stays
        for (const QString &name : {files::Table(), files::Roster()})
            QFile::remove(folder.file(name));
        RaceDay day;   // loaded first: the state files below are no race
        QVERIFY(folder.load(&day));
        for (const QString &name : present)
            folder.writeBytes(name, name.toLatin1() + "\r\n");
        folder.writeBytes(files::Drivers(), "Jan\r\n");
        folder.writeBytes(files::Backup(files::Table()), "older\r\n");
        folder.writeBytes(files::Backup(files::Heat(5)), "older\r\n");
        folder.writeBytes(files::Backup(files::Run(5)), "older\r\n");
        const auto before = Snapshot(folder);

        QString error;
        QVERIFY2(day.reset(&error), qPrintable(error));
        auto expected = before;
        for (const QString &name : present) {
            expected.remove(name);
            expected.insert(files::Backup(name), before.value(name));
        }
        QCOMPARE(Snapshot(folder), expected);

        RaceDay restarted;
        QVERIFY(folder.load(&restarted));
        QVERIFY(!restarted.hasStartList());
    }

    // One backup that cannot be made: nothing is deleted, and no backup,
    // older or new, is left changed.
    void failedBackupDeletesNothing_data()
    {
        QTest::addColumn<QString>("blocked");   // the backup a folder is in place of
        QTest::newRow("first, table.bak") << files::Backup(files::Table());
        QTest::newRow("a heat's") << files::Backup(files::Heat(7));
        QTest::newRow("a run file's") << files::Backup(files::Run(4));
    }
    void failedBackupDeletesNothing()
    {
        QFETCH(QString, blocked);
        RaceFolder folder;
        folder.copyFixture(QStringLiteral("raceday-four"));
        folder.writeBytes(files::Extra(), "2,1,\r\n");
        for (int heat = 1; heat <= 7; ++heat)
            folder.writeBytes(files::Heat(heat), "A\r\n80\r\n");
        folder.writeBytes(files::Run(4), "JIZDA 4\r\n");
        folder.writeBytes(files::Backup(files::Roster()), "older\r\n");
        QVERIFY(QDir(folder.path()).mkdir(blocked));
        RaceDay day;
        QVERIFY(folder.load(&day));
        const auto before = Snapshot(folder);

        QString error;
        QVERIFY(!day.reset(&error));
        QVERIFY2(error.contains(folder.file(blocked)), qPrintable(error));
        QCOMPARE(Snapshot(folder), before);
    }

    // What start-up finds of heat 2's run file.
    void unfinishedHeats_data()
    {
        QTest::addColumn<QString>("runFile");   // "": none, "valid", "damaged"
        QTest::addColumn<bool>("resultStored");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("putAside");
        QTest::newRow("none") << QString() << false << false << false << false;
        QTest::newRow("stale beside its result") << QStringLiteral("valid") << true << false << false << true;
        QTest::newRow("damaged beside its result") << QStringLiteral("damaged") << true << false << false << true;
        QTest::newRow("damaged") << QStringLiteral("damaged") << false << true << true << false;
        QTest::newRow("unfinished") << QStringLiteral("valid") << false << true << false << false;
    }
    void unfinishedHeats()
    {
        QFETCH(QString, runFile);
        QFETCH(bool, resultStored);
        QFETCH(bool, reported);
        QFETCH(bool, damaged);
        QFETCH(bool, putAside);
        RaceFolder folder(5);
        folder.copyFixture(QStringLiteral("heat-five"));
        RaceDay day;
        QVERIFY(folder.load(&day));
        HeatSetup setup;
        QString error;
        QVERIFY(day.heatSetup(2, &setup, &error));
        HeatRun run(setup);
        run.start(36000.5);
        run.apply(HeatAction::Lap(3, 61250));
        run.retire(1, 75000);
        if (runFile == QStringLiteral("valid"))
            QVERIFY2(WriteRunFile(day.folder(), run, &error), qPrintable(error));
        else if (runFile == QStringLiteral("damaged"))
            folder.writeLines(files::Run(2), {QStringLiteral("JIZDA 2"), QStringLiteral("KOL pět")});
        if (resultStored)
            folder.writeLines(files::Heat(2), {QStringLiteral("A"), QStringLiteral("80")});
        const QByteArray runBytes = folder.readBytes(files::Run(2));
        const auto before = Snapshot(folder);

        const QList<UnfinishedHeat> found = day.unfinishedHeats();
        QCOMPARE(found.size(), qsizetype(reported ? 1 : 0));
        if (reported) {
            QCOMPARE(found.first().heat, 2);
            QCOMPARE(found.first().damaged, damaged);
            if (damaged) {
                QVERIFY2(found.first().error.contains(folder.file(files::Run(2))),
                         qPrintable(found.first().error));
            } else {
                const RunRecord expected{2, 5, setup.riders, run.actions()};
                QVERIFY(found.first().record == expected);
            }
        }
        auto expected = before;
        if (putAside) {
            expected.remove(files::Run(2));
            expected.insert(files::Backup(files::Run(2)), runBytes);
        }
        QCOMPARE(Snapshot(folder), expected);
    }

    // Several heats at once come in heat order.
    void unfinishedHeatsInHeatOrder()
    {
        RaceFolder folder;
        folder.copyFixture(QStringLiteral("heat-five"));
        folder.writeLines(files::Run(6), {QStringLiteral("nesmysl")});
        folder.writeLines(files::Run(1), {QStringLiteral("JIZDA 1"), QStringLiteral("KOL 5"),
                                          QStringLiteral("NASAZENI 1,2,3,4,5,"),
                                          QStringLiteral("START 36000,000")});
        folder.writeLines(files::Run(4), {QStringLiteral("nesmysl")});
        folder.writeLines(files::Heat(4), {QStringLiteral("A"), QStringLiteral("80")});
        RaceDay day;
        QVERIFY(folder.load(&day));
        const QList<UnfinishedHeat> found = day.unfinishedHeats();
        QCOMPARE(found.size(), qsizetype(2));
        QCOMPARE(found.at(0).heat, 1);
        QVERIFY(!found.at(0).damaged);
        QCOMPARE(found.at(0).record.riders, (QList<Int16>{1, 2, 3, 4, 5}));
        QCOMPARE(found.at(1).heat, 6);
        QVERIFY(found.at(1).damaged);
        QVERIFY(!folder.exists(files::Run(4)));
        // Asked again, the same (nothing more put aside).
        QCOMPARE(day.unfinishedHeats().size(), qsizetype(2));
    }

    // A run file the operator declines: moved to its backup, replacing an
    // older one; start-up then finds nothing.
    void setAsideRunFile()
    {
        RaceFolder folder;
        folder.copyFixture(QStringLiteral("heat-five"));
        const QByteArray bytes("JIZDA 3\r\nKOL 5\r\nNASAZENI 2,4,1,\r\nSTART 36000,000\r\n");
        folder.writeBytes(files::Run(3), bytes);
        folder.writeBytes(files::Backup(files::Run(3)), "older\r\n");
        RaceDay day;
        QVERIFY(folder.load(&day));
        QCOMPARE(day.unfinishedHeats().size(), qsizetype(1));
        QString error;
        QVERIFY2(day.setAsideRunFile(3, &error), qPrintable(error));
        QVERIFY(!folder.exists(files::Run(3)));
        QCOMPARE(folder.readBytes(files::Backup(files::Run(3))), bytes);
        QVERIFY(!folder.exists(files::Backup(files::Heat(3))));
        QVERIFY(day.unfinishedHeats().isEmpty());

        // Nothing to put aside: reported, the backup kept.
        QVERIFY(!day.setAsideRunFile(3, &error));
        QVERIFY2(error.contains(folder.file(files::Run(3))), qPrintable(error));
        QCOMPARE(folder.readBytes(files::Backup(files::Run(3))), bytes);
    }
};

QTEST_GUILESS_MAIN(TestRaceDay)
#include "tst_raceday.moc"
