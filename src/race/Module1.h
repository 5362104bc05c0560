#pragma once
// The race state shared by every screen: configuration values, the start list,
// the score table, the current ranking, the selected heat and the "final" flag.
// Handlers read and assign the fields directly; all on the UI thread.

#include <QString>
#include <array>
#include <cstdint>

namespace Module1 {

using Int16 = std::int16_t;

inline constexpr int kSlots = 22;      // indices 0..21, index 0 never holds a rider
inline constexpr int kColumns = 7;     // ScoreTable columns 0..6, column 0 unused
inline constexpr int kMaxRiders = 20;

inline Int16 LapCount = 0;
inline QString DataDir;
inline Int16 DrawRounds = 0;
inline Int16 RiderCount = 0;
inline std::array<QString, kSlots> RiderNames;
inline std::array<std::array<Int16, kColumns>, kSlots> ScoreTable{};
inline std::array<Int16, kSlots> RankOrder{};
inline Int16 CurrentHeat = 0;
inline Int16 RaceFinished = 0;

} // namespace Module1

namespace race {

// Puts every field of Module1 back to its value at program start.
void ResetRaceState();

} // namespace race
