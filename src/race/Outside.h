#pragma once
// The program's one seam to the world outside: the clocks, the random numbers
// and the control of its own process. main() hands the system's to the main
// screen, which passes them on; tests hand fakes (tests/support).

#include <QDateTime>
#include <QtGlobal>

namespace race {

class Clock
{
public:
    virtual ~Clock() = default;
    // A monotonic clock in milliseconds: heat times are measured on it.
    virtual qint64 monotonicMs() = 0;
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
