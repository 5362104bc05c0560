// Taking actions back and doing them again: every undo shows exactly what was
// shown before the action, START is never taken back, redo gives back the
// very same heat, and a new action forgets what was undone.

#include "race/heat/HeatHistory.h"
#include "race/results/HeatResultFile.h"

#include <QRandomGenerator>
#include <QTest>

using namespace race;

namespace {

HeatSetup Setup(int laps, int riders, int heat = 1)
{
    HeatSetup setup;
    setup.heat = heat;
    setup.lapCount = laps;
    for (int i = 1; i <= riders; ++i) {
        setup.riders.append(Int16(i));
        setup.names.append(QStringLiteral("Jezdec %1").arg(i));
    }
    return setup;
}

// A press as the mouse makes it: down, click, up.
bool Press(HeatHistory &history, int lane, qint64 ms)
{
    history.laneDown(lane);
    const bool counted = history.lapPress(lane, ms);
    history.laneUp(lane);
    return counted;
}

// One random action of a running heat as the screen gives it, with clock
// ticks between when asked; false when the heat took none.
bool RandomAction(HeatHistory &history, QRandomGenerator &rng, qint64 *ms, bool ticks)
{
    *ms += rng.bounded(0, 3000);
    if (ticks && rng.bounded(4) == 0)
        history.clockTick(*ms + rng.bounded(20));
    const int lane = rng.bounded(1, 12);
    return rng.bounded(15) == 0 ? history.retire(lane, *ms) : Press(history, lane, *ms);
}

QStringList ResultFile(const HeatRun &run)
{
    return HeatResultLines(run.results());
}

} // namespace

class TestHeatHistory : public QObject
{
    Q_OBJECT
private slots:
    // Random heats: undo of everything, then redo of everything. Each undo
    // shows what was shown before the action, each redo what was shown after
    // it, and the end is the same screen and result file as never undoing.
    void undoAllThenRedoAll()
    {
        for (quint32 seed = 1; seed <= 60; ++seed) {
            QRandomGenerator rng(seed);
            const HeatSetup setup = Setup(rng.bounded(1, 6), rng.bounded(1, 11), rng.bounded(1, 8));
            HeatHistory history{HeatRun(setup)};
            QVERIFY(!history.canUndo());
            QVERIFY(history.start(rng.bounded(86400.0)));
            QList<HeatView> shown{history.view()};
            qint64 ms = 0;
            while (!history.run().isComplete()) {
                if (RandomAction(history, rng, &ms, true))
                    shown << history.view();
            }
            const HeatHistory never = history;

            for (qsizetype n = shown.size() - 1; n >= 1; --n) {
                QVERIFY(history.canUndo());
                QVERIFY(history.undo());
                QCOMPARE(history.view(), shown.at(n - 1));
            }
            QVERIFY(!history.canUndo());
            QVERIFY(!history.undo());   // START stays
            QVERIFY(history.run().isStarted());
            QCOMPARE(history.view(), shown.first());

            for (qsizetype n = 1; n < shown.size(); ++n) {
                QVERIFY(history.canRedo());
                QVERIFY(history.redo());
                QCOMPARE(history.view(), shown.at(n));
            }
            QVERIFY(!history.canRedo());
            QCOMPARE(history.view(), never.view());
            QCOMPARE(history.run().actions(), never.actions());
            QCOMPARE(ResultFile(history.run()), ResultFile(never.run()));
        }
    }

