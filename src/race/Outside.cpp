/*
 * Turns event timestamps into monotonic times by keeping the smallest gap seen between the two
 * clocks, and holds the single process-wide StandIns.
 */
#include "race/Outside.h"

#include <algorithm>

namespace race {

qint64 EventTimes::toMonotonic(quint64 eventTimestamp, qint64 monotonicNow)
{
    if (eventTimestamp == 0)
        return monotonicNow;
    const qint64 difference = monotonicNow - qint64(eventTimestamp);
    if (!m_known || difference < m_offset) {
        m_offset = difference;
        m_known = true;
    }
    constexpr qint64 kMostCorrectionMs = 2000;
    // With an offset of 4000 (an event at 1000 seen at 5000), an event at 2000 seen at 9000 maps
    // to 6000 and is then raised to 9000 - 2000 = 7000.
    return std::max(qint64(eventTimestamp) + m_offset, monotonicNow - kMostCorrectionMs);
}

StandIns &TestStandIns()
{
    static StandIns standIns;
    return standIns;
}

} // namespace race
