#pragma once
// One heat as a lap counter, without any widget. The screen turns the
// operator's mouse events into actions (START, a lap press on a lane, the
// retirement of a lane), each with its elapsed time in milliseconds from a
// monotonic clock started at START, and shows what view() says. Every
// effective action is kept in actions(); replaying them on a fresh HeatRun of
// the same set-up gives the same state and the same view, so a mistaken press
// can be taken back and a heat can be rebuilt after a crash.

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
    bool bannerShown = true;       // blink phase of the title banner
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

enum class LaneFace { Kart, Finish, Dnf };

// Everything one lane shows: its button with the rider's name, its picture
// (kart, finish flag or DNF), its laps done and laps left, and its "DNF" mark.
struct LaneView {
    QString caption;
    bool buttonVisible = true;
    bool buttonEnabled = false;
    bool pictureVisible = false;
    LaneFace face = LaneFace::Kart;
    QString lapsDone;
    bool lapsDoneVisible = false;
    bool lapsDoneEnabled = true;
    QString lapsLeft;
    bool lapsLeftVisible = false;
    bool lapsLeftEnabled = true;
    bool dnfVisible = false;
    bool dnfEnabled = true;

    bool operator==(const LaneView &) const = default;
};

// A row of the running order.
struct RowView {
    QString text;
    bool visible = true;

    bool operator==(const RowView &) const = default;
};

// Everything the heat screen shows, control by control.
struct HeatView {
    QString windowTitle;
    QString banner;               // the title banner, sliding in, then blinking
    bool bannerVisible = true;
    bool photoVisible = true;     // the kart photo before START
    std::array<LaneView, kMaxLanes> lanes;
    QString heading;              // above the running order
    std::array<RowView, kMaxLanes> rows;
    bool exitVisible = true;      // EXIT
    bool startVisible = true;     // START
    bool confirmVisible = false;  // "Potvrdit výsledky jízdy"
    QString lapText;              // the leader's lap, "FINISH" at the end
    bool lapVisible = true;
    QString bigClock;             // the race clock; stops at the leader's finish
    QString smallClock;           // the race clock after the leader's finish
    bool smallClockVisible = true;
    bool cancelVisible = false;   // "Cancel"
    bool clockRunning = false;    // the race clock ticks, every 20 ms
    bool slideRunning = false;    // the banner slides in, a step every 30 ms
    bool blinkRunning = false;    // the banner blinks, every 900 ms

    // Lane 1..kMaxLanes, row 1..kMaxLanes of the running order.
    const LaneView &lane(int lane) const { return lanes.at(size_t(lane - 1)); }
    LaneView &lane(int lane) { return lanes.at(size_t(lane - 1)); }
    const RowView &row(int row) const { return rows.at(size_t(row - 1)); }
    RowView &row(int row) { return rows.at(size_t(row - 1)); }

    bool operator==(const HeatView &) const = default;
};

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
    // The heat as loaded: names on the lane buttons, banner about to slide in.
    explicit HeatRun(HeatSetup setup);

    // A heat rebuilt from its set-up and actions. Actions that would do
    // nothing are skipped; appliedAll tells whether there was any.
    static HeatRun Replayed(const HeatSetup &setup, const QList<HeatAction> &actions,
                            bool *appliedAll = nullptr);

    const HeatSetup &setup() const { return m_setup; }
    const HeatState &state() const { return m_state; }
    const HeatView &view() const { return m_view; }
    // The effective actions so far, in order; START first.
    const QList<HeatAction> &actions() const { return m_actions; }

    // The actions. Each returns true when it changed the heat (and was then
    // recorded), false when it did nothing: START twice, a press before START
    // or on a finished or retired lane, a time earlier than the last action's.
    bool start(double timeOfDay);
    bool lapPress(int lane, qint64 ms);
    bool retire(int lane, qint64 ms);
    bool apply(const HeatAction &action);   // a Lap as a whole press: down, click, up

    // Decoration of a lane button while the mouse is down on it and after.
    void laneDown(int lane);
    void laneUp(int lane);

    // Display ticks, not actions: the race clock, the banner slide-in and its
    // blink.
    void clockTick(qint64 ms);
    void slideTick();
    void blinkTick();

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
    void setRunningClock(qint64 ms);
    void showRunningOrder();
    void completeIfDone();

    HeatSetup m_setup;
    HeatState m_state;
    HeatView m_view;
    QString m_restBanner;   // the banner once it has slid in
    QList<HeatAction> m_actions;
    qint64 m_lastMs = 0;
};

} // namespace race
