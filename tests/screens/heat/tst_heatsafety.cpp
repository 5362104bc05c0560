// The operator's safety net on the heat screen: lanes pressed from the
// keyboard, actions taken back and done again (Ctrl+Z, Ctrl+Y, "Zpět"), and
// the run file kept from START on, with a heat rebuilt from it.

#include "race/DataFiles.h"
#include "race/RaceDay.h"
#include "race/heat/RunFile.h"
#include "race/results/HeatResultFile.h"
#include "screens/heat/HeatTestSupport.h"
#include "ui/MessageBoxes.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>

using testsupport::RaceFolder;
using namespace heattest;

namespace {

// One step of a heat: a lap press or a retirement of a lane (1..10) at a time.
struct Step {
    bool retire = false;
    int lane = 0;
    qint64 ms = 0;
};

// A random heat of `riders` lanes and `laps` laps, to its end: presses (some
// on lanes already done), and now and then a retirement.
QList<Step> RandomSteps(QRandomGenerator &rng, int riders, int laps)
{
    race::HeatSetup setup;
    setup.lapCount = laps;
    for (int i = 1; i <= riders; ++i) {
        setup.riders.append(race::Int16(i));
        setup.names.append(QString());
    }
    race::HeatRun model(setup);
    model.start(0.0);
    QList<Step> steps;
    qint64 ms = 0;
    while (!model.isComplete()) {
        ms += rng.bounded(0, 4000);
        const Step step{rng.bounded(14) == 0, rng.bounded(1, riders + 1), ms};
        steps << step;
        if (step.retire)
            model.retire(step.lane, ms);
        else
            model.apply(race::HeatAction::Lap(step.lane, ms));
    }
    return steps;
}

void SendKey(QWidget *screen, QEvent::Type type, int key, const QString &text,
             Qt::KeyboardModifiers mods = Qt::NoModifier, bool autoRepeat = false)
{
    QKeyEvent event(type, key, mods, text, autoRepeat);
    QApplication::sendEvent(screen, &event);
}

// What every test here starts from: the test modes on, the heat screens'
// clocks on the test's time, and a loaded race folder, the three riders of
// the heat-three fixture or a race of `riders` made up.
struct Race {
    Race(race::RaceDay *day, testsupport::FakeClock *clock, int laps, int riders = 0,
         qint64 startOfDayMs = 36000000)
        : folder(laps)
    {
        ResetClock(*clock, startOfDayMs);
        if (riders == 0)
            folder.copyFixture(QStringLiteral("heat-three"));
        else
            MakeRace(folder, riders);
        loaded = folder.load(day);
    }
    testsupport::UiTestMode uiMode;
    RaceFolder folder;
    bool loaded = false;
};

} // namespace

class TestHeatSafety : public QObject
{
    Q_OBJECT

    race::RaceDay m_day;
    testsupport::FakeClock m_clock;

    std::unique_ptr<HeatScreen> open(int heat, const race::RunRecord *recovered = nullptr)
    {
        auto screen = std::make_unique<HeatScreen>(nullptr, m_day, ClockOnly(m_clock), heat,
                                                   recovered);
        if (!screen->loadAborted())
            screen->show();
        return screen;
    }

    void start(HeatScreen *screen)
    {
        SetClock(m_clock, 0);
        QTest::mousePress(StartButton(screen), Qt::LeftButton);
    }

    void mouseStep(HeatScreen *screen, const Step &step)
    {
        SetClock(m_clock, step.ms);
        if (step.retire)
            QTest::mouseDClick(RetireLabel(screen, step.lane), Qt::LeftButton);
        else
            QTest::mouseClick(LaneButtonOf(screen, step.lane), Qt::LeftButton);
    }

    void keyStep(HeatScreen *screen, const Step &step)
    {
        SetClock(m_clock, step.ms);
        if (step.retire) {
            QTest::keyClick(screen, LaneKey(step.lane), Qt::ControlModifier);
            return;
        }
        QTest::keyPress(screen, LaneKey(step.lane));
        QTest::keyRelease(screen, LaneKey(step.lane));
    }

    void undoKey(HeatScreen *screen) { QTest::keyClick(screen, Qt::Key_Z, Qt::ControlModifier); }

