#pragma once
// What the heat screen shows of a heat, built in one place from
// the heat's state (HeatRun) and what only the display keeps (HeatDisplay):
// the banner sliding in and blinking, the lanes held down, the race clock as
// it was last shown. Building twice from the same heat and display gives the
// same view, so a heat rebuilt from its actions shows what it showed before.

#include "race/heat/HeatRun.h"

#include <QString>
#include <array>

namespace race {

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
    bool clockRunning = false;    // the race clock ticks, every kRaceClockMs
    bool slideRunning = false;    // the banner slides in, a step every kBannerSlideMs
    bool blinkRunning = false;    // the banner blinks, every kBannerBlinkMs

    // Lane 1..kMaxLanes, row 1..kMaxLanes of the running order.
    const LaneView &lane(int lane) const { return lanes.at(size_t(lane - 1)); }
    LaneView &lane(int lane) { return lanes.at(size_t(lane - 1)); }
    const RowView &row(int row) const { return rows.at(size_t(row - 1)); }
    RowView &row(int row) { return rows.at(size_t(row - 1)); }

    bool operator==(const HeatView &) const = default;
};

// What is only shown of a heat and never recorded. Each change is told the
// heat as it stands, which decides whether it shows at all.
struct HeatDisplay {
    static constexpr int kBannerIndent = 48;   // spaces before the banner as loaded
    static constexpr int kBannerStep = 3;      // spaces it slides in by each step

    // A lane button's decoration: "- name -" while held down, "# name #"
    // once let go after the finish.
    enum class Mark { Plain, Held, Flagged };

    int bannerIndent = kBannerIndent;   // 0: slid in, blinking until START
    bool bannerShown = true;            // blink phase
    qint64 clockMs = 0;                 // the race clock as last shown
    std::array<Mark, kMaxLanes> marks{};   // lane 1 first

    // As a heat loaded or rebuilt from its actions is shown: the banner about
    // to slide in (at rest from START on), the finished lanes flagged, the
    // clock at the last action.
    static HeatDisplay Of(const HeatRun &run);

    // The mouse or a lane key down on a lane that takes a press, and let go.
    void laneDown(const HeatRun &run, int lane);
    void laneUp(const HeatRun &run, int lane);
    // After an effective action: the clock shows its time.
    void acted(const HeatRun &run) { clockMs = run.lastActionMs(); }
    // The ticks: the race clock while it runs, the banner's slide and blink
    // until START.
    void clockTick(const HeatRun &run, qint64 ms);
    void slideTick(const HeatRun &run);
    void blinkTick(const HeatRun &run);

    bool operator==(const HeatDisplay &) const = default;
};

// The whole heat screen.
HeatView BuildHeatView(const HeatRun &run, const HeatDisplay &display);
// The caption of a lane's button alone, as BuildHeatView gives it.
QString LaneCaption(const HeatRun &run, const HeatDisplay &display, int lane);
// The screen's two race clocks alone, as BuildHeatView gives them.
void BuildHeatClocks(const HeatRun &run, const HeatDisplay &display, QString *big, QString *small);

// The heat has ended: every rider counted has finished. A heat without riders
// never ends by itself; its clock runs until it is cancelled.
bool HeatIsOver(const HeatRun &run);
// A finisher's time as it was pressed, in milliseconds.
qint64 FinishMs(const ResultPlace &place);

} // namespace race
