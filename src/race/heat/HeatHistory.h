#pragma once
// The heat screen's one handle on its heat: the heat's actions with undo and
// redo, and what is only shown of it. The heat itself stays a plain HeatRun,
// read-only from outside; taking an action back rebuilds it from START and
// every effective action but the last, so the screen shows exactly what it
// showed before that action. START is never taken back. A new action forgets
// what was undone.

#include "race/heat/HeatRun.h"
#include "race/heat/HeatViews.h"

#include <QList>

namespace race {

class HeatHistory
{
public:
    explicit HeatHistory(HeatRun run = HeatRun(HeatSetup{}));

    const HeatRun &run() const { return m_run; }
    const HeatDisplay &display() const { return m_display; }
    // What the heat screen shows now.
    HeatView view() const { return BuildHeatView(m_run, m_display); }

    // The heat's state, as on HeatRun.
    const HeatSetup &setup() const { return m_run.setup(); }
    const HeatState &state() const { return m_run.state(); }
    const QList<HeatAction> &actions() const { return m_run.actions(); }
    bool isStarted() const { return m_run.isStarted(); }
    bool isComplete() const { return m_run.isComplete(); }

    // What is only shown and never recorded: a lane button's decoration
    // while pressed, the race clock and the banner's ticks.
    void laneDown(int lane) { m_display.laneDown(m_run, lane); }
    void laneUp(int lane) { m_display.laneUp(m_run, lane); }
    void clockTick(qint64 ms) { m_display.clockTick(m_run, ms); }
    void slideTick() { m_display.slideTick(m_run); }
    void blinkTick() { m_display.blinkTick(m_run); }

    // The actions, as on HeatRun; an effective one forgets the undone actions.
    bool start(double timeOfDay);
    bool lapPress(int lane, qint64 ms);
    bool retire(int lane, qint64 ms);

    bool canUndo() const { return m_run.actions().size() > 1; }
    bool canRedo() const { return !m_undone.isEmpty(); }
    // Takes back the last action after START; false when there is none.
    bool undo();
    // Does the last undone action again, with its own time, as a whole
    // press; false when there is none.
    bool redo();

private:
    bool recorded(bool effective);

    HeatRun m_run;
    HeatDisplay m_display;
    QList<HeatAction> m_undone;   // most recently undone last
};

} // namespace race
