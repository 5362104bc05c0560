// The heat screen driven as the operator drives it: mouse-down on START,
// presses on the lane buttons, double-clicks on "DNF" and "Cancel", EXIT and
// the confirmation, with the race clock given by the test.

#include "race/RaceDay.h"
#include "race/heat/HeatRun.h"
#include "screens/heat/HeatScreen.h"
#include "screens/heat/LaneButton.h"
#include "screens/heat/HeatTestSupport.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

using testsupport::RaceFolder;
using namespace heattest;

// Each slot loads a fixture race into m_day and opens a HeatScreen on m_clock. It then drives the
// screen with QTest mouse and key events and reads the widgets back through the heattest helpers.
// Every slot has to leave its screen hidden, because cleanup fails on any visible top-level
// widget.
class TestHeatScreen : public QObject
{
    Q_OBJECT

    race::RaceDay m_day;
    // One fake clock serves every slot. start and press set it just before each event, so the heat
    // records exactly the times the test chose; the screen only sees it through ClockOnly.
    testsupport::FakeClock m_clock;

    // Opens heat `heat` of the loaded race as the main screen would, shown
    // but not modal, on the test's clock.
    std::unique_ptr<HeatScreen> open(int heat)
    {
        // With no parent the screen is a top-level window, which is why cleanup can find it. A
        // screen whose load aborted is returned but never shown, so callers check loadAborted when
        // it matters.
        auto screen = std::make_unique<HeatScreen>(nullptr, m_day, ClockOnly(m_clock), heat);
        if (!screen->loadAborted())
            screen->show();
        return screen;
    }

    // Only a press is sent, with no release. START acts on mouse-down, and the default time of
    // 1000 becomes the heat's start time.
    void start(HeatScreen *screen, qint64 at = 1000)
    {
        SetClock(m_clock, at);
        QTest::mousePress(StartButton(screen), Qt::LeftButton);
    }

