#pragma once
// Helpers of the heat screen tests: what the screen's controls show, and a
// race folder with a simple line-up.

#include "race/heat/HeatRun.h"
#include "screens/heat/HeatScreen.h"
#include "screens/heat/LaneButton.h"
#include "support/FakeOutside.h"
#include "support/HeatControls.h"
#include "support/ResultsControls.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"

#include <QDir>
#include <QLabel>
#include <QTest>

namespace heattest {

using testsupport::RaceFolder;
using namespace heatcontrols;

// The caption of lane 1..10's button.
inline QString LaneCaption(QWidget *screen, int lane)
{
    return LaneButtonOf(screen, lane)->caption();
}

// The face of lane 1..10's picture.
inline QString LaneFace(QWidget *screen, int lane)
{
    return LanePicture(screen, lane)->faceName();
}

// The running order's rows shown, the first first.
inline QStringList Rows(QWidget *screen)
{
    QStringList rows;
    for (int row = 1; row <= 10; ++row)
        if (RunningOrderRow(screen, row)->isVisible())
            rows << RunningOrderRow(screen, row)->text();
    return rows;
}

inline QStringList Files(const RaceFolder &folder)
{
    return QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

// A race of n riders with one line-up for all six heats: 1, 2, …, n.
inline void MakeRace(const RaceFolder &folder, int riders)
{
    QStringList names;
    QString line;
    for (int i = 1; i <= riders; ++i) {
        names << QStringLiteral("Jezdec č. %1").arg(i);
        line += QString::number(i) + u',';
    }
    testsupport::WriteStartList(folder, names);
    folder.writeLines(QStringLiteral("%1.dat").arg(riders), QStringList(6, line));
}

// Every control shows what the heat's view says.
inline void CheckRendered(HeatScreen *screen)
{
    const race::HeatView v = screen->heat().view();
    QCOMPARE(screen->windowTitle(), v.windowTitle);
    QCOMPARE(Banner(screen)->text(), v.banner);
    QCOMPARE(Heading(screen)->text(), v.heading);
    QCOMPARE(LapLabel(screen)->text(), v.lapText);
    QCOMPARE(LapLabel(screen)->isVisible(), v.lapVisible);
    QCOMPARE(BigClock(screen)->text(), v.bigClock);
    QCOMPARE(SmallClock(screen)->text(), v.smallClock);
    QCOMPARE(SmallClock(screen)->isVisible(), v.smallClockVisible);
    QCOMPARE(CancelLabel(screen)->isVisible(), v.cancelVisible);
    QCOMPARE(ExitButton(screen)->isVisible(), v.exitVisible);
    QCOMPARE(StartButton(screen)->isVisible(), v.startVisible);
    QCOMPARE(ConfirmButton(screen)->isVisible(), v.confirmVisible);
    QCOMPARE(Photo(screen)->isVisible(), v.photoVisible);
    // "Zpět" from START on, greyed while nothing can be taken back.
    QCOMPARE(UndoLabel(screen)->isVisible(), screen->heat().isStarted());
    QCOMPARE(UndoLabel(screen)->isEnabled(), screen->heat().canUndo());
    for (int lane = 1; lane <= 10; ++lane) {
        const race::LaneView &view = v.lanes[size_t(lane - 1)];
        QCOMPARE(LaneCaption(screen, lane), view.caption);
        QCOMPARE(LaneButtonOf(screen, lane)->isVisible(), view.buttonVisible);
        QCOMPARE(LaneButtonOf(screen, lane)->isEnabled(), view.buttonEnabled);
        QCOMPARE(LanePicture(screen, lane)->isVisible(), view.pictureVisible);
        QCOMPARE(LapsDoneLabel(screen, lane)->text(), view.lapsDone);
        QCOMPARE(LapsLeftLabel(screen, lane)->text(), view.lapsLeft);
        QCOMPARE(RetireLabel(screen, lane)->isEnabled(), view.dnfEnabled);
        QCOMPARE(RunningOrderRow(screen, lane)->text(), v.rows[size_t(lane - 1)].text);
    }
}

// Sets the test's clock to ms after its zero, the time of day moving alike.
inline void SetClock(testsupport::FakeClock &clock, qint64 ms)
{
    clock.advance(ms - clock.monotonic);
}

// The test's clock at its zero, at time of day startOfDayMs.
inline void ResetClock(testsupport::FakeClock &clock, qint64 startOfDayMs = 36000000)
{
    clock.monotonic = 0;
    clock.timeOfDay = startOfDayMs;
}

// The heat screen's clock; it needs nothing else from outside.
inline race::Outside ClockOnly(testsupport::FakeClock &clock)
{
    return {&clock, nullptr, nullptr};
}

// The key of lane k: 1 to 9, and 0 for lane 10.
inline Qt::Key LaneKey(int lane)
{
    return lane == 10 ? Qt::Key_0 : Qt::Key(Qt::Key_1 + lane - 1);
}

} // namespace heattest
