#pragma once
// Helpers shared by the screen tests: controls found by name and the test
// modes of the message boxes and modal screens. The race folder helpers come
// with it.

#include "race/Outside.h"
#include "support/RaceFolder.h"

#include <QLabel>
#include <QWidget>

class QTimer;

namespace testsupport {

// The control of type T named name on screen; a test that asks for a missing
// control stops there.
template <class T = QWidget>
T *Child(QWidget *screen, const QString &name)
{
    T *w = screen->findChild<T *>(name);
    if (!w)
        qFatal("missing control %s", qPrintable(name));
    return w;
}

// The artwork behind a screen's controls (ui::AddBackground).
inline QString BackgroundName()
{
    return QStringLiteral("Background");
}

inline QLabel *Background(QWidget *screen)
{
    return Child<QLabel>(screen, BackgroundName());
}

// The timer runs out now: what it wakes runs at once, as from its timeout.
void Fire(QTimer *timer);

// Stands in for the operator at message boxes and modal screens and for the
// print preview (race::TestStandIns()), with their logs cleared; puts back
// what was there before when it goes.
class UiTestMode
{
public:
    UiTestMode();
    ~UiTestMode();
    UiTestMode(const UiTestMode &) = delete;
    UiTestMode &operator=(const UiTestMode &) = delete;

private:
    race::StandIns m_before;
};

} // namespace testsupport
