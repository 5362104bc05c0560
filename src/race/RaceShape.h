#pragma once
// The shape of a race day: how many riders, heats, lanes and laps it has, and
// how often the heat screen's clock and title move.

namespace race {

inline constexpr int kMinRiders = 2;        // fewer cannot ride: line-ups exist for 2 to 20
inline constexpr int kMaxRiders = 20;       // riders in a race
inline constexpr int kRegularHeats = 6;     // heats 1 to 6, their line-ups prepared
inline constexpr int kRunoffHeat = 7;       // the run-off, after the regular heats
inline constexpr int kHeatCount = 7;        // heats 1 to 7 in all
inline constexpr int kMaxLanes = 10;        // riders in one heat
inline constexpr int kMaxLaps = 10;         // laps of a heat

inline constexpr int kRaceClockMs = 20;     // the race clock ticks
inline constexpr int kBannerSlideMs = 30;   // a step of the title banner sliding in
inline constexpr int kBannerBlinkMs = 900;  // the title banner blinks

} // namespace race
