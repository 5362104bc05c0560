// The heat as plain logic: counting, running order, finishes, retirements
// and what the screen shows of them, and the result of a heat.

#include "HeatTestSupport.h"
#include "race/TimeFormat.h"
#include "race/results/HeatResultFile.h"

#include <QTest>

using namespace race;
using namespace heattest;

namespace {

// Builds a QStringList from UTF-8 literals, so data rows can give Czech text and scripts such as
// "L3" or "R2" as plain literals. An empty brace list gives an empty list, as in the row where
// nobody has crossed the line.
QStringList S(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}

} // namespace

class TestHeatRun : public QObject
{
    Q_OBJECT
private slots:
    // Before START, heat 3 of 5 laps is loaded with three riders. Three lane buttons show and none
    // is enabled, the running order lists three empty rows, and only the banner's slide timer
    // runs.
    void loadShowsTheGrid()
    {
        HeatHistory run = Heat(Setup(5, kABC, 3));
        const HeatView v = run.view();
        QCOMPARE(v.windowTitle, QStringLiteral("Jízda 3."));
        // The banner begins as 48 spaces ahead of its resting text. The space after "kol" belongs
        // to the lap word for five laps or more, as lapWord in the view tests shows.
        QCOMPARE(v.banner, QString(48, u' ') + QStringLiteral("Jízda 3.    5 kol "));
        QVERIFY(v.slideRunning && !v.blinkRunning && !v.clockRunning);
        QCOMPARE(run.state().laneCount, Int16(3));
        QCOMPARE(run.state().ridersCounted, Int16(3));
        QVERIFY(run.display().bannerShown);
        QVERIFY(!run.state().started);
        QCOMPARE(RowTexts(run), QStringList({QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3.")}));
        // Every one of the kMaxLanes lanes is checked, so lanes past the third must stay hidden as
        // well as disabled.
        for (int i = 0; i < kMaxLanes; ++i) {
            const LaneView &lane = v.lanes[size_t(i)];
            QCOMPARE(lane.buttonVisible, i < 3);
            QVERIFY(!lane.buttonEnabled);
            QVERIFY(!lane.pictureVisible && !lane.lapsDoneVisible && !lane.lapsLeftVisible
                    && !lane.dnfVisible);
        }
        QCOMPARE(v.lanes[1].caption, QStringLiteral("B"));
        QCOMPARE(v.lanes[1].lapsLeft, QStringLiteral("Zbývá: 5"));
        QCOMPARE(v.lanes[1].lapsDone, QStringLiteral("Odjeto: 0"));
        QCOMPARE(v.heading, QStringLiteral("Průběžné pořadí"));
        QCOMPARE(v.lapText, QStringLiteral("Kolo"));
        QVERIFY(v.startVisible && v.exitVisible && v.photoVisible && !v.cancelVisible
                && !v.confirmVisible);
        QCOMPARE(run.state().lane(3).rider, Int16(3));
    }

    // START becomes the first recorded action and carries the time of day in seconds. It puts the
    // leader on lap 1, enables and shows the three used lanes with the kart face, and swaps the
    // start, exit and photo buttons for cancel.
    void startOpensTheLanes()
    {
        HeatHistory run = Heat(Setup(5, kABC));
        QVERIFY(run.start(45296.25));
        const HeatView v = run.view();
        QCOMPARE(run.actions().first().timeOfDay, 45296.25);
        QCOMPARE(run.state().leaderLap, Int16(1));
        QVERIFY(run.state().started);
        QCOMPARE(v.lapText, QStringLiteral("Kolo 1"));
        QCOMPARE(v.bigClock, QStringLiteral("00:00:00"));
        QVERIFY(v.clockRunning && v.cancelVisible && !v.startVisible && !v.exitVisible
                && !v.photoVisible);
        for (int i = 0; i < kMaxLanes; ++i) {
            const LaneView &lane = v.lanes[size_t(i)];
            const bool used = i < 3;
            QCOMPARE(lane.buttonEnabled, used);
            QCOMPARE(lane.pictureVisible, used);
            QCOMPARE(lane.dnfVisible, used);
            QCOMPARE(lane.lapsDoneVisible, used);
            QCOMPARE(lane.lapsLeftVisible, used);
            QCOMPARE(lane.face, LaneFace::Kart);
        }
        QCOMPARE(run.actions(), QList<HeatAction>({HeatAction::Start(45296.25)}));
        // A second START is refused and records nothing, so the heat keeps exactly one START.
        QVERIFY(!run.start(45300.0));
        QCOMPARE(run.actions().size(), 1);
    }

    // Laps 3, riders A, B, C: A, B, A complete laps, then C completes lap 1
    // after the leader has completed lap 2, so he is not listed.
    void runningOrderExample()
    {
        HeatHistory run = Heat(Setup(3, kABC));
        run.start(0);
        // After A's first lap the leader is on lap 2 and the heading names the completed lap 1.
        // The rows list only riders through that lap, in crossing order.
        QVERIFY(Press(run, 1, 30000));
        QCOMPARE(run.view().lapText, QStringLiteral("Kolo 2"));
        QCOMPARE(run.view().heading, QStringLiteral("Průběžné pořadí po 1. kole"));
        QCOMPARE(RowTexts(run), QStringList({QStringLiteral("1. A"), QStringLiteral("2."), QStringLiteral("3.")}));
        QCOMPARE(run.view().lanes[0].lapsDone, QStringLiteral("Odjeto: 1"));
        QCOMPARE(run.view().lanes[0].lapsLeft, QStringLiteral("Zbývá: 2"));

        QVERIFY(Press(run, 2, 31000));
        QCOMPARE(RowTexts(run), QStringList({QStringLiteral("1. A"), QStringLiteral("2. B"), QStringLiteral("3.")}));

        // A's second lap starts the rows over. Only A has completed lap 2, so B's row from lap 1
        // is dropped and rows 2 and 3 are empty again.
        QVERIFY(Press(run, 1, 60000));
        QCOMPARE(run.view().lapText, QStringLiteral("Kolo 3"));
        QCOMPARE(run.view().heading, QStringLiteral("Průběžné pořadí po 2. kole"));
        QCOMPARE(RowTexts(run), QStringList({QStringLiteral("1. A"), QStringLiteral("2."), QStringLiteral("3.")}));

        QVERIFY(Press(run, 3, 61000));
        QCOMPARE(RowTexts(run), QStringList({QStringLiteral("1. A"), QStringLiteral("2."), QStringLiteral("3.")}));
        // throughLap still counts all three riders through lap 1, although the rows now show lap 2
        // only.
        QCOMPARE(run.state().throughLap(1), Int16(3));
        QCOMPARE(run.state().leaderLap, Int16(3));
        QCOMPARE(run.view().lanes[2].caption, QStringLiteral("C"));
    }

    // A one-lap heat with one rider. The press held down shows "- name -"; the counted lap
    // finishes the rider and completes the heat. The caption becomes "# name #", and the clocks
    // stop with confirm shown.
    void singleLapSingleRider()
    {
        HeatHistory run = Heat(Setup(1, {QStringLiteral("Eva Černá")}));
        run.start(0);
        run.laneDown(1);
        QCOMPARE(run.view().lanes[0].caption, QStringLiteral("- Eva Černá -"));
        QVERIFY(run.lapPress(1, 41230));
        run.laneUp(1);
        const HeatView v = run.view();
        QCOMPARE(v.lanes[0].caption, QStringLiteral("# Eva Černá #"));
        QCOMPARE(v.heading, QStringLiteral("Konečné pořadí"));
        QCOMPARE(v.lapText, QStringLiteral("FINISH"));
        QCOMPARE(v.lanes[0].lapsLeft, QStringLiteral("Zbývá: 0"));
        QCOMPARE(v.lanes[0].face, LaneFace::Finish);
        QVERIFY(!v.lanes[0].buttonEnabled && !v.lanes[0].dnfEnabled);
        QVERIFY(run.isComplete());
        QVERIFY(!v.clockRunning && !v.lapVisible && !v.smallClockVisible && v.confirmVisible
                && v.cancelVisible);
        // 41230 ms reads as 0 minutes, 41 seconds and 23 hundredths. The last millisecond digit is
        // dropped, while the result value keeps 41.23 seconds.
        QCOMPARE(v.bigClock, QStringLiteral("00:41:23"));
        QCOMPARE(RowTexts(run), QStringList({QStringLiteral("1. Eva Černá")}));
        QCOMPARE(run.state().place(1).value, 41.23);
        QVERIFY(run.state().leaderFinished);
        // Once the leader finishes, leaderLap stands one past the lap count: here 2 for a one-lap
        // heat.
        QCOMPARE(run.state().leaderLap, Int16(2));
    }

    // Each lane's second press is its finish, so the result slots follow the order of the second
    // presses. In "leader laps first", lane 3 finishes at the second press, lane 2 at the sixth,
    // lane 4 at the seventh and lane 1 at the eighth, giving 3, 2, 4, 1.
    void finishingOrderFollowsPresses_data()
    {
        QTest::addColumn<QList<int>>("presses");   // lanes in press order
        QTest::addColumn<QList<int>>("riders");    // expected result slots
        // Two laps, four riders.
        QTest::newRow("lane order") << QList<int>{1, 2, 3, 4, 1, 2, 3, 4} << QList<int>{1, 2, 3, 4};
        QTest::newRow("reversed finish") << QList<int>{1, 2, 3, 4, 4, 3, 2, 1} << QList<int>{4, 3, 2, 1};
        QTest::newRow("leader laps first") << QList<int>{3, 3, 1, 4, 2, 2, 4, 1} << QList<int>{3, 2, 4, 1};
    }

    void finishingOrderFollowsPresses()
    {
        QFETCH(QList<int>, presses);
        QFETCH(QList<int>, riders);
        HeatHistory run = Heat(Setup(2, Names(4)));
        run.start(0);
        // Presses come 1234 ms apart, starting at 21234 ms. In "lane order" the finishes are
        // presses five to eight, so slot 1 holds 26170 / 1000 = 26.17 s.
        qint64 ms = 20000;
        QList<qint64> finishTimes;
        for (int lane : presses) {
            ms += 1234;
            const int finishedBefore = run.state().finished;
            QVERIFY(Press(run, lane, ms));
            // Only a press that raises the finished count is a finish. finishTimes therefore holds
            // the finish times in finishing order and matches the result slots one by one.
            if (run.state().finished > finishedBefore)
                finishTimes << ms;
        }
        QVERIFY(run.isComplete());
        const QList<ResultSlot> results = run.run().results();
        QCOMPARE(results.size(), 4);
        for (int slot = 0; slot < 4; ++slot) {
            QCOMPARE(int(results[slot].rider), riders[slot]);
            QCOMPARE(results[slot].name, QStringLiteral("Jezdec %1").arg(riders[slot]));
            QVERIFY(results[slot].finisher);
            QCOMPARE(results[slot].value, double(finishTimes[slot]) / 1000.0);
        }
        // The final order stays on the running-order rows.
        QStringList rows;
        // rows.size() + 1 numbers each row as it is added, so rider 3 finishing first gives "1.
        // Jezdec 3".
        for (int r : riders)
            rows << QStringLiteral("%1. Jezdec %2").arg(rows.size() + 1).arg(r);
        QCOMPARE(RowTexts(run), rows);
    }

    // The one running order the heat screen's rows and the board both show.
    void runningOrder_data()
    {
        // Scripts give a letter and a lane, and expected orders list lanes. In "on equal laps",
        // lanes 4, 2 and 1 complete their second lap at the fourth, fifth and sixth presses, so
        // they stand in that order ahead of lane 3, which has no lap. In "finishers first", lanes
        // 3, 1 and 4 finish in that order ahead of lane 2, which is on one lap.
        QTest::addColumn<int>("laps");
        QTest::addColumn<QStringList>("script");   // "Lk" lap press, "Rk" retirement
        QTest::addColumn<QList<int>>("order");     // lanes
        QTest::newRow("nobody through the line yet") << 3 << S({}) << QList<int>{1, 2, 3, 4};
        QTest::newRow("more laps ahead") << 3 << S({"L3", "L1", "L3"}) << QList<int>{3, 1, 2, 4};
        QTest::newRow("on equal laps, first through the line ahead")
            << 3 << S({"L2", "L4", "L1", "L4", "L2", "L1"}) << QList<int>{4, 2, 1, 3};
        QTest::newRow("finishers first, in finishing order")
            << 2 << S({"L1", "L2", "L3", "L4", "L3", "L1", "L4"}) << QList<int>{3, 1, 4, 2};
        // Lane 2 crossed first, so after retiring it still heads the order, ahead of lanes 1 and
        // 3.
        QTest::newRow("a retired rider keeps his place")
            << 3 << S({"L2", "L1", "R2", "L3"}) << QList<int>{2, 1, 3, 4};
    }

    void runningOrder()
    {
        QFETCH(int, laps);
        QFETCH(QStringList, script);
        QFETCH(QList<int>, order);
        HeatHistory run = Heat(Setup(laps, Names(4)));
        run.start(0);
        for (const QString &step : script) {
            // The digits after the letter give the lane, so "R2" retires lane 2.
            const int lane = step.mid(1).toInt();
            // Presses may come within one millisecond: the order is the presses' own.
            QVERIFY(step.startsWith(u'L') ? Press(run, lane, 5000) : run.retire(lane, 5000));
        }
        QCOMPARE(RunningOrder(run.state()), order);
    }

    // The clock text is minutes, seconds and hundredths: 83250 ms gives "01:23:25". 59999 ms drops
    // its thousandths to read "00:59:99" rather than rounding up. 6000000 ms, which is 100
    // minutes, widens the minutes past two digits.
    void clockFormat_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("00:00:00");
        QTest::newRow("5.25 s") << qint64(5250) << QStringLiteral("00:05:25");
        QTest::newRow("83.25 s") << qint64(83250) << QStringLiteral("01:23:25");
        QTest::newRow("600.5 s") << qint64(600500) << QStringLiteral("10:00:50");
        QTest::newRow("thousandths dropped") << qint64(59999) << QStringLiteral("00:59:99");
        QTest::newRow("minutes unbounded") << qint64(6000000) << QStringLiteral("100:00:00");
    }

    void clockFormat()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(FormatRaceClock(ms), text);
    }

    // In slotRiders, 0 marks a slot that is not checked. Values are checked for retirees only, and
    // in every row a retiree's value is one more than his completed laps: lane 3 retiring after
    // two laps gets 3. Retirees fill the slots from the last one upward, and each lowers
    // ridersCounted by one.
    void retirements_data()
    {
        QTest::addColumn<int>("riders");
        QTest::addColumn<QStringList>("script");    // "Lk" lap press, "Rk" retirement
        QTest::addColumn<QStringList>("rows");      // visible running-order rows
        QTest::addColumn<QList<int>>("slotRiders");
        QTest::addColumn<QList<double>>("slotValues");  // retirees only, from slot 1
        QTest::addColumn<int>("ridersCounted");
        QTest::addColumn<bool>("complete");

        QTest::newRow("one after two laps")
            << 5 << S({"L1", "L2", "L3", "L4", "L5", "L3", "R3"})
            << S({"1. Jezdec 3", "2.", "3.", "4.", "5. DNF - Jezdec 3"})
            << QList<int>{0, 0, 0, 0, 3} << QList<double>{0, 0, 0, 0, 3} << 4 << false;
        // After lane 3 retires, lane 1 completes its second and third laps. Rows 1 to 4 then show
        // only Jezdec 1, while the DNF row at the bottom stays.
        QTest::newRow("next leader reset keeps the DNF row")
            << 5 << S({"L1", "L2", "L3", "L4", "L5", "L3", "R3", "L1", "L1"})
            << S({"1. Jezdec 1", "2.", "3.", "4.", "5. DNF - Jezdec 3"})
            << QList<int>{0, 0, 0, 0, 3} << QList<double>{0, 0, 0, 0, 3} << 4 << false;
        // Lane 2 retires first and takes slot 5; lane 5 retires next and takes slot 4. Both retire
        // without a lap, so both values are 1.
        QTest::newRow("second retirement above the first")
            << 5 << S({"L1", "R2", "R5"})
            << S({"1. Jezdec 1", "2.", "3.", "4. DNF - Jezdec 5", "5. DNF - Jezdec 2"})
            << QList<int>{0, 0, 0, 5, 2} << QList<double>{0, 0, 0, 1, 1} << 3 << false;
        // Two finishers and one retiree account for all three riders, so the retirement itself
        // completes the heat and fills slot 3.
        QTest::newRow("last retirement completes the heat")
            << 3 << S({"L1", "L2", "L1", "L2", "L1", "L2", "R3"})
            << S({"1. Jezdec 1", "2. Jezdec 2", "3. DNF - Jezdec 3"})
            << QList<int>{1, 2, 3} << QList<double>{0, 0, 1} << 2 << true;
        QTest::newRow("a rider who retires keeps the row he crossed the line on")
            << 5 << S({"L1", "L2", "R1"})
            << S({"1. Jezdec 1", "2. Jezdec 2", "3.", "4.", "5. DNF - Jezdec 1"})
            << QList<int>{0, 0, 0, 0, 1} << QList<double>{0, 0, 0, 0, 2} << 4 << false;
        // Lane 3's crossing would take row 3, which holds lane 1's DNF. The DNF stays and lane 3
        // is not listed.
        QTest::newRow("a crossing on a retirement's row leaves the DNF")
            << 3 << S({"L1", "R1", "L2", "L3"})
            << S({"1. Jezdec 1", "2. Jezdec 2", "3. DNF - Jezdec 1"})
            << QList<int>{0, 0, 1} << QList<double>{0, 0, 2} << 2 << false;
        // With every rider retired, ridersCounted is 0 and the heat is complete. Read from the
        // top, the slots are the reverse of the retirement order: 3, 2, 1.
        QTest::newRow("all retire")
            << 3 << S({"L2", "R1", "R2", "R3"})
            << S({"1. DNF - Jezdec 3", "2. DNF - Jezdec 2", "3. DNF - Jezdec 1"})
            << QList<int>{3, 2, 1} << QList<double>{1, 2, 1} << 0 << true;
    }

    // Each row plays a three-lap heat with actions 500 ms apart from 10500 ms. It then checks the
    // rows, the counts, the result slots, and every retired lane's face and controls.
    void retirements()
    {
        QFETCH(int, riders);
        QFETCH(QStringList, script);
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, slotRiders);
        QFETCH(QList<double>, slotValues);
        QFETCH(int, ridersCounted);
        QFETCH(bool, complete);
        HeatHistory run = Heat(Setup(3, Names(riders)));
        run.start(0);
        qint64 ms = 10000;
        for (const QString &step : script) {
            ms += 500;
            const int lane = step.mid(1).toInt();
            QVERIFY(step.startsWith(u'L') ? Press(run, lane, ms) : run.retire(lane, ms));
        }
        QCOMPARE(RowTexts(run), rows);
        QCOMPARE(int(run.state().ridersCounted), ridersCounted);
        QCOMPARE(run.isComplete(), complete);
        QCOMPARE(run.view().confirmVisible, complete);
        QCOMPARE(run.view().clockRunning, !complete);
        for (int slot = 1; slot <= riders; ++slot) {
            if (slotRiders[slot - 1] == 0)
                continue;
            QCOMPARE(int(run.state().place(slot).rider), slotRiders[slot - 1]);
            // Slots past ridersCounted hold the retirees, and only their values are compared.
            if (slot > run.state().ridersCounted)
                QCOMPARE(run.state().place(slot).value, slotValues[slot - 1]);
        }
        for (int lane = 1; lane <= riders; ++lane) {
            if (!run.run().isRetired(lane))
                continue;
            const LaneView v = run.view().lanes[size_t(lane - 1)];   // view() is made anew each call
            QCOMPARE(v.face, LaneFace::Dnf);
            // A retired lane keeps its counters and its DNF box visible, with every control
            // disabled.
            QVERIFY(!v.buttonEnabled && !v.dnfEnabled && !v.lapsDoneEnabled && !v.lapsLeftEnabled);
            QVERIFY(v.lapsDoneVisible && v.lapsLeftVisible && v.dnfVisible);
        }
    }

