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
    for (int k = 1; k <= riders; ++k) {
        m_state.laneRider[size_t(k)] = m_setup.riders.at(k - 1);
        LaneView &lane = m_view.lanes[size_t(k - 1)];
        lane.caption = laneName(k);
        lane.lapsLeft = QStringLiteral("Zbývá: %1").arg(laps);
        lane.lapsDone = QStringLiteral("Odjeto: 0");
        lane.buttonEnabled = false;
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

bool HeatRun::lapPress(int k, qint64 ms)
{
    if (!canPress(k) || ms < m_lastMs)
        return false;
    HeatState &s = m_state;
    const int laps = m_setup.lapCount;
    LaneView &lane = m_view.lanes[size_t(k - 1)];

    const Int16 done = Int16(s.lapsDone[size_t(k)] + 1);
    s.lapsDone[size_t(k)] = done;
    lane.lapsDone = QStringLiteral("Odjeto: %1").arg(done);
    lane.lapsLeft = QStringLiteral("Zbývá: %1").arg(laps - done);

    if (s.passCount[size_t(done)] == 0) {
        // The leader has completed another lap: the running order starts again.
        s.leaderLap = Int16(s.leaderLap + 1);
        for (int j = 1; j <= s.ridersCounted; ++j)
            m_view.rows[size_t(j - 1)].text = QStringLiteral("%1.").arg(j);
        m_view.lapText = QStringLiteral("Kolo %1").arg(s.leaderLap);
        if (done == laps) {
            m_view.heading = QStringLiteral("Konečné pořadí");
            m_view.lapText = QStringLiteral("FINISH");
            s.leaderFinished = true;
            m_view.bigClock = FormatRaceClock(ms);   // the big clock stops at the leader's time
        } else {
            m_view.heading = QStringLiteral("Průběžné pořadí po %1. kole").arg(s.leaderLap - 1);
        }
    }

    const Int16 place = Int16(s.passCount[size_t(done)] + 1);
    s.passCount[size_t(done)] = place;

    if (done == s.leaderLap - 1 && (place <= s.ridersCounted || done == laps))
        m_view.rows[size_t(place - 1)].text = QStringLiteral("%1. ").arg(place) + laneName(k);

    m_lastMs = ms;
    setRunningClock(ms);

    if (done == laps) {
        const Int16 f = Int16(s.finished + 1);
        s.finished = f;
        s.resultValue[size_t(f)] = double(ms) / 1000.0;
        s.resultName[size_t(f)] = laneName(k);
        s.resultRider[size_t(f)] = s.laneRider[size_t(k)];
        lane.buttonEnabled = false;
        lane.face = LaneFace::Finish;
        s.laneFinished[size_t(k)] = true;
        lane.dnfEnabled = false;
        completeIfDone();
    }
    m_actions.append(HeatAction::Lap(k, ms));
    return true;
}

bool HeatRun::retire(int k, qint64 ms)
{
    if (!canPress(k) || ms < m_lastMs)
        return false;
    HeatState &s = m_state;
    LaneView &lane = m_view.lanes[size_t(k - 1)];
    lane.buttonEnabled = false;
    lane.lapsLeftEnabled = false;
    lane.lapsDoneEnabled = false;
    lane.dnfEnabled = false;
    lane.face = LaneFace::Dnf;
    m_retired[size_t(k)] = true;

    const Int16 slot = s.ridersCounted;
    m_view.rows[size_t(slot - 1)].text = QStringLiteral("%1. DNF - ").arg(slot) + laneName(k);
    s.resultName[size_t(slot)] = laneName(k);
    s.resultRider[size_t(slot)] = s.laneRider[size_t(k)];
    s.resultValue[size_t(slot)] = double(s.lapsDone[size_t(k)] + 1);
    s.ridersCounted = Int16(slot - 1);

    m_lastMs = ms;
    setRunningClock(ms);
    completeIfDone();
    m_actions.append(HeatAction::Retire(k, ms));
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
