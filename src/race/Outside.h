#pragma once
// The program's one seam to the world outside: the clocks, the random numbers
// and the control of its own process. main() hands the system's to the main
// screen, which passes them on; tests hand fakes (tests/support).

#include <QDateTime>
#include <QtGlobal>

namespace race {

// Maps the timestamps of input events, milliseconds on the window system's
// own clock, onto the monotonic clock. The smallest difference seen between
// the two is the offset: that event was handled soonest after it happened.
// A press handled late (the program was busy) keeps the time it was made,
// corrected by at most two seconds; an event without a timestamp (0) is
// taken as happening now.
class EventTimes
{
public:
    qint64 toMonotonic(quint64 eventTimestamp, qint64 monotonicNow);

private:
    bool m_known = false;
    qint64 m_offset = 0;
};

class Clock
{
public:
    virtual ~Clock() = default;
    // A monotonic clock in milliseconds: heat times are measured on it.
    virtual qint64 monotonicMs() = 0;
    // The moment on the monotonic clock at which an input event with this
    // timestamp happened. By default now.
    virtual qint64 eventMs(quint64 eventTimestamp)
    {
        Q_UNUSED(eventTimestamp)
        return monotonicMs();
    }
    // Time of day in milliseconds since midnight: START is recorded with it.
    virtual qint64 timeOfDayMs() = 0;
    // Local date and time, for the main screen's clock.
    virtual QDateTime now() = 0;
};

class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // A number r with 0 <= r < 1.
    virtual double next() = 0;
};

class ProcessControl
{
public:
    virtual ~ProcessControl() = default;
    // Ends the program at once.
    virtual void quit() = 0;
    // Starts the program anew with the arguments it was started with, without
    // waiting for it; false when it could not be started.
    virtual bool startAgain() = 0;
};

struct Outside {
    Clock *clock = nullptr;
    RandomSource *random = nullptr;
    ProcessControl *process = nullptr;
};

// The system's clock, random numbers (seeded from the clock) and process.
// They live as long as the program.
Outside SystemOutside();

} // namespace race
