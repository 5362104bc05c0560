#pragma once
// Times of the race. The operator's screens show minutes:seconds:hundredths;
// everything that leaves them (sheets, CSV, web page, board) uses the export
// form, which neither a reader nor a spreadsheet takes for a clock time.
// Every format works on whole hundredths of a second, so nothing is lost to
// rounding.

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

// The export form of a time: seconds with a decimal comma under a minute,
// minutes:seconds from a minute on: 3127 -> "31,27", 8345 -> "1:23,45".
// Nothing below 0.
QString FormatExportTime(std::int64_t hundredths);

// The export form of a gap, always signed: 65 -> "+0,65", 134 -> "+1,34",
// 6210 -> "+1:02,10"; a negative gap (a hand-edited file) "-0,65".
QString FormatExportGap(std::int64_t hundredths);

} // namespace race
