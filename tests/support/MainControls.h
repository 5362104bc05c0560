#pragma once
// The main screen's controls by what they are, and the operator's actions on
// them. Heats are numbered 1..7, as the screen numbers them. The controls keep
// their designed objectNames; this is the only place the tests spell them.

#include "screens/main/MainScreen.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"

#include <QTimer>
#include <memory>

namespace maincontrols {

using testsupport::Child;

// The main screen on a race folder, started and shown as the program does
// it; a test whose race does not load cannot go on.
inline std::unique_ptr<MainScreen> StartedMainScreen(race::Outside outside, const QString &configPath)
{
    auto form = std::make_unique<MainScreen>(std::move(outside), configPath);
    if (!form->start())
        qFatal("main screen does not load");
    form->show();
    return form;
}

// The screen's own objectName.
inline QString ScreenName()
{
    return QStringLiteral("Form1");
}

// Heat 1..7: its icon.
inline ui::PictureBox *HeatIcon(QWidget *form, int heat)
{
    return Child<ui::PictureBox>(form, QStringLiteral("Picture1_%1").arg(heat - 1));
}

// Heat 1..7: "[ odjeta ]" or "[ neodjeta ]" under its icon.
inline ui::Label *HeatStatusLabel(QWidget *form, int heat)
{
    return Child<ui::Label>(form, QStringLiteral("Label1_%1").arg(heat - 1));
}

// "Průběžné pořadí" or "Konečné pořadí".
inline ui::PictureBox *StandingsButton(QWidget *form)
{
    return Child<ui::PictureBox>(form, QStringLiteral("Picture2"));
}

// "Startovní listina"
inline ui::PictureBox *StartListButton(QWidget *form)
{
    return Child<ui::PictureBox>(form, QStringLiteral("Picture3"));
}

// "Exit"
inline ui::PictureBox *ExitButton(QWidget *form)
{
    return Child<ui::PictureBox>(form, QStringLiteral("Picture4"));
}

// "Losování startovních čísel"
inline ui::PictureBox *DrawButton(QWidget *form)
{
    return Child<ui::PictureBox>(form, QStringLiteral("Picture5"));
}

// The date and time.
inline ui::Label *ClockLabel(QWidget *form)
{
    return Child<ui::Label>(form, QStringLiteral("Label0"));
}

// "Uzavřít závod", while the run-off is due.
inline ui::Label *CloseRaceLabel(QWidget *form)
{
    return Child<ui::Label>(form, QStringLiteral("Label3"));
}

// "Reset"
inline ui::Label *ResetLabel(QWidget *form)
{
    return Child<ui::Label>(form, QStringLiteral("Label4"));
}

// "F4 – přihlášky jezdců", before the draw.
inline ui::Label *EntriesHint(QWidget *form)
{
    return Child<ui::Label>(form, QStringLiteral("Label5"));
}

// Wakes the clock each second.
inline QTimer *ClockTimer(QWidget *form)
{
    return Child<QTimer>(form, QStringLiteral("Timer1"));
}

// The operator's actions, as the controls report them.

inline void ChooseHeat(QWidget *form, int heat)
{
    emit HeatIcon(form, heat)->clicked();
}

inline void OpenDraw(QWidget *form)
{
    emit DrawButton(form)->clicked();
}

inline void CloseRace(QWidget *form)
{
    emit CloseRaceLabel(form)->doubleClicked();
}

inline void ResetRace(QWidget *form)
{
    emit ResetLabel(form)->doubleClicked();
}

} // namespace maincontrols
