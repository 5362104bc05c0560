#pragma once
// Times of the race as minutes:seconds:hundredths. Every format works on
// whole hundredths of a second, so nothing is lost to rounding.

#include <QString>
#include <cstdint>

namespace race {

// 8345 -> "01:23:45": every part two digits at least, minutes unlimited.
QString FormatRaceTime(std::int64_t hundredths);

// The race clock of an elapsed time in milliseconds, as FormatRaceTime:
// "01:23:25" for 83.25 s; nothing below 0.
QString FormatRaceClock(std::int64_t ms);

// The gap behind the winner with only the parts it needs:
// 45 -> "+ 45", 520 -> "+ 5:20", 7530 -> "+ 01:15:30".
QString FormatTimeGap(std::int64_t hundredths);

} // namespace race
