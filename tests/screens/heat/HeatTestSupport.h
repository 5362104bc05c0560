#pragma once
// Helpers of the heat screen tests: the screen's controls by name, what they
// show, and a race folder with a simple line-up.

#include "race/heat/HeatRun.h"
#include "screens/heat/HeatScreen.h"
#include "screens/heat/LaneButton.h"
#include "support/FakeOutside.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"

#include <QDir>
#include <QLabel>
#include <QTest>

namespace heattest {

using testsupport::RaceFolder;

using testsupport::Child;

inline QString Text(QWidget *screen, const QString &name)
{
    return Child<QLabel>(screen, name)->text();
}

inline bool Shown(QWidget *screen, const QString &name)
{
    return Child<QWidget>(screen, name)->isVisible();
}

inline LaneButton *Lane(QWidget *screen, int i)
{
    return Child<LaneButton>(screen, QStringLiteral("Command3_%1").arg(i));
}

inline QString Caption(QWidget *screen, int i)
{
    return Lane(screen, i)->caption();
}

inline QString Face(QWidget *screen, int i)
{
    return Child<ui::PictureBox>(screen, QStringLiteral("Picture1_%1").arg(i))->faceName();
}

inline QStringList Rows(QWidget *screen)
{
    QStringList rows;
    for (int i = 0; i < 10; ++i)
        if (Shown(screen, QStringLiteral("Label8_%1").arg(i)))
            rows << Text(screen, QStringLiteral("Label8_%1").arg(i));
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
    const race::HeatView &v = screen->heat().view();
    QCOMPARE(screen->windowTitle(), v.windowTitle);
    QCOMPARE(Text(screen, QStringLiteral("Label1")), v.banner);
    QCOMPARE(Text(screen, QStringLiteral("Label3")), v.heading);
    QCOMPARE(Text(screen, QStringLiteral("Label7")), v.lapText);
    QCOMPARE(Shown(screen, QStringLiteral("Label7")), v.lapVisible);
    QCOMPARE(Text(screen, QStringLiteral("Label2")), v.bigClock);
    QCOMPARE(Text(screen, QStringLiteral("Label4")), v.smallClock);
    QCOMPARE(Shown(screen, QStringLiteral("Label4")), v.smallClockVisible);
    QCOMPARE(Shown(screen, QStringLiteral("Label9")), v.cancelVisible);
    QCOMPARE(Shown(screen, QStringLiteral("Command1")), v.exitVisible);
    QCOMPARE(Shown(screen, QStringLiteral("Command2")), v.startVisible);
    QCOMPARE(Shown(screen, QStringLiteral("Command4")), v.confirmVisible);
    QCOMPARE(Shown(screen, QStringLiteral("Picture2")), v.photoVisible);
    // "Zpět" from START on, greyed while nothing can be taken back.
    QCOMPARE(Shown(screen, QStringLiteral("Label11")), screen->heat().isStarted());
    QCOMPARE(Child<QWidget>(screen, QStringLiteral("Label11"))->isEnabled(),
             screen->history().canUndo());
    for (int i = 0; i < 10; ++i) {
        const race::LaneView &lane = v.lanes[size_t(i)];
        const QString n = QString::number(i);
        QCOMPARE(Caption(screen, i), lane.caption);
        QCOMPARE(Lane(screen, i)->isVisible(), lane.buttonVisible);
        QCOMPARE(Lane(screen, i)->isEnabled(), lane.buttonEnabled);
        QCOMPARE(Shown(screen, QStringLiteral("Picture1_") + n), lane.pictureVisible);
        QCOMPARE(Text(screen, QStringLiteral("Label6_") + n), lane.lapsDone);
        QCOMPARE(Text(screen, QStringLiteral("Label5_") + n), lane.lapsLeft);
        QCOMPARE(Child<QWidget>(screen, QStringLiteral("Label10_") + n)->isEnabled(),
                 lane.dnfEnabled);
        QCOMPARE(Text(screen, QStringLiteral("Label8_") + n), v.rows[size_t(i)].text);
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

// Does what the operator's action `slot` on the screen does, as its control
// would ("startPressed", "lanePressed" with a lane, …).
inline void Act(HeatScreen *screen, const char *slot)
{
    if (!QMetaObject::invokeMethod(screen, slot, Qt::DirectConnection))
        qFatal("the heat screen has no slot %s", slot);
}

inline void Act(HeatScreen *screen, const char *slot, int lane)
{
    if (!QMetaObject::invokeMethod(screen, slot, Qt::DirectConnection, Q_ARG(int, lane)))
        qFatal("the heat screen has no slot %s(int)", slot);
}

// A whole press of lane (1..10): down, the press, up.
inline void PressLane(HeatScreen *screen, int lane)
{
    Act(screen, "laneDown", lane);
    Act(screen, "lanePressed", lane);
    Act(screen, "laneReleased", lane);
}

// The key of lane k: 1 to 9, and 0 for lane 10.
inline Qt::Key LaneKey(int lane)
{
    return lane == 10 ? Qt::Key_0 : Qt::Key(Qt::Key_1 + lane - 1);
}

} // namespace heattest
