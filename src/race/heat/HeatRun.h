#pragma once
// One heat as a lap counter: the race's rules alone, without any widget or
// text shown. The screen turns the operator's mouse events into actions
// (START, a lap press on a lane, the retirement of a lane), each with its
// elapsed time in milliseconds from a monotonic clock started at START; what
// is shown of the heat is built from its state (HeatViews.h). Every effective
// action is kept in actions(); replaying them on a fresh HeatRun of the same
// set-up gives the same state, so a mistaken press can be taken back and a
// heat can be rebuilt after a crash.

#include "race/RaceShape.h"
#include "race/Scoring.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace race {

using Int16 = std::int16_t;

// What a heat is run from: the heat number, the laps and the line-up.
struct HeatSetup {
    int heat = 0;
    int lapCount = 0;
    QList<Int16> riders;   // start numbers, lane 1 first (at most 10)
    QStringList names;     // the name of each lane's rider, same order
};

// One lane of a heat.
struct LaneState {
    Int16 rider = 0;         // start number
    Int16 lapsDone = 0;
    Int16 lapPlace = 0;      // where he crossed the line on his last lap: 1 first through it
    bool finished = false;
    bool retired = false;

    bool operator==(const LaneState &) const = default;
};

// One place of the heat's result as it fills: finishers from the first
// place down, retirements from the last place up.
struct ResultPlace {
    QString name;
    Int16 rider = 0;         // start number
    double value = 0.0;      // seconds, or the lap a retirement happened on

    bool operator==(const ResultPlace &) const = default;
};

// The heat state.
struct HeatState {
    Int16 finished = 0;            // riders that have finished
    Int16 leaderLap = 0;           // lap the leader is on
    Int16 laneCount = 0;           // lanes in use
    bool started = false;
    bool leaderFinished = false;   // the first rider has finished
    Int16 ridersCounted = 0;       // lanes in use minus retirements
    std::array<LaneState, kMaxLanes> lanes{};       // lane 1 first
    std::array<ResultPlace, kMaxLanes> places{};    // place 1 first
    std::array<Int16, kMaxLaps> passCount{};        // riders through, lap 1 first

    // Lane 1..kMaxLanes, place 1..kMaxLanes, lap 1..kMaxLaps.
    const LaneState &lane(int lane) const { return lanes.at(size_t(lane - 1)); }
    LaneState &lane(int lane) { return lanes.at(size_t(lane - 1)); }
    const ResultPlace &place(int place) const { return places.at(size_t(place - 1)); }
    ResultPlace &place(int place) { return places.at(size_t(place - 1)); }
    Int16 &throughLap(int lap) { return passCount.at(size_t(lap - 1)); }
    Int16 throughLap(int lap) const { return passCount.at(size_t(lap - 1)); }

    bool operator==(const HeatState &) const = default;
};

// The running order, lanes in use only: by laps done (more first), on equal
// laps by where the riders crossed the line on their last lap, the ones yet
// to cross the line in lane order. So finishers come first, in finishing
// order; a rider who retired keeps the place he had. The heat screen shows of
// it the riders through the leader's lap, the board all of it.
QList<int> RunningOrder(const HeatState &state);

// An operator's action. Lanes are 1..10; ms is the elapsed time since START.
struct HeatAction {
    enum class Kind { Start, Lap, Retire };
    Kind kind = Kind::Start;
    int lane = 0;
    qint64 ms = 0;
    double timeOfDay = 0.0;   // START only: seconds since midnight

    static HeatAction Start(double timeOfDay) { return {Kind::Start, 0, 0, timeOfDay}; }
    static HeatAction Lap(int lane, qint64 ms) { return {Kind::Lap, lane, ms, 0.0}; }
    static HeatAction Retire(int lane, qint64 ms) { return {Kind::Retire, lane, ms, 0.0}; }

    bool operator==(const HeatAction &) const = default;
};

class HeatRun
{
public:
    // The heat as loaded, waiting for START.
    explicit HeatRun(HeatSetup setup);

    // A heat rebuilt from its set-up and actions. Actions that would do
    // nothing are skipped; appliedAll tells whether there was any.
    static HeatRun Replayed(const HeatSetup &setup, const QList<HeatAction> &actions,
                            bool *appliedAll = nullptr);

    const HeatSetup &setup() const { return m_setup; }
    const HeatState &state() const { return m_state; }
    // The effective actions so far, in order; START first.
    const QList<HeatAction> &actions() const { return m_actions; }

    // The actions. Each returns true when it changed the heat (and was then
    // recorded), false when it did nothing: START twice, a press before START
    // or on a finished or retired lane, a time earlier than the last action's.
    bool start(double timeOfDay);
    bool lapPress(int lane, qint64 ms);
    bool retire(int lane, qint64 ms);
    bool apply(const HeatAction &action);

    bool isStarted() const { return m_state.started; }
    bool isComplete() const { return isStarted() && m_state.finished == m_state.ridersCounted; }
    bool isFinished(int lane) const;
    bool isRetired(int lane) const;
    bool canPress(int lane) const;   // started, in use, neither finished nor retired
    qint64 lastActionMs() const { return m_lastMs; }

    // Result slots 1..laneCount as they are stored on confirmation.
    QList<ResultSlot> results() const;

private:
    QString laneName(int lane) const;

    HeatSetup m_setup;
    HeatState m_state;
    QList<HeatAction> m_actions;
    qint64 m_lastMs = 0;
};

} // namespace race
