#include "race/heat/HeatRun.h"

#include "race/TimeFormat.h"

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
    for (int i = 0; i < kMaxLanes; ++i) {
        LaneView &lane = m_view.lanes[size_t(i)];
        lane.lapsDone = QStringLiteral("Odjeto: 5");
        lane.lapsLeft = QStringLiteral("Zbývá: 5");
        m_view.rows[size_t(i)].text = QStringLiteral("%1.").arg(i + 1);
    }

    const qsizetype riders = std::min<qsizetype>(m_setup.riders.size(), kMaxLanes);
    m_state.laneCount = Int16(riders);
    m_state.ridersCounted = m_state.laneCount;
    for (int i = int(riders); i < kMaxLanes; ++i) {
        LaneView &lane = m_view.lanes[size_t(i)];
        lane.buttonVisible = false;
        m_view.rows[size_t(i)].visible = false;
    }
    for (int lane = 1; lane <= riders; ++lane) {
        m_state.laneRider[size_t(lane)] = m_setup.riders.at(lane - 1);
        LaneView &shown = m_view.lanes[size_t(lane - 1)];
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
    return lane >= 1 && lane <= kMaxLanes && m_state.laneFinished[size_t(lane)];
}

bool HeatRun::isRetired(int lane) const
{
    return lane >= 1 && lane <= kMaxLanes && m_retired[size_t(lane)];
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
    for (int i = 0; i < m_state.laneCount; ++i) {
        LaneView &lane = m_view.lanes[size_t(i)];
        lane.pictureVisible = true;
        lane.buttonEnabled = true;
        lane.lapsLeftVisible = true;
        lane.lapsDoneVisible = true;
        lane.dnfVisible = true;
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
    LaneView &shown = m_view.lanes[size_t(lane - 1)];

    const Int16 done = Int16(state.lapsDone[size_t(lane)] + 1);
    state.lapsDone[size_t(lane)] = done;
    shown.lapsDone = QStringLiteral("Odjeto: %1").arg(done);
    shown.lapsLeft = QStringLiteral("Zbývá: %1").arg(laps - done);

    if (state.passCount[size_t(done)] == 0) {
        // The leader has completed another lap: the running order starts again.
        state.leaderLap = Int16(state.leaderLap + 1);
        for (int row = 1; row <= state.ridersCounted; ++row)
            m_view.rows[size_t(row - 1)].text = QStringLiteral("%1.").arg(row);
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

    const Int16 place = Int16(state.passCount[size_t(done)] + 1);
    state.passCount[size_t(done)] = place;

    if (done == state.leaderLap - 1 && (place <= state.ridersCounted || done == laps))
        m_view.rows[size_t(place - 1)].text = QStringLiteral("%1. ").arg(place) + laneName(lane);

    m_lastMs = ms;
    setRunningClock(ms);

    if (done == laps) {
        const Int16 slot = Int16(state.finished + 1);
        state.finished = slot;
        state.resultValue[size_t(slot)] = double(ms) / 1000.0;
        state.resultName[size_t(slot)] = laneName(lane);
        state.resultRider[size_t(slot)] = state.laneRider[size_t(lane)];
        shown.buttonEnabled = false;
        shown.face = LaneFace::Finish;
        state.laneFinished[size_t(lane)] = true;
        shown.dnfEnabled = false;
        completeIfDone();
    }
    m_actions.append(HeatAction::Lap(lane, ms));
    return true;
}

bool HeatRun::retire(int lane, qint64 ms)
{
    if (!canPress(lane) || ms < m_lastMs)
        return false;
    HeatState &state = m_state;
    LaneView &shown = m_view.lanes[size_t(lane - 1)];
    shown.buttonEnabled = false;
    shown.lapsLeftEnabled = false;
    shown.lapsDoneEnabled = false;
    shown.dnfEnabled = false;
    shown.face = LaneFace::Dnf;
    m_retired[size_t(lane)] = true;

    const Int16 slot = state.ridersCounted;
    m_view.rows[size_t(slot - 1)].text = QStringLiteral("%1. DNF - ").arg(slot) + laneName(lane);
    state.resultName[size_t(slot)] = laneName(lane);
    state.resultRider[size_t(slot)] = state.laneRider[size_t(lane)];
    state.resultValue[size_t(slot)] = double(state.lapsDone[size_t(lane)] + 1);
    state.ridersCounted = Int16(slot - 1);

    m_lastMs = ms;
    setRunningClock(ms);
    completeIfDone();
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
    m_view.lanes[size_t(lane - 1)].caption = QStringLiteral("- ") + laneName(lane)
                                             + QStringLiteral(" -");
}

void HeatRun::laneUp(int lane)
{
    if (lane < 1 || lane > m_state.laneCount)
        return;
    m_view.lanes[size_t(lane - 1)].caption =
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

QList<ResultSlot> HeatRun::results() const
{
    QList<ResultSlot> places;
    for (int i = 1; i <= m_state.laneCount; ++i) {
        ResultSlot slot;
        slot.name = m_state.resultName[size_t(i)];
        slot.rider = m_state.resultRider[size_t(i)];
        slot.value = m_state.resultValue[size_t(i)];
        slot.finisher = i <= m_state.finished;
        places.append(slot);
    }
    return places;
}

} // namespace race
