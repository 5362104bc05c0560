#include "race/heat/HeatRun.h"

#include "race/TimeFormat.h"

#include <algorithm>

namespace race {

HeatRun::HeatRun(HeatSetup setup)
    : m_setup(std::move(setup))
{
    const int laps = m_setup.lapCount;
    const QString lapWord = laps > 4 ? QStringLiteral(" kol ") : QStringLiteral(" kola");
    m_view.windowTitle = QStringLiteral("Jízda %1.").arg(m_setup.heat);
    m_restBanner = QStringLiteral("Jízda %1.    %2").arg(m_setup.heat).arg(laps) + lapWord;
    m_view.banner = QString(48, u' ') + m_restBanner;
    m_view.slideRunning = true;
    m_state.bannerShown = true;

    m_view.heading = QStringLiteral("Průběžné pořadí");
    m_view.lapText = QStringLiteral("Kolo");
    for (int lane = 1; lane <= kMaxLanes; ++lane) {
        LaneView &shown = m_view.lane(lane);
        shown.lapsDone = QStringLiteral("Odjeto: 5");
        shown.lapsLeft = QStringLiteral("Zbývá: 5");
        m_view.row(lane).text = QStringLiteral("%1.").arg(lane);
    }

    const qsizetype riders = std::min<qsizetype>(m_setup.riders.size(), kMaxLanes);
    m_state.laneCount = Int16(riders);
    m_state.ridersCounted = m_state.laneCount;
    for (int unused = int(riders) + 1; unused <= kMaxLanes; ++unused) {
        m_view.lane(unused).buttonVisible = false;
        m_view.row(unused).visible = false;
    }
    for (int lane = 1; lane <= riders; ++lane) {
        m_state.lane(lane).rider = m_setup.riders.at(lane - 1);
        LaneView &shown = m_view.lane(lane);
        shown.caption = laneName(lane);
        shown.lapsLeft = QStringLiteral("Zbývá: %1").arg(laps);
        shown.lapsDone = QStringLiteral("Odjeto: 0");
        shown.buttonEnabled = false;
    }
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
    return isStarted() && lane >= 1 && lane <= m_state.laneCount && !isFinished(lane)
           && !isRetired(lane);
}

bool HeatRun::start(double timeOfDay)
{
    if (isStarted())
        return false;
    m_view.clockRunning = true;
    // The banner comes to rest at START, so a heat replayed from its actions
    // shows the same banner whenever START was pressed.
    m_view.slideRunning = false;
    m_view.blinkRunning = false;
    m_view.banner = m_restBanner;
    m_view.bannerVisible = true;
    m_view.photoVisible = false;
    m_view.lapText = QStringLiteral("Kolo 1");
    m_view.exitVisible = false;
    m_view.startVisible = false;
    m_view.cancelVisible = true;
    for (int lane = 1; lane <= m_state.laneCount; ++lane) {
        LaneView &shown = m_view.lane(lane);
        shown.pictureVisible = true;
        shown.buttonEnabled = true;
        shown.lapsLeftVisible = true;
        shown.lapsDoneVisible = true;
        shown.dnfVisible = true;
    }
    m_state.leaderLap = 1;
    m_state.started = true;
    m_lastMs = 0;
    setRunningClock(0);
    m_actions.append(HeatAction::Start(timeOfDay));
    return true;
}

bool HeatRun::lapPress(int lane, qint64 ms)
{
    if (!canPress(lane) || ms < m_lastMs)
        return false;
    HeatState &state = m_state;
    const int laps = m_setup.lapCount;
    LaneView &shown = m_view.lane(lane);

    LaneState &pressed = state.lane(lane);
    const Int16 done = Int16(pressed.lapsDone + 1);
    pressed.lapsDone = done;
    shown.lapsDone = QStringLiteral("Odjeto: %1").arg(done);
    shown.lapsLeft = QStringLiteral("Zbývá: %1").arg(laps - done);

    if (state.throughLap(done) == 0) {
        // The leader has completed another lap: the running order starts again.
        state.leaderLap = Int16(state.leaderLap + 1);
        m_view.lapText = QStringLiteral("Kolo %1").arg(state.leaderLap);
        if (done == laps) {
            m_view.heading = QStringLiteral("Konečné pořadí");
            m_view.lapText = QStringLiteral("FINISH");
            state.leaderFinished = true;
            m_view.bigClock = FormatRaceClock(ms);   // the big clock stops at the leader's time
        } else {
            m_view.heading = QStringLiteral("Průběžné pořadí po %1. kole").arg(state.leaderLap - 1);
        }
    }

    const Int16 place = Int16(state.throughLap(done) + 1);
    state.throughLap(done) = place;
    pressed.lapPlace = place;

    m_lastMs = ms;
    setRunningClock(ms);

    if (done == laps) {
        state.finished = Int16(state.finished + 1);
        state.place(state.finished) = {laneName(lane), pressed.rider, double(ms) / 1000.0};
        shown.buttonEnabled = false;
        shown.face = LaneFace::Finish;
        pressed.finished = true;
        shown.dnfEnabled = false;
        completeIfDone();
    }
    showRunningOrder();
    m_actions.append(HeatAction::Lap(lane, ms));
    return true;
}

bool HeatRun::retire(int lane, qint64 ms)
{
    if (!canPress(lane) || ms < m_lastMs)
        return false;
    HeatState &state = m_state;
    LaneView &shown = m_view.lane(lane);
    shown.buttonEnabled = false;
    shown.lapsLeftEnabled = false;
    shown.lapsDoneEnabled = false;
    shown.dnfEnabled = false;
    shown.face = LaneFace::Dnf;
    LaneState &retired = state.lane(lane);
    retired.retired = true;

    // Retirements fill the result from the last place up.
    const Int16 place = state.ridersCounted;
    state.place(place) = {laneName(lane), retired.rider, double(retired.lapsDone + 1)};
    state.ridersCounted = Int16(place - 1);

    m_lastMs = ms;
    setRunningClock(ms);
    completeIfDone();
    showRunningOrder();
    m_actions.append(HeatAction::Retire(lane, ms));
    return true;
}

bool HeatRun::apply(const HeatAction &action)
{
    switch (action.kind) {
    case HeatAction::Kind::Start:
        return start(action.timeOfDay);
    case HeatAction::Kind::Lap: {
        if (!canPress(action.lane) || action.ms < m_lastMs)
            return false;
        laneDown(action.lane);
        lapPress(action.lane, action.ms);
        laneUp(action.lane);
        return true;
    }
    case HeatAction::Kind::Retire:
        return retire(action.lane, action.ms);
    }
    return false;
}

void HeatRun::laneDown(int lane)
{
    if (!canPress(lane))
        return;
    m_view.lane(lane).caption = QStringLiteral("- ") + laneName(lane) + QStringLiteral(" -");
}

void HeatRun::laneUp(int lane)
{
    if (lane < 1 || lane > m_state.laneCount)
        return;
    m_view.lane(lane).caption =
        isFinished(lane) ? QStringLiteral("# ") + laneName(lane) + QStringLiteral(" #")
                         : laneName(lane);
}

void HeatRun::setRunningClock(qint64 ms)
{
    if (m_state.leaderFinished)
        m_view.smallClock = FormatRaceClock(ms);
    else
        m_view.bigClock = FormatRaceClock(ms);
}

// The rows under "Průběžné pořadí": the riders through the leader's lap in
// the running order, each on the row of his place through it; below them the
// retirements, which fill the result from the last place up.
void HeatRun::showRunningOrder()
{
    const HeatState &state = m_state;
    for (int row = 1; row <= state.ridersCounted; ++row)
        m_view.row(row).text = QStringLiteral("%1.").arg(row);
    const int leaderLaps = state.leaderLap - 1;
    for (const int lane : RunningOrder(state)) {
        const LaneState &rider = state.lane(lane);
        if (leaderLaps < 1 || rider.lapsDone != leaderLaps)
            break;
        if (rider.lapPlace <= state.ridersCounted)
            m_view.row(rider.lapPlace).text = QStringLiteral("%1. ").arg(rider.lapPlace) + laneName(lane);
    }
    for (int row = state.ridersCounted + 1; row <= state.laneCount; ++row)
        m_view.row(row).text = QStringLiteral("%1. DNF - ").arg(row) + state.place(row).name;
}

void HeatRun::completeIfDone()
{
    if (m_state.finished != m_state.ridersCounted)
        return;
    m_view.clockRunning = false;
    m_view.smallClockVisible = false;
    m_view.lapVisible = false;
    m_view.confirmVisible = true;
}

void HeatRun::clockTick(qint64 ms)
{
    if (m_view.clockRunning)
        setRunningClock(ms);
}

void HeatRun::slideTick()
{
    if (!m_view.slideRunning)
        return;
    m_view.banner.remove(0, 3);
    if (m_view.banner.left(3).contains(u'J')) {
        m_view.slideRunning = false;
        m_view.blinkRunning = true;
    }
}

void HeatRun::blinkTick()
{
    if (!m_view.blinkRunning)
        return;
    m_state.bannerShown = !m_state.bannerShown;
    m_view.bannerVisible = m_state.bannerShown;
    if (isStarted())
        m_view.bannerVisible = true;
}

QList<int> RunningOrder(const HeatState &state)
{
    QList<int> lanes;
    for (int lane = 1; lane <= state.laneCount; ++lane)
        lanes.append(lane);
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
        slot.finisher = place <= m_state.finished;
        places.append(slot);
    }
    return places;
}

} // namespace race
