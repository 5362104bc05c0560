#include "race/heat/HeatViews.h"

#include "race/TimeFormat.h"
#include "race/board/BoardBuilders.h"

#include <algorithm>
#include <cmath>

namespace race {

namespace {

// The heat has ended: every rider counted has finished. A heat without riders
// never ends by itself; its clock runs until it is cancelled.
bool IsOver(const HeatRun &run)
{
    return run.isComplete() && run.state().laneCount > 0;
}

bool ClockRuns(const HeatRun &run)
{
    return run.isStarted() && !IsOver(run);
}

bool InUse(const HeatRun &run, int lane)
{
    return lane >= 1 && lane <= run.state().laneCount;
}

QString LaneName(const HeatRun &run, int lane)
{
    return run.setup().names.value(lane - 1);
}

// A start number on the board; none for 0.
QString StartNumber(int rider)
{
    return rider > 0 ? QString::number(rider) : QString();
}

// A finisher's time as it was pressed.
qint64 FinishMs(const ResultPlace &place)
{
    return std::llround(place.value * 1000.0);
}

// The banner: "Jízda 3.    5 kol " after indent spaces; at rest from START on.
QString Banner(const HeatRun &run, const HeatDisplay &display)
{
    const int heat = run.setup().heat;
    const int laps = run.setup().lapCount;
    const QString lapWord = laps > 4 ? QStringLiteral(" kol ") : QStringLiteral(" kola");
    const int indent = run.isStarted() ? 0 : display.bannerIndent;
    return QString(indent, u' ') + QStringLiteral("Jízda %1.    %2").arg(heat).arg(laps) + lapWord;
}

QString Heading(const HeatState &state)
{
    if (state.leaderFinished)
        return QStringLiteral("Konečné pořadí");
    if (state.leaderLap > 1)
        return QStringLiteral("Průběžné pořadí po %1. kole").arg(state.leaderLap - 1);
    return QStringLiteral("Průběžné pořadí");
}

QString LapText(const HeatRun &run)
{
    if (!run.isStarted())
        return QStringLiteral("Kolo");
    if (run.state().leaderFinished)
        return QStringLiteral("FINISH");
    return QStringLiteral("Kolo %1").arg(run.state().leaderLap);
}

LaneView BuildLane(const HeatRun &run, const HeatDisplay &display, int lane)
{
    LaneView shown;
    if (!InUse(run, lane)) {
        shown.buttonVisible = false;
        shown.lapsDone = QStringLiteral("Odjeto: 5");
        shown.lapsLeft = QStringLiteral("Zbývá: 5");
        return shown;
    }
    const LaneState &rider = run.state().lane(lane);
    const bool started = run.isStarted();
    shown.caption = LaneCaption(run, display, lane);
    shown.buttonEnabled = run.canPress(lane);
    shown.pictureVisible = started;
    shown.face = rider.finished ? LaneFace::Finish : rider.retired ? LaneFace::Dnf : LaneFace::Kart;
    shown.lapsDone = QStringLiteral("Odjeto: %1").arg(rider.lapsDone);
    shown.lapsDoneVisible = started;
    shown.lapsDoneEnabled = !rider.retired;
    shown.lapsLeft = QStringLiteral("Zbývá: %1").arg(run.setup().lapCount - rider.lapsDone);
    shown.lapsLeftVisible = started;
    shown.lapsLeftEnabled = !rider.retired;
    shown.dnfVisible = started;
    shown.dnfEnabled = !rider.finished && !rider.retired;
    return shown;
}

// The rows under "Průběžné pořadí": the riders through the leader's lap in
// the running order, each on the row of his place through it; below them the
// retirements, which fill the result from the last place up.
void ShowRunningOrder(const HeatRun &run, HeatView *view)
{
    const HeatState &state = run.state();
    for (int row = 1; row <= kMaxLanes; ++row) {
        view->row(row).text = QStringLiteral("%1.").arg(row);
        view->row(row).visible = row <= state.laneCount;
    }
    const int leaderLaps = state.leaderLap - 1;
    for (const int lane : RunningOrder(state)) {
        const LaneState &rider = state.lane(lane);
        if (leaderLaps < 1 || rider.lapsDone != leaderLaps)
            break;
        if (rider.lapPlace <= state.ridersCounted)
            view->row(rider.lapPlace).text = QStringLiteral("%1. ").arg(rider.lapPlace) + LaneName(run, lane);
    }
    for (int row = state.ridersCounted + 1; row <= state.laneCount; ++row)
        view->row(row).text = QStringLiteral("%1. DNF - ").arg(row) + state.place(row).name;
}

} // namespace

HeatDisplay HeatDisplay::Of(const HeatRun &run)
{
    HeatDisplay display;
    display.clockMs = run.lastActionMs();
    for (int lane = 1; lane <= kMaxLanes; ++lane)
        display.marks.at(size_t(lane - 1)) = run.isFinished(lane) ? Mark::Flagged : Mark::Plain;
    return display;
}

void HeatDisplay::laneDown(const HeatRun &run, int lane)
{
    if (run.canPress(lane))
        marks.at(size_t(lane - 1)) = Mark::Held;
}

void HeatDisplay::laneUp(const HeatRun &run, int lane)
{
    if (InUse(run, lane))
        marks.at(size_t(lane - 1)) = run.isFinished(lane) ? Mark::Flagged : Mark::Plain;
}

void HeatDisplay::clockTick(const HeatRun &run, qint64 ms)
{
    if (ClockRuns(run))
        clockMs = ms;
}

void HeatDisplay::slideTick(const HeatRun &run)
{
    if (!run.isStarted() && bannerIndent > 0)
        bannerIndent = std::max(0, bannerIndent - kBannerStep);
}

void HeatDisplay::blinkTick(const HeatRun &run)
{
    if (!run.isStarted() && bannerIndent == 0)
        bannerShown = !bannerShown;
}

QString LaneCaption(const HeatRun &run, const HeatDisplay &display, int lane)
{
    if (!InUse(run, lane))
        return QString();
    const QString name = LaneName(run, lane);
    switch (display.marks.at(size_t(lane - 1))) {
    case HeatDisplay::Mark::Held:
        return QStringLiteral("- ") + name + QStringLiteral(" -");
    case HeatDisplay::Mark::Flagged:
        return QStringLiteral("# ") + name + QStringLiteral(" #");
    case HeatDisplay::Mark::Plain:
        break;
    }
    return name;
}

void BuildHeatClocks(const HeatRun &run, const HeatDisplay &display, QString *big, QString *small)
{
    const HeatState &state = run.state();
    // The big clock stops at the leader's time; the small one runs on.
    *big = !run.isStarted()       ? QString()
           : state.leaderFinished ? FormatRaceClock(FinishMs(state.place(1)))
                                  : FormatRaceClock(display.clockMs);
    *small = state.leaderFinished ? FormatRaceClock(display.clockMs) : QString();
}

HeatView BuildHeatView(const HeatRun &run, const HeatDisplay &display)
{
    const bool started = run.isStarted();
    const bool over = IsOver(run);
    HeatView view;
    view.windowTitle = QStringLiteral("Jízda %1.").arg(run.setup().heat);
    view.banner = Banner(run, display);
    view.bannerVisible = started || display.bannerShown;
    view.slideRunning = !started && display.bannerIndent > 0;
    view.blinkRunning = !started && display.bannerIndent == 0;
    view.photoVisible = !started;
    for (int lane = 1; lane <= kMaxLanes; ++lane)
        view.lane(lane) = BuildLane(run, display, lane);
    view.heading = Heading(run.state());
    ShowRunningOrder(run, &view);
    view.exitVisible = !started;
    view.startVisible = !started;
    view.cancelVisible = started;
    view.confirmVisible = over;
    view.lapText = LapText(run);
    view.lapVisible = !over;
    BuildHeatClocks(run, display, &view.bigClock, &view.smallClock);
    view.smallClockVisible = !over;
    view.clockRunning = ClockRuns(run);
    return view;
}

QString BuildHeatBoardClock(const HeatRun &run, const HeatDisplay &display)
{
    if (!run.isStarted())
        return QString();
    // The riders still riding go on with the running clock; at the end the
    // board keeps the leader's time.
    const HeatState &state = run.state();
    return FormatRaceClock(state.leaderFinished && IsOver(run) ? FinishMs(state.place(1)) : display.clockMs);
}

BoardContent BuildHeatBoard(const HeatRun &run, const HeatDisplay &display)
{
    const HeatSetup &setup = run.setup();
    BoardContent content;
    content.heat = setup.heat;
    content.title = BoardHeatName(content.heat);
    if (!run.isStarted()) {
        content.phase = BoardPhase::Lineup;
        content.columns = {QStringLiteral("Dráha"), QStringLiteral("Č."), QStringLiteral("Jezdec")};
        for (qsizetype i = 0; i < setup.riders.size() && i < kMaxLanes; ++i)
            content.rows.append({{QString::number(i + 1), StartNumber(setup.riders.at(i)), setup.names.value(i)},
                                 BoardRow::State::Normal});
        return content;
    }
    const HeatState &state = run.state();
    content.phase = BoardPhase::Running;
    content.clock = BuildHeatBoardClock(run, display);
    const int laps = setup.lapCount;
    content.lap = state.leaderFinished ? QStringLiteral("FINISH")
                                       : QStringLiteral("Kolo %1/%2").arg(state.leaderLap).arg(laps);
    if (!state.leaderFinished && state.leaderLap == laps)
        content.banner = QStringLiteral("POSLEDNÍ KOLO");
    content.columns = {QStringLiteral("Poř."), QStringLiteral("Č."), QStringLiteral("Jezdec"),
                       QStringLiteral("Kola"), QStringLiteral("Čas")};

    // The heat's running order, retirements apart: those are listed after
    // everyone still in the heat.
    int place = 0;
    for (const int lane : RunningOrder(state)) {
        const LaneState &rider = state.lane(lane);
        if (rider.retired)
            continue;
        const QString shownPlace = QStringLiteral("%1.").arg(++place);
        if (rider.finished) {
            const ResultPlace &result = state.place(rider.lapPlace);
            content.rows.append({{shownPlace, StartNumber(result.rider), result.name, QString::number(laps),
                                  FormatExportTime(FinishMs(result) / 10)},
                                 BoardRow::State::Finished});
            continue;
        }
        content.rows.append({{shownPlace, StartNumber(rider.rider), LaneName(run, lane),
                              QString::number(rider.lapsDone), QString()},
                             BoardRow::State::Normal});
    }
    // Retirements fill the result slots from the last one up: shown in slot
    // order, as the heat screen's running order shows them.
    for (int slot = state.ridersCounted + 1; slot <= state.laneCount; ++slot) {
        const ResultPlace &retired = state.place(slot);
        int lapsDone = 0;
        for (const LaneState &lane : state.lanes) {
            if (lane.rider == retired.rider && lane.retired)
                lapsDone = lane.lapsDone;
        }
        content.rows.append({{QStringLiteral("DNF"), StartNumber(retired.rider), retired.name,
                              QString::number(lapsDone), QString()},
                             BoardRow::State::Retired});
    }
    return content;
}

} // namespace race
