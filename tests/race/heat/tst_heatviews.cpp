// What the heat screen shows beyond the counting: the banner sliding in and
// blinking, the race clocks, the lane buttons' decoration, actions that show
// nothing, and the same screen from a heat rebuilt from its actions.

#include "HeatTestSupport.h"

#include <QRandomGenerator>
#include <QTest>

using namespace race;
using namespace heattest;

class TestHeatViews : public QObject
{
    Q_OBJECT
private slots:
    // The lap word follows Czech counting: "kolo" for one lap, "kola" for two to four, and "kol"
    // with a trailing space from five up, ten included.
    void lapWord_data()
    {
        QTest::addColumn<int>("laps");
        QTest::addColumn<QString>("rest");
        QTest::newRow("1 lap") << 1 << QStringLiteral("Jízda 2.    1 kolo");
        QTest::newRow("2 laps") << 2 << QStringLiteral("Jízda 2.    2 kola");
        QTest::newRow("4 laps") << 4 << QStringLiteral("Jízda 2.    4 kola");
        QTest::newRow("5 laps") << 5 << QStringLiteral("Jízda 2.    5 kol ");
        QTest::newRow("10 laps") << 10 << QStringLiteral("Jízda 2.    10 kol ");
    }

    // Fifteen slide ticks keep the slide running. The sixteenth leaves the banner at its resting
    // text with no leading spaces, stops the slide and starts the blink.
    void lapWord()
    {
        QFETCH(int, laps);
        QFETCH(QString, rest);
        HeatHistory run = Heat(Setup(laps, kABC, 2));
        for (int tick = 1; tick <= 15; ++tick) {
            run.slideTick();
            QVERIFY2(run.view().slideRunning, qPrintable(QString::number(tick)));
        }
        run.slideTick();
        QCOMPARE(run.view().banner, rest);
        QVERIFY(!run.view().slideRunning);
        QVERIFY(run.view().blinkRunning);
    }

    // Each blink tick toggles the banner, starting with it hidden, and the display's bannerShown
    // follows. START shows the banner whatever the blink phase and stops both timers.
    void bannerBlinksUntilStart()
    {
        HeatHistory run = Heat(Setup(5, kABC));
        for (int i = 0; i < 16; ++i)
            run.slideTick();
        run.blinkTick();
        QVERIFY(!run.view().bannerVisible);
        QVERIFY(!run.display().bannerShown);
        run.blinkTick();
        QVERIFY(run.view().bannerVisible);
        run.blinkTick();
        QVERIFY(!run.view().bannerVisible);
        QVERIFY(run.start(36000.0));
        QVERIFY(run.view().bannerVisible);
        QVERIFY(!run.view().blinkRunning && !run.view().slideRunning);
    }

    // START after only two slide ticks puts the banner straight at its resting text, visible and
    // no longer sliding.
    void startMidSlideRestsTheBanner()
    {
        HeatHistory run = Heat(Setup(5, kABC, 4));
        run.slideTick();
        run.slideTick();
        QVERIFY(run.start(1.0));
        QCOMPARE(run.view().banner, QStringLiteral("Jízda 4.    5 kol "));
        QVERIFY(run.view().bannerVisible && !run.view().slideRunning);
    }

    // The big clock follows the ticks until the leader finishes, then stays at his finish: 80004
    // ms reads "01:20:00". The small clock takes that value and keeps following the ticks, so
    // 83250 ms reads "01:23:25".
    void clockLabels()
    {
        HeatHistory run = Heat(Setup(2, kABC));
        run.start(0);
        run.clockTick(5250);
        QCOMPARE(run.view().bigClock, QStringLiteral("00:05:25"));
        Press(run, 1, 40000);
        Press(run, 2, 41000);
        run.clockTick(79990);
        QCOMPARE(run.view().bigClock, QStringLiteral("01:19:99"));
        Press(run, 1, 80004);   // the leader finishes
        QCOMPARE(run.view().bigClock, QStringLiteral("01:20:00"));
        QCOMPARE(run.view().smallClock, QStringLiteral("01:20:00"));
        run.clockTick(83250);
        QCOMPARE(run.view().bigClock, QStringLiteral("01:20:00"));
        QCOMPARE(run.view().smallClock, QStringLiteral("01:23:25"));
        QVERIFY(run.view().smallClockVisible);
        Press(run, 2, 85000);
        QVERIFY(run.retire(3, 86000));
        QVERIFY(run.isComplete());
        // The retirement at 86000 ms completed the heat. A tick at 90000 ms leaves the small clock
        // at 86000 ms ("01:26:00"), the clocks have stopped and the small one is hidden.
        run.clockTick(90000);
        QCOMPARE(run.view().smallClock, QStringLiteral("01:26:00"));
        QVERIFY(!run.view().clockRunning && !run.view().smallClockVisible);
    }

