#include "screens/heat/HeatScreen.h"

#include "race/RaceDay.h"
#include "race/heat/RunFile.h"
#include "screens/heat/HeatLayout.h"
#include "screens/heat/ClickLabel.h"
#include "screens/heat/LaneButton.h"
#include "ui/MessageBoxes.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

QString HeatTitle(int heat)
{
    return QStringLiteral("Jízda %1").arg(heat);
}

} // namespace

HeatScreen::HeatScreen(QWidget *owner, race::RaceDay &day, race::Outside outside, int heat,
                       const race::RunRecord *recovered)
    : ui::ModalScreen(owner)
    , m_day(day)
    , m_outside(outside)
    , m_runFile(day.runFileKeeper(heat, recovered != nullptr))
{
    setObjectName(QStringLiteral("JizdaX"));
    ui::SetClientSizeTw(this, heatlayout::kClientWidth, heatlayout::kClientHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, heatlayout::Colour(heatlayout::kBackground));
    setPalette(pal);
    setAutoFillBackground(true);
    buildControls();
    if (!load(heat, recovered))
        abortLoad();
}

bool HeatScreen::load(int heat, const race::RunRecord *recovered)
{
    race::HeatSetup setup;
    QString error;
    if (!m_day.heatSetup(heat, &setup, &error)) {
        setWindowTitle(QStringLiteral("Jízda %1.").arg(heat));
        ui::ShowMessage(parentWidget(), HeatTitle(heat), error, ui::BoxIcon::Stop);
        return false;
    }
    if (!recovered) {
        m_history = race::HeatHistory(race::HeatRun(setup));
        render();
        reportShown();
        return true;
    }
    race::HeatRun run{race::HeatSetup{}};
    if (!m_day.recoverRun(setup, *recovered, &run, &error)) {
        setWindowTitle(QStringLiteral("Jízda %1.").arg(heat));
        ui::ShowMessage(parentWidget(), HeatTitle(heat),
                        QStringLiteral("Jízdu %1 nelze obnovit.\n").arg(heat) + error
                            + QStringLiteral("\n\nZáznam jízdy zůstává beze změny; jízda %1 "
                                             "zůstává neodjetá.")
                                  .arg(heat),
                        ui::BoxIcon::Stop);
        return false;
    }
    // The race clock goes on from the recorded START.
    const qint64 resume = race::ResumeMs(run.actions().first(), m_outside.clock->timeOfDayMs(),
                                         run.lastActionMs());
    m_clockAtStart = m_outside.clock->monotonicMs() - resume;
    m_history = race::HeatHistory(run);
    m_history.clockTick(elapsedMs());
    render();
    reportShown();
    return true;
}

qint64 HeatScreen::pressedAtMs() const
{
    if (!heat().isStarted())
        return 0;
    const qint64 at = m_outside.clock->eventMs(m_eventTimestamp) - m_clockAtStart;
    return std::max(at, heat().run().lastActionMs());
}

qint64 HeatScreen::elapsedMs() const
{
    return heat().isStarted() ? m_outside.clock->monotonicMs() - m_clockAtStart : 0;
}

// After every action taken, taken back or done again: the screen first, then
// the run file and the board, so the press is shown before anything else.
void HeatScreen::acted()
{
    render();
    // What render() changed is painted now, not after the handler: the press
    // is on the screen before the run file waits for the disk.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    if (!m_confirmed)
        m_runFile.save(heat().run());
    // The board after the run file: nothing of the spectators' comes before
    // the press is kept.
    reportShown();
    if (heat().isComplete())
        tellRunFileFault();
}

// A run file fault is told at START or once the heat is complete, never while
// riders are counted (RunFileKeeper).
void HeatScreen::tellRunFileFault()
{
    const QString fault = m_runFile.faultToTell();
    if (fault.isEmpty())
        return;
    ui::ShowMessage(this, HeatTitle(heat().setup().heat),
                    QStringLiteral("Průběh jízdy se nedaří ukládat. Jízda pokračuje a výsledky "
                                   "lze normálně potvrdit, ale kdyby program spadl, jízdu by "
                                   "nešlo obnovit.\n\n")
                        + fault,
                    ui::BoxIcon::Warning);
}

void HeatScreen::startPressed()
{
    if (heat().isStarted())
        return;
    // The race clock starts first, at the very moment of the press.
    const qint64 now = m_outside.clock->monotonicMs();
    m_clockAtStart = std::min(m_outside.clock->eventMs(m_eventTimestamp), now);
    const double timeOfDay = (m_outside.clock->timeOfDayMs() - (now - m_clockAtStart)) / 1000.0;
    if (m_history.start(timeOfDay)) {
        acted();
        tellRunFileFault();
    }
}

