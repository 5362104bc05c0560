#pragma once
// The program's one seam to the world outside: the clocks, the random numbers
// and the control of its own process, which main() hands to the main screen
// and the screen passes on; and the stand-ins that tests put in for the parts
// of the world the program meets where it stands: the disk, the operator at a
// message box or a modal screen, the print preview. Tests hand fakes
// (tests/support).

#include <QDateTime>
#include <QString>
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
    // Ends the program: its event loops return, main()'s last, so that
    // everything is closed as it goes.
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

class FileFaults;   // the disk as a test makes it (FileWrites.h)

// What a test has put in place of the outside world where the program is
// handed no Outside. The program itself never changes them: outside tests
// every one is the real thing.
struct StandIns {
    FileFaults *disk = nullptr;   // the faults every write meets; none when nullptr
    bool messageBoxes = false;    // no box shown: each is logged, questions answered from a queue
    bool modalScreens = false;    // no nested event loop: each screen is handed to a queued handler
    bool printPreviews = false;   // no preview shown: the sheet asked for is logged
};
StandIns &TestStandIns();

} // namespace race
