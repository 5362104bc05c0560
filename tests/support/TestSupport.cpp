#include "support/TestSupport.h"

#include "print/SheetPreview.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"

#include <QMetaMethod>
#include <QTimer>

namespace testsupport {

namespace {

// Every box, screen and sheet logged so far forgotten, and every queued
// answer and handler.
void ClearUiLogs()
{
    ui::ClearBoxLog();
    ui::ClearModalLog();
    print::PreviewedSheets().clear();
}

} // namespace

void Fire(QTimer *timer)
{
    // Emits timeout in this thread now, without waiting for the interval; if the signal cannot be
    // invoked, the test stops here.
    if (!QMetaMethod::fromSignal(&QTimer::timeout).invoke(timer, Qt::DirectConnection))
        qFatal("the timer %s could not run out", qPrintable(timer->objectName()));
}

UiTestMode::UiTestMode()
    : m_before(race::TestStandIns())
{
    race::StandIns &standIns = race::TestStandIns();
    standIns.messageBoxes = true;
    standIns.modalScreens = true;
    standIns.printPreviews = true;
    ClearUiLogs();
}

UiTestMode::~UiTestMode()
{
    race::StandIns &standIns = race::TestStandIns();
    standIns.messageBoxes = m_before.messageBoxes;
    standIns.modalScreens = m_before.modalScreens;
    standIns.printPreviews = m_before.printPreviews;
    ClearUiLogs();
}

} // namespace testsupport