void HeatScreen::laneDown(int lane)
{
    m_history.laneDown(lane);
    showCaption(lane);
}

void HeatScreen::lanePressed(int lane)
{
    if (m_history.lapPress(lane, pressedAtMs()))
        acted();
}

void HeatScreen::laneReleased(int lane)
{
    m_history.laneUp(lane);
    showCaption(lane);
}

void HeatScreen::retireRequested(int lane)
{
    if (m_history.retire(lane, elapsedMs()))
        acted();
}

void HeatScreen::undo()
{
    if (m_confirmed || !m_history.undo())
        return;
    // The rebuilt heat shows its clock at the last action kept; a running
    // clock goes on from now.
    m_history.clockTick(elapsedMs());
    acted();
}

void HeatScreen::redo()
{
    if (m_confirmed || !m_history.redo())
        return;
    m_history.clockTick(elapsedMs());
    acted();
}

bool HeatScreen::keyDown(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods == Qt::ControlModifier) {
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        if (event->key() == Qt::Key_Z) {
            if (!event->isAutoRepeat())
                shift ? redo() : undo();
            return true;
        }
        if (event->key() == Qt::Key_Y) {
            if (!event->isAutoRepeat())
                redo();
            return true;
        }
        // Ctrl with a lane's key retires its rider at once, as a double-click
        // on his "DNF" does; Ctrl+Z takes it back. (Shift would not do: on a
        // Czech keyboard Shift with the top row types the digits that count
        // laps.)
        const int lane = shift ? 0 : LaneKeys::LaneOf(event);
        if (lane == 0)
            return false;
        if (!event->isAutoRepeat())
            retireRequested(lane);
        return true;
    }
    if (mods != Qt::NoModifier)
        return false;
    const int lane = LaneKeys::LaneOf(event);
    if (lane == 0)
        return false;
    // A key for a lane that takes no press does nothing.
    if (!heat().run().canPress(lane) || !m_laneKeys.press(event, lane))
        return true;
    m_eventTimestamp = event->timestamp();
    laneDown(lane);
    lanePressed(lane);
    m_eventTimestamp = 0;
    return true;
}

bool HeatScreen::keyUp(QKeyEvent *event)
{
    bool used = false;
    const int lane = m_laneKeys.release(event, &used);
    if (lane != 0)
        laneReleased(lane);
    return used;
}

void HeatScreen::releaseHeldKeys()
{
    for (int lane : m_laneKeys.releaseAll())
        laneReleased(lane);
}

void HeatScreen::keyPressEvent(QKeyEvent *event)
{
    if (keyDown(event))
        event->accept();
    else
        ui::ModalScreen::keyPressEvent(event);
}

void HeatScreen::keyReleaseEvent(QKeyEvent *event)
{
    if (keyUp(event))
        event->accept();
    else
        ui::ModalScreen::keyReleaseEvent(event);
}

void HeatScreen::changeEvent(QEvent *event)
{
    // A key let go while another window had the keys sends no release here.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        releaseHeldKeys();
    ui::ModalScreen::changeEvent(event);
}

void HeatScreen::cancelRequested()
{
    releaseHeldKeys();
    if (ui::AskOkCancel(this, QStringLiteral("CANCEL"), QStringLiteral("Zrušit jízdu?"),
                        ui::BoxIcon::Warning)) {
        m_runFile.drop();
        hideScreen();
    }
}

void HeatScreen::exitPressed()
{
    if (heat().isStarted())
        return;
    m_runFile.drop();
    hideScreen();
}

void HeatScreen::reject()
{
    if (m_confirmed)
        return;
    if (!heat().isStarted())
        exitPressed();
    else
        cancelRequested();
}

void HeatScreen::confirmResults()
{
    if (m_confirmed || !heat().isComplete())
        return;
    releaseHeldKeys();
    QString error;
    if (!m_day.confirmHeat(heat().run(), &error)) {
        ui::ShowMessage(this, HeatTitle(heat().setup().heat),
                        QStringLiteral("Výsledky jízdy se nepodařilo uložit. Nic nebylo zapsáno "
                                       "a body jsou beze změny; jízda zůstává na obrazovce.\n"
                                       "Po odstranění příčiny stiskněte \u201EPotvrdit výsledky "
                                       "jízdy\u201C znovu.\n\n")
                            + error,
                        ui::BoxIcon::Stop);
        return;
    }
    m_confirmed = true;
    // The heat is stored; its run file has served. One left behind by a crash
    // right here is recognised at start-up by the heat's result file. The
    // main screen shows the heat's results next.
    m_runFile.drop();
    hideScreen();
}
