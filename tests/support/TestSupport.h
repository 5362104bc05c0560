#pragma once
// Helpers shared by the screen tests: controls found by name and the test
// modes of the message boxes and modal screens. The race folder helpers come
// with it.

#include "support/RaceFolder.h"

#include <QWidget>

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

// Turns on the test modes of message boxes, modal screens and print
// previews and clears their logs; turns them off again when it goes.
class UiTestMode
{
public:
    UiTestMode();
    ~UiTestMode();
};

} // namespace testsupport