    // Random mixes of actions, undos and redos: the screen always shows what
    // it showed when the heat last had exactly these actions.
    void mixedUndoRedoAndNewActions()
    {
        for (quint32 seed = 100; seed < 160; ++seed) {
            QRandomGenerator rng(seed);
            const HeatSetup setup = Setup(rng.bounded(1, 5), rng.bounded(1, 11));
            HeatHistory history{HeatRun(setup)};
            history.start(3600.0);
            QList<HeatView> shown{history.view()};   // one per action kept
            QList<HeatView> undone;                          // one per action undone
            qint64 ms = 0;
            for (int step = 0; step < 200 && !history.run().isComplete(); ++step) {
                const int what = rng.bounded(10);
                if (what < 2) {
                    QCOMPARE(history.undo(), shown.size() > 1);
                    if (shown.size() > 1)
                        undone << shown.takeLast();
                } else if (what < 4) {
                    QCOMPARE(history.redo(), !undone.isEmpty());
                    if (!undone.isEmpty())
                        shown << undone.takeLast();
                } else {
                    // A new action starts after the last one kept.
                    ms = std::max(ms, history.run().lastActionMs());
                    if (RandomAction(history, rng, &ms, false)) {
                        shown << history.view();
                        undone.clear();
                        QVERIFY(!history.canRedo());
                    }
                }
                QCOMPARE(history.view(), shown.last());
                QCOMPARE(history.run().actions().size(), shown.size());
                QCOMPARE(history.canUndo(), shown.size() > 1);
                QCOMPARE(history.canRedo(), !undone.isEmpty());
            }
        }
    }

    // The finish that completed the heat taken back: the rider is out of the
    // results, his lane takes presses again, the confirm button goes and the
    // clock runs again.
    void undoingTheCompletingFinish()
    {
        HeatHistory history{HeatRun(Setup(1, 2))};
        history.start(100.0);
        QVERIFY(Press(history, 2, 40000));
        QVERIFY(Press(history, 1, 41500));
        QVERIFY(history.run().isComplete());
        QVERIFY(history.view().confirmVisible);
        QVERIFY(!history.view().clockRunning);

        QVERIFY(history.undo());
        const HeatRun &run = history.run();
        const HeatView shown = history.view();
        QVERIFY(!run.isComplete());
        QVERIFY(!shown.confirmVisible);
        QVERIFY(shown.clockRunning);
        QVERIFY(shown.lapVisible);
        QVERIFY(shown.smallClockVisible);
        QCOMPARE(run.state().finished, Int16(1));
        QCOMPARE(run.state().place(2).name, QString());
        QVERIFY(run.canPress(1));
        QCOMPARE(shown.lanes[0].caption, QStringLiteral("Jezdec 1"));
        QVERIFY(shown.lanes[0].buttonEnabled);
        QCOMPARE(shown.lanes[0].face, LaneFace::Kart);
        QCOMPARE(shown.lanes[0].lapsLeft, QStringLiteral("Zbývá: 1"));

        // And again: the leader's finish goes too, the big clock runs again.
        QVERIFY(history.undo());
        QVERIFY(!history.run().state().leaderFinished);
        QCOMPARE(history.view().lapText, QStringLiteral("Kolo 1"));
        QCOMPARE(history.view().heading, QStringLiteral("Průběžné pořadí"));
        QVERIFY(history.run().canPress(2));

        // Redo puts back the finish with its own time and "# name #".
        QVERIFY(history.redo());
        QCOMPARE(history.run().state().place(1).value, 40.0);
        QCOMPARE(history.view().lanes[1].caption, QStringLiteral("# Jezdec 2 #"));
    }

    void undoingARetirement()
    {
        HeatHistory history{HeatRun(Setup(3, 3))};
        history.start(100.0);
        QVERIFY(Press(history, 1, 20000));
        const HeatView before = history.view();
        QVERIFY(history.retire(2, 25000));
        QCOMPARE(history.run().state().ridersCounted, Int16(2));
        QVERIFY(history.undo());
        QCOMPARE(history.view(), before);
        QCOMPARE(history.run().state().ridersCounted, Int16(3));
        QVERIFY(history.run().canPress(2));
        QVERIFY(history.view().lanes[1].dnfEnabled);
    }

    // An ignored action (a press on a finished lane, say) is no action: it
    // keeps what was undone.
    void ignoredActionKeepsTheRedo()
    {
        HeatHistory history{HeatRun(Setup(1, 2))};
        QVERIFY(!Press(history, 1, 0));   // before START
        history.start(100.0);
        QVERIFY(Press(history, 1, 1000));
        QVERIFY(Press(history, 2, 2000));
        QVERIFY(history.undo());
        QVERIFY(!Press(history, 1, 3000));   // lane 1 has finished
        QVERIFY(history.canRedo());
        QVERIFY(history.redo());
        QVERIFY(history.run().isComplete());
    }
};

QTEST_GUILESS_MAIN(TestHeatHistory)
#include "tst_heathistory.moc"