    QStringList runFile(const RaceFolder &folder, int heat = 1)
    {
        return folder.readLines(race::files::Run(heat));
    }

private slots:
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    // Random heats pressed once with the mouse and once with the keys: the
    // same screen after every step, the same actions and the same results.
    void keysAndMouseGiveTheSameHeat()
    {
        for (quint32 seed = 1; seed <= 20; ++seed) {
            QRandomGenerator rng(seed);
            const int riders = rng.bounded(1, 11);
            const int laps = rng.bounded(1, 5);
            Race race(&m_day, &m_clock, laps, riders);
            QVERIFY(race.loaded);
            const RaceFolder &folder = race.folder;
            const QList<Step> steps = RandomSteps(rng, riders, laps);

            QList<race::HeatView> byMouse;
            race::HeatRun mouseHeat{race::HeatSetup{}};
            {
                auto screen = open(1);
                start(screen.get());
                for (const Step &step : steps) {
                    mouseStep(screen.get(), step);
                    byMouse << screen->heat().view();
                }
                QVERIFY(screen->heat().isComplete());
                mouseHeat = screen->heat().run();
                screen->hideScreen();
            }
            auto screen = open(1);
            start(screen.get());
            for (qsizetype i = 0; i < steps.size(); ++i) {
                keyStep(screen.get(), steps.at(i));
                QCOMPARE(screen->heat().view(), byMouse.at(i));
            }
            CheckRendered(screen.get());
            QCOMPARE(screen->heat().actions(), mouseHeat.actions());
            QCOMPARE(race::HeatResultLines(screen->heat().run().results()),
                     race::HeatResultLines(mouseHeat.results()));
            screen->hideScreen();
        }
    }

