#pragma once
// Helpers of the heat screen tests: the screen's controls by name, what they
// show, and a race folder with a simple line-up.

#include "race/heat/HeatRun.h"
#include "screens/heat/JizdaX.h"
#include "screens/heat/LaneButton.h"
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
inline void CheckRendered(JizdaX *screen)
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

// The clocks of every heat screen, driven by the test: the monotonic clock
// reads *now, the time of day is startOfDayMs + *now. The real ones come back
// when it goes.
class FakeClocks
{
public:
    FakeClocks(const qint64 *now, qint64 startOfDayMs)
        : m_kept(JizdaX::DefaultClocks())
    {
        JizdaX::DefaultClocks() = {[now] { return *now; },
                                   [now, startOfDayMs] { return startOfDayMs + *now; }};
    }
    ~FakeClocks() { JizdaX::DefaultClocks() = m_kept; }
    FakeClocks(const FakeClocks &) = delete;
    FakeClocks &operator=(const FakeClocks &) = delete;

private:
    JizdaX::Clocks m_kept;
};

// The key of lane k: 1 to 9, and 0 for lane 10.
inline Qt::Key LaneKey(int lane)
{
    return lane == 10 ? Qt::Key_0 : Qt::Key(Qt::Key_1 + lane - 1);
}

} // namespace heattest