    // In this two-lap heat, lane 2 finishes at 83500 ms and lane 1 at 90000 ms; with the two
    // retirements this completes the heat. The lines alternate name and value, and values use a
    // decimal comma without trailing zeros ("83,5", "90"). Lane 3 retired after lane 4, so it is
    // listed above it. Both retired without a completed lap, so both values are 1.
    void resultLinesOfAHeat()
    {
        HeatHistory run = Heat(Setup(2, {QStringLiteral("Jan Novák"), QStringLiteral("Petr Dvořák"),
                                         QStringLiteral("Eva Černá"), QStringLiteral("Tomáš Hůla")}));
        run.start(0);
        Press(run, 2, 41500);
        Press(run, 1, 42125);
        QVERIFY(run.retire(4, 50000));
        Press(run, 2, 83500);
        QVERIFY(run.retire(3, 84000));
        Press(run, 1, 90000);
        QVERIFY(run.isComplete());
        QCOMPARE(HeatResultLines(run.run().results()),
                 QStringList({QStringLiteral("Petr Dvořák"), QStringLiteral("83,5"),
                              QStringLiteral("Jan Novák"), QStringLiteral("90"),
                              QStringLiteral("Eva Černá"), QStringLiteral("1"),
                              QStringLiteral("Tomáš Hůla"), QStringLiteral("1")}));
    }
};

QTEST_GUILESS_MAIN(TestHeatRun)
#include "tst_heatrun.moc"
