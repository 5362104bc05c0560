#pragma once
// The draw screen's controls by what they are. The controls keep their
// designed objectNames; this is the only place the tests spell them.

#include "screens/draw/ListLabel.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"

#include <QPushButton>

namespace drawcontrols {

using testsupport::Child;

// The screen's own objectName.
inline QString ScreenName()
{
    return QStringLiteral("Generovat");
}

// The registered drivers, one a line.
inline draw::ListLabel *DriverList(QWidget *screen)
{
    return Child<draw::ListLabel>(screen, QStringLiteral("Label1"));
}

// "LOSOVÁNÍ"
inline QPushButton *DrawButton(QWidget *screen)
{
    return Child<QPushButton>(screen, QStringLiteral("Command1"));
}

// "Exit" before the draw, "Potvrdit" after it.
inline QPushButton *ExitButton(QWidget *screen)
{
    return Child<QPushButton>(screen, QStringLiteral("Command2"));
}

// The spinning name.
inline ui::Label *Spinner(QWidget *screen)
{
    return Child<ui::Label>(screen, QStringLiteral("Label6"));
}

// The start numbers beside the drawn list.
inline draw::ListLabel *NumberColumn(QWidget *screen)
{
    return Child<draw::ListLabel>(screen, QStringLiteral("Label5"));
}

// The drawn start list.
inline draw::ListLabel *DrawnList(QWidget *screen)
{
    return Child<draw::ListLabel>(screen, QStringLiteral("Label2"));
}

} // namespace drawcontrols
