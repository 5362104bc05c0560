#pragma once
// The heat screen's controls by what they are, and the operator's actions on
// them. Lanes and running-order rows are numbered from 1, as the screen
// numbers them. The controls keep their designed objectNames; this is the
// only place the tests spell them.

#include "screens/heat/ClickLabel.h"
#include "screens/heat/LaneButton.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"

#include <QTimer>

namespace heatcontrols {

using testsupport::Child;

// The screen's own objectName, as the log of opened screens shows it.
inline QString ScreenName()
{
    return QStringLiteral("JizdaX");
}

// The designed name of a lane's (or a row's) control: numbered from 0.
inline QString Numbered(const char *name, int number)
{
    return QString::fromLatin1(name) + QString::number(number - 1);
}

// "Jízda N.    K kol"
inline ui::Label *Banner(QWidget *screen)
{
    return Child<ui::Label>(screen, QStringLiteral("Label1"));
}

// The kart photo, shown until START.
inline ui::PictureBox *Photo(QWidget *screen)
{
    return Child<ui::PictureBox>(screen, QStringLiteral("Picture2"));
}

// Lane 1..10: its button with the rider's name.
inline LaneButton *LaneButtonOf(QWidget *screen, int lane)
{
    return Child<LaneButton>(screen, Numbered("Command3_", lane));
}

// Lane 1..10: its picture (kart, finish flag, DNF).
inline ui::PictureBox *LanePicture(QWidget *screen, int lane)
{
    return Child<ui::PictureBox>(screen, Numbered("Picture1_", lane));
}

// Lane 1..10: "Odjeto: n".
inline ui::Label *LapsDoneLabel(QWidget *screen, int lane)
{
    return Child<ui::Label>(screen, Numbered("Label6_", lane));
}

// Lane 1..10: "Zbývá: n".
inline ui::Label *LapsLeftLabel(QWidget *screen, int lane)
{
    return Child<ui::Label>(screen, Numbered("Label5_", lane));
}

// Lane 1..10: "DNF", a double-click retires the lane's rider.
inline ui::Label *RetireLabel(QWidget *screen, int lane)
{
    return Child<ui::Label>(screen, Numbered("Label10_", lane));
}

// Row 1..10 of the running order.
inline ui::Label *RunningOrderRow(QWidget *screen, int row)
{
    return Child<ui::Label>(screen, Numbered("Label8_", row));
}

// "Průběžné pořadí …", "Konečné pořadí"
inline ui::Label *Heading(QWidget *screen)
{
    return Child<ui::Label>(screen, QStringLiteral("Label3"));
}

// "Kolo n", "FINISH"
inline ui::Label *LapLabel(QWidget *screen)
{
    return Child<ui::Label>(screen, QStringLiteral("Label7"));
}

inline ui::Label *BigClock(QWidget *screen)
{
    return Child<ui::Label>(screen, QStringLiteral("Label2"));
}

// The clock running on after the leader's finish.
inline ui::Label *SmallClock(QWidget *screen)
{
    return Child<ui::Label>(screen, QStringLiteral("Label4"));
}

inline LaneButton *ExitButton(QWidget *screen)
{
    return Child<LaneButton>(screen, QStringLiteral("Command1"));
}

inline LaneButton *StartButton(QWidget *screen)
{
    return Child<LaneButton>(screen, QStringLiteral("Command2"));
}

// "Potvrdit výsledky jízdy"
inline LaneButton *ConfirmButton(QWidget *screen)
{
    return Child<LaneButton>(screen, QStringLiteral("Command4"));
}

// "Cancel", after START.
inline ui::Label *CancelLabel(QWidget *screen)
{
    return Child<ui::Label>(screen, QStringLiteral("Label9"));
}

// "Zpět", after START.
inline ClickLabel *UndoLabel(QWidget *screen)
{
    return Child<ClickLabel>(screen, QStringLiteral("Label11"));
}

// The race clock's timer (20 ms).
inline QTimer *ClockTimer(QWidget *screen)
{
    return Child<QTimer>(screen, QStringLiteral("Timer1"));
}

// The banner's slide (30 ms).
inline QTimer *SlideTimer(QWidget *screen)
{
    return Child<QTimer>(screen, QStringLiteral("Timer2"));
}

// The banner's blink (900 ms).
inline QTimer *BlinkTimer(QWidget *screen)
{
    return Child<QTimer>(screen, QStringLiteral("Timer3"));
}

// The operator's actions, as the controls report them to the screen. They
// come without an input event of their own: a testsupport::FakeClock puts
// them at its now.

inline void PressStart(QWidget *screen)
{
    emit StartButton(screen)->mouseDown();
}

inline void LaneDown(QWidget *screen, int lane)
{
    emit LaneButtonOf(screen, lane)->mouseDown();
}

inline void LanePressed(QWidget *screen, int lane)
{
    emit LaneButtonOf(screen, lane)->clicked();
}

inline void LaneReleased(QWidget *screen, int lane)
{
    emit LaneButtonOf(screen, lane)->mouseUp();
}

// A whole press of the lane: down, the press, up.
inline void PressLane(QWidget *screen, int lane)
{
    LaneDown(screen, lane);
    LanePressed(screen, lane);
    LaneReleased(screen, lane);
}

inline void Retire(QWidget *screen, int lane)
{
    emit RetireLabel(screen, lane)->doubleClicked();
}

inline void PressExit(QWidget *screen)
{
    emit ExitButton(screen)->clicked();
}

inline void Confirm(QWidget *screen)
{
    emit ConfirmButton(screen)->clicked();
}

// The timers running out now.

inline void TickClock(QWidget *screen)
{
    testsupport::Fire(ClockTimer(screen));
}

inline void TickSlide(QWidget *screen)
{
    testsupport::Fire(SlideTimer(screen));
}

inline void TickBlink(QWidget *screen)
{
    testsupport::Fire(BlinkTimer(screen));
}

} // namespace heatcontrols
