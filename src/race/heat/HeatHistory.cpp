#include "race/heat/HeatHistory.h"

namespace race {

HeatHistory::HeatHistory(HeatRun run)
    : m_run(std::move(run))
    , m_display(HeatDisplay::Of(m_run))
{
}

bool HeatHistory::recorded(bool effective)
{
    if (effective) {
        m_undone.clear();
        m_display.acted(m_run);
    }
    return effective;
}

bool HeatHistory::start(double timeOfDay)
{
    return recorded(m_run.start(timeOfDay));
}

bool HeatHistory::lapPress(int lane, qint64 ms)
{
    return recorded(m_run.lapPress(lane, ms));
}

bool HeatHistory::retire(int lane, qint64 ms)
{
    return recorded(m_run.retire(lane, ms));
}

bool HeatHistory::undo()
{
    if (!canUndo())
        return false;
    QList<HeatAction> kept = m_run.actions();
    m_undone.append(kept.takeLast());
    m_run = HeatRun::Replayed(m_run.setup(), kept);
    m_display = HeatDisplay::Of(m_run);
    return true;
}

bool HeatHistory::redo()
{
    if (m_undone.isEmpty())
        return false;
    const HeatAction action = m_undone.takeLast();
    if (!m_run.apply(action)) {
        // Cannot happen for an action taken back from this very heat; should
        // it all the same, what remains of the redo list is not trusted.
        m_undone.clear();
        return false;
    }
    m_display.acted(m_run);
    if (action.kind == HeatAction::Kind::Lap)
        m_display.laneUp(m_run, action.lane);
    return true;
}

} // namespace race
