/*
 * Turns a HeatRun and its HeatDisplay into a HeatView, control by control, and keeps the
 * display-only state that changes with mouse events and timer ticks. Each HeatDisplay method is
 * told the run and changes something only when the heat's stage allows it: the banner slides and
 * blinks only before START, and the clock moves only while the heat is running. BuildHeatView
 * reads both without changing them, using helpers that BuildLane, LaneCaption and BuildHeatClocks
 * share, so that those parts can also be built alone and still match the whole view.
 */
#include "race/heat/HeatViews.h"

#include "race/CzechCount.h"
#include "race/TimeFormat.h"

#include <algorithm>
#include <cmath>

namespace race {

namespace {

bool ClockRuns(const HeatRun &run)
{
    return run.isStarted() && !HeatIsOver(run);
}

bool InUse(const HeatRun &run, int lane)
{
    return lane >= 1 && lane <= run.state().laneCount;
}

QString LaneName(const HeatRun &run, int lane)
{
    // value() gives an empty name for a lane without one.
    return run.setup().names.value(lane - 1);
}

// The banner: "Jízda 3.    5 kol " after indent spaces; at rest from START on.
QString Banner(const HeatRun &run, const HeatDisplay &display)
{
    const int heat = run.setup().heat;
    const int laps = run.setup().lapCount;
    // The width is the digits plus five, so the count and its word always take the digits plus
    // five places: 5 gives "5 kol " and 10 gives "10 kol ", while "3 kola" already fills it.
    const QString lapCount = CzechCount(laps, {QStringLiteral("kolo"), QStringLiteral("kola"), QStringLiteral("kol")});
    // Before START the banner sits at the display's slide offset; from START on it stands at the
    // left edge.
    const int indent = run.isStarted() ? 0 : display.bannerIndent;
    // The word takes four places whatever its form: "5 kol ", "3 kola".
    return QString(indent, u' ') + QStringLiteral("Jízda %1.    ").arg(heat)
           + lapCount.leftJustified(QString::number(laps).size() + 5);
}

QString Heading(const HeatState &state)
{
    if (state.leaderFinished)
        return QStringLiteral("Konečné pořadí");
    // leaderLap is the lap the leader is on, so the laps done are one less: leaderLap 3 reads
    // "after the 2nd lap".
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
    // An unused lane hides its button; it keeps placeholder texts for labels whose visibility
    // flags stay false.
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
    // The laps the leader has completed; 0 before the first lap press, when no names are shown.
    const int leaderLaps = state.leaderLap - 1;
    for (const int lane : RunningOrder(state)) {
        const LaneState &rider = state.lane(lane);
        // The running order puts the most laps done first, so the first rider short of the
        // leader's laps ends the list of riders through it.
        if (leaderLaps < 1 || rider.lapsDone != leaderLaps)
            break;
        // A place beyond ridersCounted belongs to a retirement row, which is filled by the loop
        // below.
        if (rider.lapPlace <= state.ridersCounted)
            view->row(rider.lapPlace).text = QStringLiteral("%1. ").arg(rider.lapPlace) + LaneName(run, lane);
    }
    for (int row = state.ridersCounted + 1; row <= state.laneCount; ++row)
        view->row(row).text = QStringLiteral("%1. DNF - ").arg(row) + state.place(row).name;
}

} // namespace

bool HeatIsOver(const HeatRun &run)
{
    // With no lanes, finished and ridersCounted are both 0 as soon as START is pressed, so without
    // this check an empty heat would count as over at once.
    return run.isComplete() && run.state().laneCount > 0;
}

qint64 FinishMs(const ResultPlace &place)
{
    // Rounding undoes the seconds conversion made in lapPress: 61,250 ms stored as 61.25 gives
    // back 61,250.
    return std::llround(place.value * 1000.0);
}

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
    // Once the heat is over, ticks are ignored and the clock stays at its last value.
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
    // Blinking starts only once the slide has ended.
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
    const bool over = HeatIsOver(run);
    HeatView view;
    view.windowTitle = QStringLiteral("Jízda %1.").arg(run.setup().heat);
    view.banner = Banner(run, display);
    // Before START the blink phase decides visibility; afterwards the banner stays shown.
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
    // Results can be confirmed only when HeatIsOver holds, which needs at least one lane.
    view.confirmVisible = over;
    view.lapText = LapText(run);
    view.lapVisible = !over;
    BuildHeatClocks(run, display, &view.bigClock, &view.smallClock);
    view.smallClockVisible = !over;
    view.clockRunning = ClockRuns(run);
    return view;
}

} // namespace race
