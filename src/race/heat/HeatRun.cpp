/*
 * Runs one heat as a lap counter over a fixed set-up: each action updates HeatState and is
 * recorded only when it takes effect, so Replayed can rebuild the same state from the record. A
 * lap press counts through passCount how many riders have crossed the line on that lap, which
 * gives the rider's place on it and moves the leader's lap on. Finishers fill the result places
 * from place 1 down and retirements from place ridersCounted up. The heat is complete once
 * finished reaches ridersCounted.
 */
#include "race/heat/HeatRun.h"

#include <algorithm>

namespace race {

HeatRun::HeatRun(HeatSetup setup)
    : m_setup(std::move(setup))
{
    // Riders past kMaxLanes are dropped, so laneCount never exceeds the lane arrays; every lane in
    // use starts counted.
    const qsizetype riders = std::min<qsizetype>(m_setup.riders.size(), kMaxLanes);
    m_state.laneCount = Int16(riders);
    m_state.ridersCounted = m_state.laneCount;
    for (int lane = 1; lane <= riders; ++lane)
        m_state.lane(lane).rider = m_setup.riders.at(lane - 1);
}

HeatRun HeatRun::Replayed(const HeatSetup &setup, const QList<HeatAction> &actions,
                          bool *appliedAll)
{
    HeatRun run(setup);
    bool all = true;
    for (const HeatAction &action : actions)
        all = run.apply(action) && all;
    if (appliedAll)
        *appliedAll = all;
    return run;
}

QString HeatRun::laneName(int lane) const
{
    return lane >= 1 && lane <= m_setup.names.size() ? m_setup.names.at(lane - 1) : QString();
}

bool HeatRun::isFinished(int lane) const
{
    return lane >= 1 && lane <= kMaxLanes && m_state.lane(lane).finished;
}

bool HeatRun::isRetired(int lane) const
{
    return lane >= 1 && lane <= kMaxLanes && m_state.lane(lane).retired;
}

bool HeatRun::canPress(int lane) const
{
    // A lane beyond laneCount is out of use even though isFinished and isRetired accept it.
    return isStarted() && lane >= 1 && lane <= m_state.laneCount && !isFinished(lane)
           && !isRetired(lane);
}

bool HeatRun::start(double timeOfDay)
{
    if (isStarted())
        return false;
    m_state.leaderLap = 1;
    m_state.started = true;
    // The time check in lapPress and retire compares against this, so times after START only need
    // to be non-decreasing from zero.
    m_lastMs = 0;
    m_actions.append(HeatAction::Start(timeOfDay));
    return true;
}

bool HeatRun::lapPress(int lane, qint64 ms)
{
    if (!canPress(lane) || ms < m_lastMs)
        return false;
    HeatState &state = m_state;
    const int laps = m_setup.lapCount;

    LaneState &pressed = state.lane(lane);
    const Int16 done = Int16(pressed.lapsDone + 1);
    pressed.lapsDone = done;

    // Nobody has been through lap `done` yet, so this rider leads it. Example: with 3 laps, lane 2
    // pressing first on lap 1 moves leaderLap from 1 to 2 and takes place 1; lane 1 pressing next
    // finds a count of 1 and takes place 2.
    if (state.throughLap(done) == 0) {
        // The leader has completed another lap: the running order starts again.
        state.leaderLap = Int16(state.leaderLap + 1);
        if (done == laps)
            state.leaderFinished = true;
    }

    const Int16 place = Int16(state.throughLap(done) + 1);
    state.throughLap(done) = place;
    pressed.lapPlace = place;

    m_lastMs = ms;

    if (done == laps) {
        state.finished = Int16(state.finished + 1);
        // The finish time is kept in seconds; FinishMs turns it back into milliseconds.
        state.place(state.finished) = {laneName(lane), pressed.rider, double(ms) / 1000.0};
        pressed.finished = true;
    }
    m_actions.append(HeatAction::Lap(lane, ms));
    return true;
}

bool HeatRun::retire(int lane, qint64 ms)
{
    if (!canPress(lane) || ms < m_lastMs)
        return false;
    HeatState &state = m_state;
    LaneState &retired = state.lane(lane);
    retired.retired = true;

    // Retirements fill the result from the last place up.
    const Int16 place = state.ridersCounted;
    // The value is the lap the rider was on; after 2 laps done it is 3.
    state.place(place) = {laneName(lane), retired.rider, double(retired.lapsDone + 1)};
    state.ridersCounted = Int16(place - 1);

    m_lastMs = ms;
    m_actions.append(HeatAction::Retire(lane, ms));
    return true;
}

bool HeatRun::apply(const HeatAction &action)
{
    switch (action.kind) {
    case HeatAction::Kind::Start:
        return start(action.timeOfDay);
    case HeatAction::Kind::Lap:
        return lapPress(action.lane, action.ms);
    case HeatAction::Kind::Retire:
        return retire(action.lane, action.ms);
    }
    return false;
}

QList<int> RunningOrder(const HeatState &state)
{
    QList<int> lanes;
    for (int lane = 1; lane <= state.laneCount; ++lane)
        lanes.append(lane);
    // The stable sort keeps lanes in lane order where the comparison ties, as it does for riders
    // with no lap done, whose lapPlace is still 0.
    std::stable_sort(lanes.begin(), lanes.end(), [&state](int a, int b) {
        const LaneState &first = state.lane(a);
        const LaneState &second = state.lane(b);
        if (first.lapsDone != second.lapsDone)
            return first.lapsDone > second.lapsDone;
        return first.lapPlace < second.lapPlace;
    });
    return lanes;
}

QList<ResultSlot> HeatRun::results() const
{
    QList<ResultSlot> places;
    for (int place = 1; place <= m_state.laneCount; ++place) {
        const ResultPlace &stored = m_state.place(place);
        ResultSlot slot;
        slot.name = stored.name;
        slot.rider = stored.rider;
        slot.value = stored.value;
        // Places between finished and ridersCounted are not yet filled while the heat runs, and
        // come back as non-finishers with default values.
        slot.finisher = place <= m_state.finished;
        places.append(slot);
    }
    return places;
}

} // namespace race
