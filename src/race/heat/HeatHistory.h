#pragma once
// Undo and redo of a heat's actions. The heat itself stays a plain HeatRun;
// taking an action back rebuilds it from START and every effective action
// but the last, so the screen shows exactly what it showed before that
// action. START is never taken back. A new action forgets what was undone.

#include "race/heat/HeatRun.h"

#include <QList>

namespace race {

class HeatHistory
{
public:
    explicit HeatHistory(HeatRun run = HeatRun(HeatSetup{}));

    const HeatRun &run() const { return m_run; }

    // What is only shown and never recorded, as on HeatRun: a lane button's
    // decoration while pressed, the race clock and the banner's ticks.
    void laneDown(int lane) { m_run.laneDown(lane); }
    void laneUp(int lane) { m_run.laneUp(lane); }
    void clockTick(qint64 ms) { m_run.clockTick(ms); }
    void slideTick() { m_run.slideTick(); }
    void blinkTick() { m_run.blinkTick(); }

    // The actions, as on HeatRun; an effective one forgets the undone actions.
    bool start(double timeOfDay);
    bool lapPress(int lane, qint64 ms);
    bool retire(int lane, qint64 ms);

    bool canUndo() const { return m_run.actions().size() > 1; }
    bool canRedo() const { return !m_undone.isEmpty(); }
    // Takes back the last action after START; false when there is none.
    bool undo();
    // Does the last undone action again, with its own time; false when none.
    bool redo();

private:
    bool recorded(bool effective);

    HeatRun m_run;
    QList<HeatAction> m_undone;   // most recently undone last
};

} // namespace race