    // Before START, a press, a retirement and a lane held down change nothing and record no
    // action.
    void ignoredActionsChangeNothing()
    {
        HeatHistory run = Heat(Setup(1, kABC));
        const HeatView loaded = run.view();
        QVERIFY(!run.lapPress(1, 100));
        QVERIFY(!run.retire(1, 100));
        run.laneDown(1);
        QCOMPARE(run.view(), loaded);
        QVERIFY(run.actions().isEmpty());

        run.start(0);
        QVERIFY(Press(run, 1, 30000));   // lane 1 finishes
        QVERIFY(run.retire(2, 31000));
        const HeatView before = run.view();
        const HeatState state = run.state();
        const qsizetype actions = run.actions().size();
        QVERIFY(!Press(run, 1, 32000));      // finished
        QVERIFY(!run.retire(1, 32000));      // finished: DNF no longer acts
        QVERIFY(!Press(run, 2, 32000));      // retired
        QVERIFY(!run.retire(2, 32000));      // retired twice
        // 30999 ms is one millisecond before the retirement at 31000 ms. Equal times are accepted,
        // as runningOrder presses at 5000 ms again and again, but earlier ones are refused.
        QVERIFY(!Press(run, 3, 30999));      // earlier than the last action
        // With three riders, lane 4 has nobody in it; lanes 0 and 11 are refused as well.
        QVERIFY(!Press(run, 4, 32000));      // no rider in lane 4
        QVERIFY(!Press(run, 0, 32000));
        QVERIFY(!Press(run, 11, 32000));
        QCOMPARE(run.view(), before);
        QCOMPARE(run.state(), state);
        QCOMPARE(run.actions().size(), actions);
    }

    // The "- B -" caption from laneDown lasts through the counted press until laneUp. A down and
    // an up with no click between count no lap. Once lane 2 has finished, "# B #" stays even when
    // the lane is pressed again.
    void decorationOrder()
    {
        HeatHistory run = Heat(Setup(2, kABC));
        run.start(0);
        run.laneDown(2);
        QCOMPARE(run.view().lanes[1].caption, QStringLiteral("- B -"));
        run.lapPress(2, 30000);
        QCOMPARE(run.view().lanes[1].caption, QStringLiteral("- B -"));
        run.laneUp(2);
        QCOMPARE(run.view().lanes[1].caption, QStringLiteral("B"));
        // A press that ends without a click (released outside) counts nothing.
        run.laneDown(3);
        run.laneUp(3);
        QCOMPARE(run.view().lanes[2].caption, QStringLiteral("C"));
        QCOMPARE(run.state().lane(3).lapsDone, Int16(0));
        run.laneDown(2);
        run.lapPress(2, 60000);
        run.laneUp(2);
        QCOMPARE(run.view().lanes[1].caption, QStringLiteral("# B #"));
        run.laneDown(2);   // a finished lane is disabled: no decoration
        QCOMPARE(run.view().lanes[1].caption, QStringLiteral("# B #"));
    }

    // Random heats, driven the way the screen drives them (decorations, clock
    // ticks, ignored presses): their actions replayed on a fresh heat give the
    // same state and view, and every prefix gives what was shown at that point.
    void replayGivesTheSameScreen()
    {
        // Lanes go up to 11 and times may repeat, so some presses are refused. One kind in 20
        // retires, and two in 20 add a clock tick up to 19 ms past the press. Each accepted action
        // adds one view, START's included.
        for (quint32 seed = 1; seed <= 40; ++seed) {
            QRandomGenerator rng(seed);
            const int riders = rng.bounded(1, 11);
            const int laps = rng.bounded(1, 6);
            const HeatSetup setup = Setup(laps, Names(riders), rng.bounded(1, 8));
            HeatHistory run = Heat(setup);
            for (int i = rng.bounded(0, 20); i > 0; --i)
                run.slideTick();
            run.start(rng.bounded(86400.0));
            QList<HeatView> shown{run.view()};
            qint64 ms = 0;
            while (!run.isComplete()) {
                ms += rng.bounded(0, 4000);
                const int lane = rng.bounded(1, 12);
                const int kind = rng.bounded(20);
                if (kind < 2)
                    run.clockTick(ms + rng.bounded(20));
                const bool acted = kind == 19 ? run.retire(lane, ms) : Press(run, lane, ms);
                if (acted)
                    shown << run.view();
            }
            QCOMPARE(shown.size(), run.actions().size());
            bool all = false;
            // Every recorded action must be accepted again on the fresh heat, which the test reads
            // from all.
            const HeatRun replayed = HeatRun::Replayed(setup, run.actions(), &all);
            QVERIFY(all);
            QCOMPARE(replayed.state(), run.state());
            QCOMPARE(ViewOf(replayed), run.view());
            QCOMPARE(replayed.actions(), run.actions());
            // The first n actions replayed give the view recorded after the nth action, shown[n -
            // 1]. START alone gives the view right after START.
            for (qsizetype n = 1; n <= run.actions().size(); ++n)
                QCOMPARE(ViewOf(HeatRun::Replayed(setup, run.actions().mid(0, n))), shown[n - 1]);
        }
    }
};

QTEST_GUILESS_MAIN(TestHeatViews)
#include "tst_heatviews.moc"