    void laneOfAKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("lane");   // 0: no lane
        QTest::newRow("1") << int(Qt::Key_1) << QStringLiteral("1") << 0 << 1;
        QTest::newRow("9") << int(Qt::Key_9) << QStringLiteral("9") << 0 << 9;
        QTest::newRow("0 is lane 10") << int(Qt::Key_0) << QStringLiteral("0") << 0 << 10;
        QTest::newRow("keypad 4") << int(Qt::Key_4) << QStringLiteral("4") << int(Qt::KeypadModifier) << 4;
        QTest::newRow("Shift+1 on a Czech keyboard") << int(Qt::Key_1) << QStringLiteral("1")
                                                     << int(Qt::ShiftModifier) << 1;
        QTest::newRow("Czech +") << int(Qt::Key_Plus) << QStringLiteral("+") << 0 << 1;
        QTest::newRow("Czech ě") << 0x11A << QStringLiteral("ě") << 0 << 2;
        QTest::newRow("Czech ý") << int(Qt::Key_Yacute) << QStringLiteral("ý") << 0 << 7;
        QTest::newRow("Czech é") << int(Qt::Key_Eacute) << QStringLiteral("é") << 0 << 10;
        QTest::newRow("keypad +") << int(Qt::Key_Plus) << QStringLiteral("+") << int(Qt::KeypadModifier) << 0;
        QTest::newRow("Ctrl+1") << int(Qt::Key_1) << QStringLiteral("1") << int(Qt::ControlModifier) << 0;
        QTest::newRow("Alt+2") << int(Qt::Key_2) << QStringLiteral("2") << int(Qt::AltModifier) << 0;
        QTest::newRow("a letter") << int(Qt::Key_A) << QStringLiteral("a") << 0 << 0;
    }
    void laneOfAKey()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(int, lane);
        Race race(&m_day, &m_clock, 3, 10);
        QVERIFY(race.loaded);
        const RaceFolder &folder = race.folder;
        auto screen = open(1);
        start(screen.get());
        SetClock(m_clock, 5000);
        const auto mods = Qt::KeyboardModifiers(modifiers);
        SendKey(screen.get(), QEvent::KeyPress, key, text, mods);
        SendKey(screen.get(), QEvent::KeyRelease, key, text, mods);
        for (int k = 1; k <= 10; ++k)
            QCOMPARE(screen->heat().state().lane(k).lapsDone, race::Int16(k == lane ? 1 : 0));
        screen->hideScreen();
    }

    // Ctrl with a lane's key retires its rider at once, with no question in
    // the middle of the heat, and Ctrl+Z takes it back; before START it does
    // nothing. The Czech top row serves too, with or without its text.
    void retireFromTheKeyboard()
    {
        Race race(&m_day, &m_clock, 2);
        QVERIFY(race.loaded);
        auto screen = open(1);   // Jan Novák, Petr Dvořák, Eva Černá
        QTest::keyClick(screen.get(), Qt::Key_2, Qt::ControlModifier);
        QVERIFY(screen->heat().actions().isEmpty());

        start(screen.get());
        SetClock(m_clock, 30000);
        QTest::keyClick(screen.get(), Qt::Key_2);
        SetClock(m_clock, 40000);
        QTest::keyClick(screen.get(), Qt::Key_2, Qt::ControlModifier);
        QVERIFY(screen->heat().state().lane(2).retired);
        QCOMPARE(screen->heat().state().lane(2).lapsDone, race::Int16(1));
        QCOMPARE(screen->heat().state().place(3).value, 2.0);   // retired in lap 2
        QVERIFY(!screen->heat().state().lane(1).retired);
        QVERIFY(ui::ShownBoxes().isEmpty());
        // A second Ctrl+2 finds the rider retired already: START, the lap
        // and the retirement stay all there is.
        QTest::keyClick(screen.get(), Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(screen->heat().actions().size(), 3);

        undoKey(screen.get());
        QVERIFY(!screen->heat().state().lane(2).retired);
        QCOMPARE(screen->heat().state().lane(2).lapsDone, race::Int16(1));

        SendKey(screen.get(), QEvent::KeyPress, 0x11A, QString(), Qt::ControlModifier);   // Ctrl+ě
        SendKey(screen.get(), QEvent::KeyRelease, 0x11A, QString(), Qt::ControlModifier);
        QVERIFY(screen->heat().state().lane(2).retired);
        QTest::keyClick(screen.get(), Qt::Key_Plus, Qt::ControlModifier);   // Czech lane 1
        QVERIFY(screen->heat().state().lane(1).retired);
        QVERIFY(ui::ShownBoxes().isEmpty());
        screen->hideScreen();
    }

    // "- name -" while the key is down, counted once however long it is
    // held, "# name #" after a finishing press; keys for lanes that take no
    // press do nothing.
    void heldKeyCountsOnce()
    {
        Race race(&m_day, &m_clock, 2);
        QVERIFY(race.loaded);
        const RaceFolder &folder = race.folder;
        auto screen = open(1);   // Jan Novák, Petr Dvořák, Eva Černá

        // Before START a key does nothing.
        QTest::keyClick(screen.get(), Qt::Key_1);
        QVERIFY(screen->heat().actions().isEmpty());
        QCOMPARE(LaneCaption(screen.get(), 1), QStringLiteral("Jan Novák"));

        start(screen.get());
        SetClock(m_clock, 30000);
        QTest::keyPress(screen.get(), Qt::Key_2);
        QCOMPARE(LaneCaption(screen.get(), 2), QStringLiteral("- Petr Dvořák -"));
        QCOMPARE(screen->heat().state().lane(2).lapsDone, race::Int16(1));
        for (int i = 0; i < 5; ++i) {
            m_clock.advance(30);
            SendKey(screen.get(), QEvent::KeyRelease, Qt::Key_2, QStringLiteral("2"), {}, true);
            SendKey(screen.get(), QEvent::KeyPress, Qt::Key_2, QStringLiteral("2"), {}, true);
        }
        // A repeat the platform does not mark as one is no new press either.
        QTest::keyPress(screen.get(), Qt::Key_2);
        QCOMPARE(screen->heat().state().lane(2).lapsDone, race::Int16(1));
        QCOMPARE(LaneCaption(screen.get(), 2), QStringLiteral("- Petr Dvořák -"));
        QTest::keyRelease(screen.get(), Qt::Key_2);
        QCOMPARE(LaneCaption(screen.get(), 2), QStringLiteral("Petr Dvořák"));

        // The finishing press: framed by "#" once the key is up.
        SetClock(m_clock, 60000);
        QTest::keyPress(screen.get(), Qt::Key_2);
        QCOMPARE(LaneCaption(screen.get(), 2), QStringLiteral("- Petr Dvořák -"));
        QVERIFY(screen->heat().run().isFinished(2));
        QTest::keyRelease(screen.get(), Qt::Key_2);
        QCOMPARE(LaneCaption(screen.get(), 2), QStringLiteral("# Petr Dvořák #"));
        QCOMPARE(LaneFace(screen.get(), 2), QStringLiteral("ikona-finish.jpg"));

        // Two keys held at once are two presses.
        SetClock(m_clock, 61000);
        QTest::keyPress(screen.get(), Qt::Key_1);
        QTest::keyPress(screen.get(), Qt::Key_3);
        QCOMPARE(LaneCaption(screen.get(), 1), QStringLiteral("- Jan Novák -"));
        QCOMPARE(LaneCaption(screen.get(), 3), QStringLiteral("- Eva Černá -"));
        QTest::keyRelease(screen.get(), Qt::Key_3);
        QTest::keyRelease(screen.get(), Qt::Key_1);
        QCOMPARE(screen->heat().state().lane(1).lapsDone, race::Int16(1));
        QCOMPARE(screen->heat().state().lane(3).lapsDone, race::Int16(1));

        // Finished, retired and empty lanes take no key.
        QTest::mouseDClick(RetireLabel(screen.get(), 3), Qt::LeftButton);
        const qsizetype actions = screen->heat().actions().size();
        const race::HeatView before = screen->heat().view();
        for (Qt::Key key : {Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_0}) {
            QTest::keyPress(screen.get(), key);
            QCOMPARE(screen->heat().view(), before);
            QTest::keyRelease(screen.get(), key);
        }
        QCOMPARE(screen->heat().actions().size(), actions);
        CheckRendered(screen.get());
        screen->hideScreen();
    }

    // Space and Enter press no lane, neither through the screen nor sent to
    // a lane button itself, start nothing, and do not confirm a complete heat.
    void spaceAndEnterPressNothing()
    {
        Race race(&m_day, &m_clock, 1);
        QVERIFY(race.loaded);
        const RaceFolder &folder = race.folder;
        auto screen = open(1);
        // START stays on the mouse.
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_1})
            QTest::keyClick(screen.get(), key);
        QVERIFY(!screen->heat().isStarted());
        start(screen.get());
        mouseStep(screen.get(), {false, 1, 20000});
        mouseStep(screen.get(), {false, 2, 21000});
        LaneButton *lane = LaneButtonOf(screen.get(), 3);
        lane->setFocus();
        QVERIFY(!lane->hasFocus());
        const qsizetype actions = screen->heat().actions().size();
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Select}) {
            QTest::keyClick(screen.get(), key);
            QTest::keyClick(lane, key);
            QTest::keyClick(LaneButtonOf(screen.get(), 1), key);   // a finished lane
        }
        QCOMPARE(screen->heat().actions().size(), actions);
        QCOMPARE(lane->caption(), QStringLiteral("Eva Černá"));

        mouseStep(screen.get(), {false, 3, 22000});
        QVERIFY(screen->heat().isComplete());
        QTest::keyClick(screen.get(), Qt::Key_Return);
        QTest::keyClick(screen.get(), Qt::Key_Enter);
        QVERIFY(!folder.exists(QStringLiteral("jizda1.dat")));
        QVERIFY(screen->isVisible());
        screen->hideScreen();
    }

    // Random heats: everything taken back with Ctrl+Z and "Zpět", then done
    // again with Ctrl+Y and Ctrl+Shift+Z. Each step shows what was shown at
    // that point of the heat, the run file follows, and the confirmed result
    // file is the one of the heat never undone.
    void undoEverythingThenRedoEverything()
    {
        for (quint32 seed = 30; seed < 42; ++seed) {
            QRandomGenerator rng(seed);
            const int riders = rng.bounded(1, 11);
            const int laps = rng.bounded(1, 4);
            Race race(&m_day, &m_clock, laps, riders);
            QVERIFY(race.loaded);
            const RaceFolder &folder = race.folder;
            auto screen = open(1);
            start(screen.get());
            QList<race::HeatView> shown{screen->heat().view()};
            for (const Step &step : RandomSteps(rng, riders, laps)) {
                const qsizetype before = screen->heat().actions().size();
                mouseStep(screen.get(), step);
                if (screen->heat().actions().size() > before)
                    shown << screen->heat().view();
            }
            const race::HeatRun never = screen->heat().run();
            const QList<race::HeatAction> actions = never.actions();
            QCOMPARE(runFile(folder), race::RunFileLines(never));

            for (qsizetype n = actions.size() - 1; n >= 1; --n) {
                // Taken back at the moment of the action before: the clock
                // shows what it showed then.
                SetClock(m_clock, actions.at(n - 1).ms);
                if (n % 2)
                    undoKey(screen.get());
                else
                    QTest::mouseClick(UndoLabel(screen.get()),
                                      Qt::LeftButton);
                QCOMPARE(screen->heat().view(), shown.at(n - 1));
                QCOMPARE(runFile(folder), race::RunFileLines(screen->heat().run()));
            }
            CheckRendered(screen.get());
            QVERIFY(!UndoLabel(screen.get())->isEnabled());
            undoKey(screen.get());   // START stays
            QVERIFY(screen->heat().isStarted());
            QCOMPARE(screen->heat().actions().size(), 1);

            for (qsizetype n = 1; n < actions.size(); ++n) {
                SetClock(m_clock, actions.at(n).ms);
                if (n % 2)
                    QTest::keyClick(screen.get(), Qt::Key_Y, Qt::ControlModifier);
                else
                    QTest::keyClick(screen.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                QCOMPARE(screen->heat().view(), shown.at(n));
            }
            CheckRendered(screen.get());
            QCOMPARE(runFile(folder), race::RunFileLines(never));

            QTest::mouseClick(ConfirmButton(screen.get()), Qt::LeftButton);
            QVERIFY(!screen->isVisible());
            QCOMPARE(folder.readLines(race::files::Heat(1)), race::HeatResultLines(never.results()));
            QVERIFY(!folder.exists(race::files::Run(1)));
        }
    }

    // Taking back the press that completed the heat: the confirm button goes,
    // the clock runs on from now, the lane takes presses again; a new press
    // forgets what was undone.
    void undoTheCompletingPress()
    {
        Race race(&m_day, &m_clock, 1);
        QVERIFY(race.loaded);
        const RaceFolder &folder = race.folder;
        auto screen = open(1);
        start(screen.get());
        mouseStep(screen.get(), {false, 2, 40000});
        mouseStep(screen.get(), {false, 1, 41000});
        mouseStep(screen.get(), {false, 3, 42000});
        auto *timer1 = ClockTimer(screen.get());
        QVERIFY(ConfirmButton(screen.get())->isVisible());
        QVERIFY(!timer1->isActive());

        SetClock(m_clock, 50000);
        // A double-click on "Zpět" takes back one action, not two. A widget
        // gets a real one as press, release, double-click, release.
        QWidget *zpet = UndoLabel(screen.get());
        QTest::mouseClick(zpet, Qt::LeftButton);
        QTest::mouseDClick(zpet, Qt::LeftButton);
        QTest::mouseRelease(zpet, Qt::LeftButton);
        QCOMPARE(screen->heat().actions().size(), 3);
        QVERIFY(!ConfirmButton(screen.get())->isVisible());
        QVERIFY(LapLabel(screen.get())->isVisible());
        QVERIFY(SmallClock(screen.get())->isVisible());
        QVERIFY(timer1->isActive());
        QCOMPARE(BigClock(screen.get())->text(), QStringLiteral("00:40:00"));
        QCOMPARE(SmallClock(screen.get())->text(), QStringLiteral("00:50:00"));
        QVERIFY(LaneButtonOf(screen.get(), 3)->isEnabled());
        QCOMPARE(LaneCaption(screen.get(), 3), QStringLiteral("Eva Černá"));
        QCOMPARE(LaneFace(screen.get(), 3), QStringLiteral("heat_lane_kart"));
        QCOMPARE(RunningOrderRow(screen.get(), 3)->text(), QStringLiteral("3."));
        CheckRendered(screen.get());

        // A new press at 55 s: the undone one is gone for good.
        mouseStep(screen.get(), {false, 3, 55000});
        QTest::keyClick(screen.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(screen->heat().state().place(3).value, 55.0);
        QCOMPARE(runFile(folder).last(), QStringLiteral("KOLO 3 55,000"));
        screen->hideScreen();
    }

    // "Zpět": small white type beside "Cancel", from START on, clear of every
    // other control. A picture of it goes to the build folder.
    void undoLabelPlacement()
    {
        Race race(&m_day, &m_clock, 3, 10);
        QVERIFY(race.loaded);
        const RaceFolder &folder = race.folder;
        auto screen = open(1);
        auto *label = UndoLabel(screen.get());
        QVERIFY(!label->isVisible());
        start(screen.get());
        QVERIFY(label->isVisible());
        QVERIFY(!label->isEnabled());   // nothing to take back yet
        qint64 t = 20000;
        for (int lap = 1; lap <= 2; ++lap)
            for (int lane = 1; lane <= 10; ++lane)
                mouseStep(screen.get(), {false, lane, t += 500});
        QVERIFY(label->isEnabled());
        QCOMPARE(label->text(), QStringLiteral("Zpět"));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 255, 255));
        auto *cancel = CancelLabel(screen.get());
        QCOMPARE(label->font(), cancel->font());
        QCOMPARE(label->geometry(), ui::TwRect(600, 7740, 375, 135));
        QCOMPARE(label->y(), cancel->y());
        QVERIFY(label->x() > cancel->geometry().right());
        QVERIFY(screen->rect().contains(label->geometry()));
        // Its text fits in it.
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        for (QWidget *other : screen->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (other == label || !other->isVisible()
                || other->objectName() == testsupport::BackgroundName())
                continue;
            QVERIFY2(!other->geometry().intersects(label->geometry()),
                     qPrintable(other->objectName()));
        }
        const QString dir = QStringLiteral(GPZ_BUILD_DIR "/heat-shots");
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(screen->grab().save(dir + QStringLiteral("/5-undo-label.png")));
        QVERIFY(screen->grab(label->geometry().adjusted(-40, -40, 120, 4))
                    .scaled(640, 200, Qt::KeepAspectRatio)
                    .save(dir + QStringLiteral("/6-undo-label-close.png")));
        screen->hideScreen();
    }

    // The run file from START on: the head and START, a line per action,
    // rewritten when one is taken back; gone on cancel and confirmation.
    void runFileFollowsTheHeat()
    {
        Race race(&m_day, &m_clock, 1, 0, 36000000 + 125480);
        QVERIFY(race.loaded);
        const RaceFolder &folder = race.folder;
        for (const bool confirm : {false, true}) {
            auto screen = open(3);
            QVERIFY(!folder.exists(QStringLiteral("jizda3.run")));
            start(screen.get());
            const QStringList head = {QStringLiteral("JIZDA 3"), QStringLiteral("KOL 1"),
                                      QStringLiteral("NASAZENI 2,3,1,"),
                                      QStringLiteral("START 36125,480")};
            QCOMPARE(runFile(folder, 3), head);
            QCOMPARE(folder.readBytes(QStringLiteral("jizda3.run")).count("\r\n"), 4);
            mouseStep(screen.get(), {false, 3, 61500});
            QCOMPARE(runFile(folder, 3), head + QStringList{QStringLiteral("KOLO 3 61,500")});
            mouseStep(screen.get(), {true, 2, 62000});
            mouseStep(screen.get(), {false, 1, 62250});
            QCOMPARE(runFile(folder, 3).mid(4), (QStringList{QStringLiteral("KOLO 3 61,500"),
                                                             QStringLiteral("DNF 2 62,000"),
                                                             QStringLiteral("KOLO 1 62,250")}));
            undoKey(screen.get());
            QCOMPARE(runFile(folder, 3).size(), 6);
            QTest::keyClick(screen.get(), Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(runFile(folder, 3).size(), 7);
            QVERIFY(screen->heat().isComplete());
            if (confirm) {
                QTest::mouseClick(ConfirmButton(screen.get()),
                                  Qt::LeftButton);
                QVERIFY(folder.exists(QStringLiteral("jizda3.dat")));
            } else {
                ui::QueueAnswer(true);
                QTest::mouseDClick(CancelLabel(screen.get()),
                                   Qt::LeftButton);
                QVERIFY(!folder.exists(QStringLiteral("jizda3.dat")));
            }
            QVERIFY(!screen->isVisible());
            QVERIFY(!folder.exists(QStringLiteral("jizda3.run")));
        }
        QVERIFY(!folder.exists(QStringLiteral("jizda3.run.bak")));
    }

    // A run file start-up could not read stays as it is through EXIT; a new
    // START of the heat keeps it as the backup before writing its own.
    void foreignRunFileIsKept()
    {
        Race race(&m_day, &m_clock, 2);
        QVERIFY(race.loaded);
        const RaceFolder &folder = race.folder;
        const QByteArray damaged("JIZDA 1\r\nKOL 2\r\nNASA");
        folder.writeBytes(QStringLiteral("jizda1.run"), damaged);
        {
            auto screen = open(1);
            QTest::mouseClick(ExitButton(screen.get()), Qt::LeftButton);
            QVERIFY(!screen->isVisible());
            QCOMPARE(folder.readBytes(QStringLiteral("jizda1.run")), damaged);
        }
        auto screen = open(1);
        start(screen.get());
        QCOMPARE(folder.readBytes(QStringLiteral("jizda1.run.bak")), damaged);
        QCOMPARE(runFile(folder), race::RunFileLines(screen->heat().run()));
        QVERIFY(ui::ShownBoxes().isEmpty());
        screen->hideScreen();
    }

    // A run file that cannot be written: the operator is told once, and the
    // heat is counted, finished and confirmed all the same.
    void runFileWriteFailureIsToldOnce()
    {
        Race race(&m_day, &m_clock, 2);
        QVERIFY(race.loaded);
        const RaceFolder &folder = race.folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("jizda1.run")));
        auto screen = open(1);
        start(screen.get());
        QVERIFY(screen->heat().isStarted());
        QCOMPARE(ui::ShownBoxes().size(), 1);
        const ui::ShownBox box = ui::ShownBoxes().first();
        QCOMPARE(box.icon, ui::BoxIcon::Warning);
        QCOMPARE(box.title, QStringLiteral("Jízda 1"));
        QVERIFY2(box.text.contains(QStringLiteral("nedaří ukládat")), qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("jizda1.run")), qPrintable(box.text));
        qint64 t = 30000;
        for (int lap = 1; lap <= 2; ++lap)
            for (int lane = 1; lane <= 3; ++lane)
                mouseStep(screen.get(), {false, lane, t += 1000});
        undoKey(screen.get());
        QTest::keyClick(screen.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(ui::ShownBoxes().size(), 1);
        QVERIFY(screen->heat().isComplete());
        QTest::mouseClick(ConfirmButton(screen.get()), Qt::LeftButton);
        QVERIFY(folder.exists(QStringLiteral("jizda1.dat")));
        QVERIFY(QFileInfo(folder.file(QStringLiteral("jizda1.run"))).isDir());
    }

    void runFileFailsDuringTheHeat_data()
    {
        QTest::addColumn<bool>("lasting");
        QTest::newRow("lasting") << true;
        QTest::newRow("passing") << false;
    }
    // The run file stops being written after some laps. While riders are
    // counted no box comes up (a modal box would swallow the presses made
    // before it is closed); a fault still there when the heat is complete is
    // told then, once; one that has passed is not told at all.
    void runFileFailsDuringTheHeat()
    {
        QFETCH(bool, lasting);
        Race race(&m_day, &m_clock, 2);
        QVERIFY(race.loaded);
        const RaceFolder &folder = race.folder;
        auto screen = open(1);
        start(screen.get());
        mouseStep(screen.get(), {false, 1, 30000});
        QVERIFY(QFile::remove(folder.file(QStringLiteral("jizda1.run"))));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("jizda1.run")));
        mouseStep(screen.get(), {false, 2, 31000});
        keyStep(screen.get(), {false, 3, 32000});
        mouseStep(screen.get(), {false, 1, 60000});
        undoKey(screen.get());
        QTest::keyClick(screen.get(), Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(ui::ShownBoxes().isEmpty());
        if (!lasting)
            QVERIFY(QDir(folder.path()).rmdir(QStringLiteral("jizda1.run")));
        mouseStep(screen.get(), {false, 2, 61000});
        QVERIFY(ui::ShownBoxes().isEmpty());
        mouseStep(screen.get(), {false, 3, 62000});
        QVERIFY(screen->heat().isComplete());
        QCOMPARE(screen->heat().actions().size(), 7);
        if (lasting) {
            QCOMPARE(ui::ShownBoxes().size(), 1);
            QCOMPARE(ui::ShownBoxes().first().icon, ui::BoxIcon::Warning);
            QVERIFY2(ui::ShownBoxes().first().text.contains(QStringLiteral("nedaří ukládat")),
                     qPrintable(ui::ShownBoxes().first().text));
        } else {
            QVERIFY(ui::ShownBoxes().isEmpty());
            QCOMPARE(runFile(folder), race::RunFileLines(screen->heat().run()));
        }
        undoKey(screen.get());
        QTest::keyClick(screen.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(ui::ShownBoxes().size(), lasting ? 1 : 0);
        QTest::mouseClick(ConfirmButton(screen.get()), Qt::LeftButton);
        QVERIFY(folder.exists(QStringLiteral("jizda1.dat")));
    }

    // A heat rebuilt from its run file shows what it showed, its clock goes
    // on from the recorded START, and it ends as the heat never interrupted.
    void rebuiltHeatGoesOn()
    {
        Race race(&m_day, &m_clock, 2);
        QVERIFY(race.loaded);
        const RaceFolder &folder = race.folder;
        const QList<Step> before = {{false, 1, 30000}, {false, 2, 31000}, {true, 3, 40000},
                                    {false, 1, 60000}};
        const QList<Step> after = {{false, 2, 125000}};
        race::HeatRun whole{race::HeatSetup{}};
        {
            auto screen = open(1);
            start(screen.get());
            for (const Step &step : before)
                mouseStep(screen.get(), step);
            whole = screen->heat().run();
            screen->hide();   // the program ends here, nothing is cleared away
        }
        for (const Step &step : after)
            whole.apply(race::HeatAction::Lap(step.lane, step.ms));

        SetClock(m_clock, 100000);   // the program is back 40 s after the last press
        const race::RunFileCheck check = race::CheckRunFile(m_day.folder(), 1);
        QCOMPARE(check.state, race::RunFileCheck::State::Unfinished);
        auto screen = open(1, &check.record);
        QVERIFY(!screen->loadAborted());
        race::HeatHistory expected{race::HeatRun::Replayed(whole.setup(), check.record.actions)};
        expected.clockTick(100000);
        QCOMPARE(screen->heat().view(), expected.view());
        QCOMPARE(SmallClock(screen.get())->text(), QStringLiteral("01:40:00"));
        QVERIFY(ClockTimer(screen.get())->isActive());
        CheckRendered(screen.get());
        SetClock(m_clock, 110000);
        TickClock(screen.get());
        QCOMPARE(SmallClock(screen.get())->text(), QStringLiteral("01:50:00"));

        // What was recovered can be taken back like any action.
        undoKey(screen.get());
        QCOMPARE(screen->heat().actions().size(), 4);
        QTest::keyClick(screen.get(), Qt::Key_Y, Qt::ControlModifier);
        for (const Step &step : after)
            keyStep(screen.get(), step);
        QVERIFY(screen->heat().isComplete());
        QTest::mouseClick(ConfirmButton(screen.get()), Qt::LeftButton);
        QCOMPARE(folder.readLines(QStringLiteral("jizda1.dat")), race::HeatResultLines(whole.results()));
        QVERIFY(!folder.exists(QStringLiteral("jizda1.run")));
    }
};

QTEST_MAIN(TestHeatSafety)
#include "tst_heatsafety.moc"
