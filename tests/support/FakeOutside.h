#pragma once
// Test doubles of the program's seam to the outside world: a clock the test
// sets, random numbers the test chooses, and a process that records instead
// of ending or restarting.

#include "race/FileWrites.h"
#include "race/Outside.h"

#include <QList>
#include <functional>
#include <random>

namespace testsupport {

class FakeClock : public race::Clock
{
public:
    qint64 monotonic = 0;                 // ms
    qint64 timeOfDay = 10 * 3600 * 1000;  // ms since midnight, 10:00:00
    QDateTime dateTime = QDateTime(QDate(2026, 6, 13), QTime(10, 0));

    qint64 monotonicMs() override { return monotonic; }
    qint64 timeOfDayMs() override { return timeOfDay; }
    QDateTime now() override { return dateTime; }

    // Moves every clock on by ms.
    void advance(qint64 ms)
    {
        monotonic += ms;
        timeOfDay += ms;
        dateTime = dateTime.addMSecs(ms);
    }
};

// Returns the queued values in turn, from the start again when they run out;
// with a function set, whatever it returns; with neither, the same
// pseudo-random sequence in every run.
class FixedRandom : public race::RandomSource
{
public:
    FixedRandom() = default;
    explicit FixedRandom(QList<double> values) : values(std::move(values)) {}

    QList<double> values;
    std::function<double()> function;
    qsizetype position = 0;

    double next() override
    {
        if (function)
            return function();
        if (values.isEmpty())
            return std::uniform_real_distribution<double>(0.0, 1.0)(m_generator);
        return values.at(position++ % values.size());
    }

private:
    std::mt19937 m_generator{20260613u};
};

class RecordingProcess : public race::ProcessControl
{
public:
    int quits = 0;
    int restarts = 0;
    bool restartSucceeds = true;

    void quit() override { ++quits; }
    bool startAgain() override
    {
        ++restarts;
        return restartSucceeds;
    }
};

// Puts faults in place of the disk (race::TestStandIns()) for as long as it
// lives, then the ones before.
class FaultsInPlace
{
public:
    explicit FaultsInPlace(race::FileFaults *faults)
        : m_before(race::TestStandIns().disk)
    {
        race::TestStandIns().disk = faults;
    }
    ~FaultsInPlace() { race::TestStandIns().disk = m_before; }
    FaultsInPlace(const FaultsInPlace &) = delete;
    FaultsInPlace &operator=(const FaultsInPlace &) = delete;

private:
    race::FileFaults *m_before;
};

// One of each, handed out together.
struct FakeOutside {
    FakeClock clock;
    FixedRandom random;
    RecordingProcess process;

    race::Outside outside() { return {&clock, &random, &process}; }
};

} // namespace testsupport