    // A full click (press and release inside the button) is what counts a lap. The clock is set
    // first, so the lap is stamped at `at`.
    void press(HeatScreen *screen, int lane, qint64 at)
    {
        SetClock(m_clock, at);
        QTest::mouseClick(LaneButtonOf(screen, lane), Qt::LeftButton);
    }

private slots:
    // Runs after every slot. Any widget still visible fails the test, with its object name as the
    // message, so a slot must end with hideScreen or let EXIT, Escape, Cancel or confirm hide the
    // screen.
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void loadShowsTheLineupAndWaits()
    {
        testsupport::UiTestMode uiMode;
        RaceFolder folder(3);
        folder.copyFixture(QStringLiteral("heat-three"));
        QVERIFY(folder.load(&m_day));
        auto screen = open(2);   // line 2: 3, 1, 2
        QVERIFY(!screen->loadAborted());
        QCOMPARE(screen->windowTitle(), QStringLiteral("Jízda 2."));
        // The screen has a fixed size.
        QCOMPARE(screen->size(), QSize(796, 526));
        QCOMPARE(LaneCaption(screen.get(), 1), QStringLiteral("Eva Černá"));
        QCOMPARE(LaneCaption(screen.get(), 3), QStringLiteral("Petr Dvořák"));
        // Before START the lane buttons are disabled. Lane 4 is hidden because this heat has three
        // riders.
        QVERIFY(!LaneButtonOf(screen.get(), 1)->isEnabled());
        QVERIFY(!LaneButtonOf(screen.get(), 4)->isVisible());
        // With no laps done, each running-order row shows only its place.
        QCOMPARE(Rows(screen.get()), QStringList({QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3.")}));
        QCOMPARE(Heading(screen.get())->text(), QStringLiteral("Průběžné pořadí"));
        QCOMPARE(LapLabel(screen.get())->text(), QStringLiteral("Kolo"));
        QVERIFY(!CancelLabel(screen.get())->isVisible());
        QVERIFY(!ConfirmButton(screen.get())->isVisible());
        QVERIFY(!LanePicture(screen.get(), 1)->isVisible());
        QVERIFY(!RetireLabel(screen.get(), 1)->isVisible());
        QVERIFY(StartButton(screen.get())->isVisible());
        QVERIFY(Photo(screen.get())->isVisible());
        CheckRendered(screen.get());
        // The kart photo lies over grid boxes 1, 3 and 5, but not over their
        // numbers: each stands in yellow where the grid has it.
        const QImage shown = screen->grab().toImage();
        // The boxes start at y = 72, 152 and 232 and are sampled 16 px tall by 14 px wide (x
        // 50..63), which is 224 pixels each. At least 10 of them must be yellow (red > 200, green
        // > 170, blue < 90), and the failure message names the box's top.
        for (const int top : {72, 152, 232}) {
            int yellow = 0;
            for (int y = top; y < top + 16; ++y)
                for (int x = 50; x < 64; ++x) {
                    const QColor c = shown.pixelColor(x, y);
                    yellow += c.red() > 200 && c.green() > 170 && c.blue() < 90;
                }
            QVERIFY2(yellow >= 10, qPrintable(QString::number(top)));
        }

        // A lane press before START counts nothing.
        SetClock(m_clock, 5000);
        // Both the direct helper call and a real click on lane 2 are ignored before START. No laps
        // are counted and no action is logged.
        LanePressed(screen.get(), 1);
        QTest::mouseClick(LaneButtonOf(screen.get(), 2), Qt::LeftButton);
        QCOMPARE(screen->heat().state().lane(1).lapsDone, std::int16_t(0));
        QVERIFY(screen->heat().actions().isEmpty());

        // The banner slides in on its timer, then blinks.
        auto *timer2 = SlideTimer(screen.get());
        // The slide timer ticks every 30 ms. The banner starts as 48 spaces followed by its text,
        // and QTRY waits until the full text "Jízda 2.    3 kola" has slid in.
        QCOMPARE(timer2->interval(), 30);
        QVERIFY(timer2->isActive());
        QVERIFY(Banner(screen.get())->text().startsWith(QString(48, u' ')));
        QTRY_COMPARE(Banner(screen.get())->text(), QStringLiteral("Jízda 2.    3 kola"));
        // Once the slide ends, its timer stops and the 900 ms blink timer takes over.
        QVERIFY(!timer2->isActive());
        auto *timer3 = BlinkTimer(screen.get());
        QVERIFY(timer3->isActive());
        QCOMPARE(timer3->interval(), 900);
        // Each blink tick toggles the banner: hidden, visible, then hidden again after the third
        // tick.
        TickBlink(screen.get());
        QVERIFY(!Banner(screen.get())->isVisible());
        TickBlink(screen.get());
        QVERIFY(Banner(screen.get())->isVisible());
        TickBlink(screen.get());
        // START makes the banner visible again even though the last tick hid it, and it stops the
        // blink timer.
        start(screen.get());
        QVERIFY(Banner(screen.get())->isVisible());
        QVERIFY(!timer3->isActive());
        screen->hideScreen();
    }

    void startActsOnMouseDown()
    {
        testsupport::UiTestMode uiMode;
        RaceFolder folder(3);
        folder.copyFixture(QStringLiteral("heat-three"));
        QVERIFY(folder.load(&m_day));
        auto screen = open(1);
        start(screen.get());   // no release needed
        // The heat counts as started on mouse-down alone.
        QVERIFY(screen->heat().isStarted());
        // After START the screen swaps controls: START, EXIT and the photo go, and Cancel, the lap
        // counter, enabled kart lanes and DNF labels appear.
        QVERIFY(!StartButton(screen.get())->isVisible());
        QVERIFY(!ExitButton(screen.get())->isVisible());
        QVERIFY(!Photo(screen.get())->isVisible());
        QVERIFY(CancelLabel(screen.get())->isVisible());
        QCOMPARE(LapLabel(screen.get())->text(), QStringLiteral("Kolo 1"));
        for (int lane = 1; lane <= 3; ++lane) {
            QVERIFY(LaneButtonOf(screen.get(), lane)->isEnabled());
            QCOMPARE(LaneFace(screen.get(), lane), QStringLiteral("heat_lane_kart"));
            QVERIFY(RetireLabel(screen.get(), lane)->isVisible());
        }
        auto *timer1 = ClockTimer(screen.get());
        QVERIFY(timer1->isActive());
        // The big clock is refreshed by a 20 ms timer.
        QCOMPARE(timer1->interval(), 20);
        // The start was at 1000, so the elapsed time is 5250 ms. It reads 00:05:25: minutes,
        // seconds, then hundredths. QTRY waits for the timer to show it.
        SetClock(m_clock, 1000 + 5250);
        QTRY_COMPARE(BigClock(screen.get())->text(), QStringLiteral("00:05:25"));
        CheckRendered(screen.get());
        screen->hideScreen();
    }

    // Down decorates, the click counts, up puts "# name #" on a finisher.
    void pressDecorationOrder()
    {
        testsupport::UiTestMode uiMode;
        RaceFolder folder(1);
        folder.copyFixture(QStringLiteral("heat-three"));
        QVERIFY(folder.load(&m_day));
        auto screen = open(1);
        start(screen.get(), 0);
        LaneButton *lane = LaneButtonOf(screen.get(), 2);
        SetClock(m_clock, 42000);
        // Mouse-down only decorates the caption as "- name -". No lap is counted yet.
        QTest::mousePress(lane, Qt::LeftButton);
        QCOMPARE(lane->caption(), QStringLiteral("- Petr Dvořák -"));
        QCOMPARE(screen->heat().state().lane(2).lapsDone, std::int16_t(0));
        // The release inside the button counts the lap. In this race a single lap finishes lane 2:
        // the caption becomes "# name #", the button is disabled, the face shows the finish
        // picture, laps left reads 0, and DNF no longer applies.
        QTest::mouseRelease(lane, Qt::LeftButton);
        QCOMPARE(lane->caption(), QStringLiteral("# Petr Dvořák #"));
        QCOMPARE(lane->text(), QStringLiteral("# Petr Dvořák #"));
        QVERIFY(!lane->isEnabled());
        QCOMPARE(screen->heat().state().lane(2).lapsDone, std::int16_t(1));
        QCOMPARE(screen->heat().state().finished, std::int16_t(1));
        QCOMPARE(LaneFace(screen.get(), 2), QStringLiteral("ikona-finish.jpg"));
        QCOMPARE(LapsLeftLabel(screen.get(), 2)->text(), QStringLiteral("Zbývá: 0"));
        QVERIFY(!RetireLabel(screen.get(), 2)->isEnabled());

        // Released away from the button: no lap, the plain name again.
        LaneButton *other = LaneButtonOf(screen.get(), 1);
        QTest::mousePress(other, Qt::LeftButton);
        // A release at (-20, -20) falls outside the button. Nothing is counted, and the plain
        // caption returns.
        QTest::mouseRelease(other, Qt::LeftButton, {}, QPoint(-20, -20));
        QCOMPARE(other->caption(), QStringLiteral("Jan Novák"));
        QCOMPARE(screen->heat().state().lane(1).lapsDone, std::int16_t(0));
        // The right button decorates but does not count.
        QTest::mousePress(other, Qt::RightButton);
        QCOMPARE(other->caption(), QStringLiteral("- Jan Novák -"));
        QTest::mouseRelease(other, Qt::RightButton);
        QCOMPARE(other->caption(), QStringLiteral("Jan Novák"));
        QCOMPARE(screen->heat().state().lane(1).lapsDone, std::int16_t(0));
        // Keyboard focus never reaches a lane button.
        QCOMPARE(other->focusPolicy(), Qt::NoFocus);
        screen->hideScreen();
    }

    void runningOrderOnScreen()
    {
        testsupport::UiTestMode uiMode;
        RaceFolder folder(3);
        folder.copyFixture(QStringLiteral("heat-three"));
        QVERIFY(folder.load(&m_day));
        auto screen = open(1);   // lanes: Jan Novák, Petr Dvořák, Eva Černá
        start(screen.get(), 0);
        // Lap 1 of Jan at 30000: the lap counter moves to "Kolo 2" and the order is headed as
        // after lap 1, listing only the riders who have completed that lap.
        press(screen.get(), 1, 30000);
        QCOMPARE(LapLabel(screen.get())->text(), QStringLiteral("Kolo 2"));
        QCOMPARE(Heading(screen.get())->text(), QStringLiteral("Průběžné pořadí po 1. kole"));
        QCOMPARE(Rows(screen.get()), QStringList({QStringLiteral("1. Jan Novák"), QStringLiteral("2."), QStringLiteral("3.")}));
        QCOMPARE(LapsDoneLabel(screen.get(), 1)->text(), QStringLiteral("Odjeto: 1"));
        QCOMPARE(LapsLeftLabel(screen.get(), 1)->text(), QStringLiteral("Zbývá: 2"));
        // Petr completes lap 1 second, so he fills place 2.
        press(screen.get(), 2, 31000);
        QCOMPARE(Rows(screen.get()), QStringList({QStringLiteral("1. Jan Novák"), QStringLiteral("2. Petr Dvořák"), QStringLiteral("3.")}));
        // When Jan completes lap 2, the heading moves to lap 2. The rows are rebuilt for that lap,
        // so only Jan is listed.
        press(screen.get(), 1, 60000);
        QCOMPARE(Heading(screen.get())->text(), QStringLiteral("Průběžné pořadí po 2. kole"));
        QCOMPARE(Rows(screen.get()), QStringList({QStringLiteral("1. Jan Novák"), QStringLiteral("2."), QStringLiteral("3.")}));
        // Eva's first lap at 61000 belongs to lap 1, so the lap-2 order is unchanged. Her own
        // laps-done label still counts it.
        press(screen.get(), 3, 61000);
        QCOMPARE(Rows(screen.get()), QStringList({QStringLiteral("1. Jan Novák"), QStringLiteral("2."), QStringLiteral("3.")}));
        QCOMPARE(LapsDoneLabel(screen.get(), 3)->text(), QStringLiteral("Odjeto: 1"));
        CheckRendered(screen.get());

        // The same actions replayed give the same screen.
        const race::HeatRun replayed =
            race::HeatRun::Replayed(screen->heat().setup(), screen->heat().actions());
        QVERIFY(race::HeatHistory(replayed).view() == screen->heat().view());
        QVERIFY(replayed.state() == screen->heat().state());
        screen->hideScreen();
    }

    void leaderFinishFreezesTheBigClock()
    {
        testsupport::UiTestMode uiMode;
        RaceFolder folder(1);
        folder.copyFixture(QStringLiteral("heat-three"));
        QVERIFY(folder.load(&m_day));
        auto screen = open(1);
        start(screen.get(), 0);
        // In this race lane 2 finishes with one press at 41230 ms. The big clock freezes at
        // 00:41:23, the heading becomes final and the lap label reads FINISH.
        press(screen.get(), 2, 41230);
        QCOMPARE(BigClock(screen.get())->text(), QStringLiteral("00:41:23"));
        QCOMPARE(Heading(screen.get())->text(), QStringLiteral("Konečné pořadí"));
        QCOMPARE(LapLabel(screen.get())->text(), QStringLiteral("FINISH"));
        // The big clock stays frozen at 00:41:23 while the small clock keeps running: 50000 ms
        // reads 00:50:00.
        SetClock(m_clock, 50000);
        TickClock(screen.get());
        QCOMPARE(BigClock(screen.get())->text(), QStringLiteral("00:41:23"));
        QCOMPARE(SmallClock(screen.get())->text(), QStringLiteral("00:50:00"));
        // Once the last two riders finish, the heat is complete. The lap and small-clock labels
        // hide, the clock timer stops, every lane is disabled and confirm appears.
        press(screen.get(), 3, 52000);
        press(screen.get(), 1, 53000);
        QVERIFY(screen->heat().isComplete());
        QVERIFY(!LapLabel(screen.get())->isVisible());
        QVERIFY(!SmallClock(screen.get())->isVisible());
        QVERIFY(ConfirmButton(screen.get())->isVisible());
        QVERIFY(CancelLabel(screen.get())->isVisible());
        QVERIFY(!ClockTimer(screen.get())->isActive());
        for (int lane = 1; lane <= 3; ++lane)
            QVERIFY(!LaneButtonOf(screen.get(), lane)->isEnabled());
        // The final order follows finishing times: lane 2 at 41230, lane 3 at 52000, lane 1 at
        // 53000.
        QCOMPARE(Rows(screen.get()), QStringList({QStringLiteral("1. Petr Dvořák"), QStringLiteral("2. Eva Černá"), QStringLiteral("3. Jan Novák")}));
        CheckRendered(screen.get());
        screen->hideScreen();
    }

    void retirementByDoubleClick()
    {
        testsupport::UiTestMode uiMode;
        RaceFolder folder(2);
        folder.copyFixture(QStringLiteral("heat-three"));
        QVERIFY(folder.load(&m_day));
        auto screen = open(1);
        // The DNF label says how to retire, from the mouse and the keys.
        QCOMPARE(RetireLabel(screen.get(), 3)->toolTip(),
                 u"Odstoupení jezdce dráhy 3: dvojklik na DNF, nebo Ctrl+3 (Ctrl s klávesou dráhy). "
                 "Vrátit: Ctrl+Z nebo Zpět."_qs);
        // Lane 10's shortcut is given as Ctrl+0.
        QVERIFY(RetireLabel(screen.get(), 10)->toolTip().contains(u"Ctrl+0"_qs));
        // Before START the DNF labels are hidden and a retirement does nothing.
        Retire(screen.get(), 1);
        QVERIFY(screen->heat().actions().isEmpty());
        start(screen.get(), 0);
        press(screen.get(), 3, 30000);
        // Lane 3 retires after one lap. Its row is marked DNF and its face shows the DNF picture.
        // The button is disabled, while its three labels stay visible but disabled.
        QTest::mouseDClick(RetireLabel(screen.get(), 3), Qt::LeftButton);
        QCOMPARE(RunningOrderRow(screen.get(), 3)->text(), QStringLiteral("3. DNF - Eva Černá"));
        QCOMPARE(LaneFace(screen.get(), 3), QStringLiteral("ikona-dnf.jpg"));
        QVERIFY(!LaneButtonOf(screen.get(), 3)->isEnabled());
        for (QWidget *label : {LapsLeftLabel(screen.get(), 3), LapsDoneLabel(screen.get(), 3),
                               RetireLabel(screen.get(), 3)}) {
            QVERIFY(label->isVisible());
            QVERIFY(!label->isEnabled());
        }
        // Lanes 1 and 2 are the two riders still counted after Eva retires.
        QCOMPARE(screen->heat().state().ridersCounted, std::int16_t(2));
        QCOMPARE(screen->heat().state().place(3).value, 2.0);

        // Lane 1 finishes; its DNF label no longer acts.
        press(screen.get(), 1, 40000);
        // Lane 1's second lap finishes it. A double-click on its DNF label then changes nothing,
        // and confirm stays hidden while lane 2 is still running.
        press(screen.get(), 1, 80000);
        QTest::mouseDClick(RetireLabel(screen.get(), 1), Qt::LeftButton);
        QCOMPARE(screen->heat().state().ridersCounted, std::int16_t(2));
        QVERIFY(!ConfirmButton(screen.get())->isVisible());

        // The last rider retires: the heat is complete at once.
        SetClock(m_clock, 90000);
        // Retiring the only rider still running completes the heat straight away. Confirm appears,
        // and the clock timer and lap label are switched off as after a normal finish.
        QTest::mouseDClick(RetireLabel(screen.get(), 2), Qt::LeftButton);
        QVERIFY(screen->heat().isComplete());
        QCOMPARE(RunningOrderRow(screen.get(), 2)->text(), QStringLiteral("2. DNF - Petr Dvořák"));
        QVERIFY(ConfirmButton(screen.get())->isVisible());
        QVERIFY(!LapLabel(screen.get())->isVisible());
        QVERIFY(!ClockTimer(screen.get())->isActive());
        CheckRendered(screen.get());
        screen->hideScreen();
    }

    void cancel_data()
    {
        // The four rows cross the box answer (true drops the heat) with whether the heat was
        // complete when Cancel was used.
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("complete");
        QTest::newRow("running, kept") << false << false;
        QTest::newRow("running, dropped") << true << false;
        QTest::newRow("complete, kept") << false << true;
        QTest::newRow("complete, dropped") << true << true;
    }
    void cancel()
    {
        QFETCH(bool, answer);
        QFETCH(bool, complete);
        testsupport::UiTestMode uiMode;
        RaceFolder folder(1);
        folder.copyFixture(QStringLiteral("heat-three"));
        QVERIFY(folder.load(&m_day));
        // The folder listing is taken before the screen opens, so every file the heat creates must
        // be gone by the end.
        const QStringList files = Files(folder);
        auto screen = open(1);
        start(screen.get(), 0);
        press(screen.get(), 1, 40000);
        if (complete) {
            press(screen.get(), 2, 41000);
            press(screen.get(), 3, 42000);
        }
        const race::HeatView before = screen->heat().view();
        // Queues the answer for the next question box. Exactly one box is expected after the
        // double-click.
        ui::QueueAnswer(answer);
        QTest::mouseDClick(CancelLabel(screen.get()), Qt::LeftButton);
        QCOMPARE(ui::ShownBoxes().size(), 1);
        const ui::ShownBox box = ui::ShownBoxes().first();
        QCOMPARE(box.title, QStringLiteral("CANCEL"));
        QCOMPARE(box.text, QStringLiteral("Zrušit jízdu?"));
        QCOMPARE(box.icon, ui::BoxIcon::Warning);
        QVERIFY(box.question);
        // The screen hides only when the answer drops the heat.
        QCOMPARE(screen->isVisible(), !answer);
        if (!answer) {
            QVERIFY(screen->heat().view() == before);
            // A kept running heat keeps its clock timer. A kept complete heat has none running.
            QCOMPARE(ClockTimer(screen.get())->isActive(), !complete);
            // The heat goes on, and so does its run file.
            QVERIFY(folder.exists(QStringLiteral("jizda1.run")));
            screen->hideScreen();
            // The test removes the run file itself so the final listing matches the one taken
            // before opening.
            QVERIFY(QFile::remove(folder.file(QStringLiteral("jizda1.run"))));
        }
        // A dropped heat leaves nothing behind, not even its run file.
        QCOMPARE(Files(folder), files);
    }

    void exitAndEscape()
    {
        testsupport::UiTestMode uiMode;
        RaceFolder folder(3);
        folder.copyFixture(QStringLiteral("heat-three"));
        QVERIFY(folder.load(&m_day));
        const QStringList files = Files(folder);
        {
            auto screen = open(1);
            // Before START, EXIT and Escape close the screen without asking anything.
            QTest::mouseClick(ExitButton(screen.get()), Qt::LeftButton);
            QVERIFY(!screen->isVisible());
            QVERIFY(ui::ShownBoxes().isEmpty());
        }
        {
            auto screen = open(1);
            QTest::keyClick(screen.get(), Qt::Key_Escape);
            QVERIFY(!screen->isVisible());
            QVERIFY(ui::ShownBoxes().isEmpty());
        }
        {
            // After START, Escape asks like "Cancel" and Cancel keeps the heat.
            auto screen = open(1);
            start(screen.get());
            // With no answer queued, the box leaves the heat on screen.
            QTest::keyClick(screen.get(), Qt::Key_Escape);
            QVERIFY(screen->isVisible());
            QCOMPARE(ui::ShownBoxes().size(), 1);
            QCOMPARE(ui::ShownBoxes().first().text, QStringLiteral("Zrušit jízdu?"));
            PressExit(screen.get());   // EXIT is hidden and does nothing after START
            QVERIFY(screen->isVisible());
            // The kept heat's run file exists until the test deletes it after hiding.
            QVERIFY(folder.exists(QStringLiteral("jizda1.run")));
            screen->hideScreen();
            QVERIFY(QFile::remove(folder.file(QStringLiteral("jizda1.run"))));
        }
        QCOMPARE(Files(folder), files);
    }

    void confirmStoresAndShowsResults()
    {
        testsupport::UiTestMode uiMode;
        RaceFolder folder(1);
        folder.copyFixture(QStringLiteral("heat-three"));
        QVERIFY(folder.load(&m_day));
        // The handler runs once ShowCentredModal opens the screen modally. It plays the whole heat
        // inside the modal call, and confirm must hide the screen so that the call returns.
        ui::QueueModalHandler([this](ui::ModalScreen *opened) {
            auto *screen = qobject_cast<HeatScreen *>(opened);
            QVERIFY(screen);
            start(screen, 0);
            press(screen, 3, 61500);
            press(screen, 1, 62250);
            QTest::mouseDClick(RetireLabel(screen, 2), Qt::LeftButton);
            QTest::mouseClick(ConfirmButton(screen), Qt::LeftButton);
            QVERIFY(!screen->isVisible());
        });
        // ResetClock is called here, since this slot does not go through open().
        ResetClock(m_clock);
        ui::ShowCentredModal<HeatScreen>(nullptr, m_day, ClockOnly(m_clock), 3);   // line 3: 2, 3, 1
        // The heat screen closes; the main screen opens the heat's results.
        QCOMPARE(ui::OpenedScreens(), QStringList({heatcontrols::ScreenName()}));
        // The heat file alternates rider name and value. Lap times in ms are written in seconds
        // with a decimal comma: 61500 becomes "61,5" and 62250 becomes "62,25". Eva, who retired,
        // gets "1".
        QCOMPARE(folder.readLines(QStringLiteral("jizda3.dat")),
                 QStringList({QStringLiteral("Jan Novák"), QStringLiteral("61,5"),
                              QStringLiteral("Petr Dvořák"), QStringLiteral("62,25"),
                              QStringLiteral("Eva Černá"), QStringLiteral("1")}));
        // Scores are kept per rider, not per lane: rider 1 is Jan, 2 is Petr and 3 is Eva.
        QCOMPARE(m_day.score(1).points, 10);
        QCOMPARE(m_day.score(2).points, 7);
        QCOMPARE(m_day.score(3).points, 5);
        QCOMPARE(m_day.score(3).places[0], 3);
        QCOMPARE(folder.readLines(QStringLiteral("table.dat")).mid(14, 7),
                 QStringList({QStringLiteral("Eva Černá"), QStringLiteral("5"), QStringLiteral("1"),
                              QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0"),
                              QStringLiteral("0")}));
    }

    // A folder where table.dat belongs: nothing is stored, the heat stays on
    // the screen, and the press works once the folder is gone.
    void failedConfirmKeepsTheHeat()
    {
        testsupport::UiTestMode uiMode;
        RaceFolder folder(1);
        folder.copyFixture(QStringLiteral("heat-three"));
        QVERIFY(folder.load(&m_day));
        QVERIFY(QFile::remove(folder.file(QStringLiteral("table.dat"))));
        // A directory named table.dat makes storing fail. The scores are copied first so they can
        // be compared afterwards.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("table.dat")));
        const QList<race::ScoreRow> scores = {m_day.score(1), m_day.score(2), m_day.score(3)};
        auto screen = open(1);
        start(screen.get(), 0);
        press(screen.get(), 1, 40000);
        press(screen.get(), 2, 41000);
        press(screen.get(), 3, 42000);
        // The failed store shows a Stop box and writes no heat file. Scores stay as they were, and
        // the screen stays up with confirm still offered.
        QTest::mouseClick(ConfirmButton(screen.get()), Qt::LeftButton);
        QCOMPARE(ui::ShownBoxes().size(), 1);
        QCOMPARE(ui::ShownBoxes().first().icon, ui::BoxIcon::Stop);
        QVERIFY(ui::ShownBoxes().first().text.contains(QStringLiteral("nepodařilo uložit")));
        QVERIFY(!folder.exists(QStringLiteral("jizda1.dat")));
        QVERIFY((QList<race::ScoreRow>{m_day.score(1), m_day.score(2), m_day.score(3)}) == scores);
        QVERIFY(screen->isVisible());
        QVERIFY(ConfirmButton(screen.get())->isVisible());
        QVERIFY(ui::OpenedScreens().isEmpty());

        // With the directory gone, the same confirm press stores the heat, gives Jan 10 points and
        // hides the screen. No results screen is recorded here, since this screen was opened by
        // open() and not through ShowCentredModal.
        QVERIFY(QDir(folder.path()).rmdir(QStringLiteral("table.dat")));
        QTest::mouseClick(ConfirmButton(screen.get()), Qt::LeftButton);
        QCOMPARE(ui::ShownBoxes().size(), 1);
        QVERIFY(folder.exists(QStringLiteral("jizda1.dat")));
        QCOMPARE(m_day.score(1).points, 10);
        QVERIFY(ui::OpenedScreens().isEmpty());
        QVERIFY(!screen->isVisible());
    }

    void badInputReturnsToTheMainScreen_data()
    {
        // Each row gives a heat number of the "heat-bad" fixture and a fragment the error box must
        // contain.
        QTest::addColumn<int>("heat");
        QTest::addColumn<QString>("problem");
        QTest::newRow("line-up file missing") << 7 << QStringLiteral("extra.dat\u201C nebyl nalezen");
        QTest::newRow("number outside") << 3 << QStringLiteral("řádek 3: startovní číslo 6");
        QTest::newRow("fifth heat") << 5 << QStringLiteral("čtyři jízdy");
    }
    void badInputReturnsToTheMainScreen()
    {
        QFETCH(int, heat);
        QFETCH(QString, problem);
        testsupport::UiTestMode uiMode;
        RaceFolder folder(3);
        folder.copyFixture(QStringLiteral("heat-bad"));
        QVERIFY(folder.load(&m_day));
        const QStringList files = Files(folder);
        // Bad input opens no screen. It shows one box titled with the heat number, and the folder
        // is left exactly as it was.
        ui::ShowCentredModal<HeatScreen>(nullptr, m_day, ClockOnly(m_clock), heat);
        QVERIFY(ui::OpenedScreens().isEmpty());
        QCOMPARE(ui::ShownBoxes().size(), 1);
        QCOMPARE(ui::ShownBoxes().first().title, QStringLiteral("Jízda %1").arg(heat));
        QVERIFY2(ui::ShownBoxes().first().text.contains(problem),
                 qPrintable(ui::ShownBoxes().first().text));
        QCOMPARE(Files(folder), files);
    }

    // Pictures of the screen for a look by eye, written to the build folder.
    void screenshots()
    {
        testsupport::UiTestMode uiMode;
        RaceFolder folder(3);
        // A ten-lane race. Lane 4 has a long name with diacritics, to show how a long caption
        // fits.
        MakeRace(folder, 10);
        QStringList names;
        for (int i = 1; i <= 10; ++i)
            names << (i == 4 ? QStringLiteral("Zdeněk Šťastný-Vodička")
                             : QStringLiteral("Jezdec č. %1").arg(i));
        testsupport::WriteStartList(folder, names);
        QVERIFY(folder.load(&m_day));
        // GPZ_BUILD_DIR must be defined at compile time as a string literal for this concatenation
        // to build.
        const QString dir = QStringLiteral(GPZ_BUILD_DIR "/heat-shots");
        QVERIFY(QDir().mkpath(dir));
        auto screen = open(1);
        // Sixteen slide ticks are sent before the first picture is taken.
        for (int i = 0; i < 16; ++i)
            TickSlide(screen.get());
        QVERIFY(screen->grab().save(dir + QStringLiteral("/1-before-start.png")));
        start(screen.get(), 0);
        // Presses are 700 ms apart from 30000, each listed lane twice. Lane 8 gets no laps and is
        // then retired.
        qint64 t = 30000;
        for (int lap = 1; lap <= 2; ++lap)
            for (int lane : {4, 1, 6, 2, 10, 3, 5, 9, 7})
                press(screen.get(), lane, t += 700);
        Retire(screen.get(), 8);
        SetClock(m_clock, t + 400);
        TickClock(screen.get());
        // Lane 5 is held down during the grab so the mid-heat picture shows the pressed caption.
        // It is released afterwards, inside the button, so that press is counted as a lap.
        LaneButton *held = LaneButtonOf(screen.get(), 5);
        QTest::mousePress(held, Qt::LeftButton);
        QVERIFY(screen->grab().save(dir + QStringLiteral("/2-mid-heat.png")));
        QTest::mouseRelease(held, Qt::LeftButton);
        // Lanes 4, 1 and 6 complete their third lap, so the leader has finished when the third
        // picture is taken four seconds later.
        for (int lane : {4, 1, 6})
            press(screen.get(), lane, t += 900);
        SetClock(m_clock, t + 4000);
        TickClock(screen.get());
        QVERIFY(screen->grab().save(dir + QStringLiteral("/3-leader-finished.png")));
        // The remaining six lanes finish, which completes the heat for the last picture.
        for (int lane : {2, 10, 3, 5, 9, 7})
            press(screen.get(), lane, t += 900);
        QVERIFY(screen->heat().isComplete());
        QVERIFY(screen->grab().save(dir + QStringLiteral("/4-complete.png")));
        CheckRendered(screen.get());
        screen->hideScreen();
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestHeatScreen)
#include "tst_heatscreen.moc"
