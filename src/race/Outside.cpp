#include "race/Outside.h"

#include "race/FolderLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTime>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>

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
    return std::max(qint64(eventTimestamp) + m_offset, monotonicNow - kMostCorrectionMs);
}

namespace {

class SystemClock : public Clock
{
public:
    SystemClock() { m_timer.start(); }
    qint64 monotonicMs() override { return m_timer.elapsed(); }
    qint64 eventMs(quint64 eventTimestamp) override
    {
        return m_events.toMonotonic(eventTimestamp, monotonicMs());
    }
    qint64 timeOfDayMs() override { return QTime::currentTime().msecsSinceStartOfDay(); }
    QDateTime now() override { return QDateTime::currentDateTime(); }

private:
    QElapsedTimer m_timer;
    EventTimes m_events;
};

class SystemRandom : public RandomSource
{
public:
    double next() override
    {
        // Seeded afresh from the high-resolution clock before every number,
        // so two draws within one millisecond still differ.
        const auto seed = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        std::mt19937_64 generator{std::uint64_t(seed)};
        const double r = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
        // Some library versions can round up to 1.0; keep r below 1.
        return std::min(r, std::nextafter(1.0, 0.0));
    }
};

class SystemProcess : public ProcessControl
{
public:
    void quit() override
    {
        // std::exit unwinds no stack: the race day's lock goes first.
        FolderLock::ReleaseAll();
        QCoreApplication::exit(0);
        std::exit(0);
    }
    bool startAgain() override
    {
        // The new copy must find the folder free; this one is ending.
        FolderLock::ReleaseAll();
        return QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                       QCoreApplication::arguments().mid(1), QDir::currentPath());
    }
};

} // namespace

qint64 FileFaults::spaceFor(const QString &)
{
    return -1;
}

bool FileFaults::syncSucceeds(const QString &)
{
    return true;
}

bool FileFaults::dieAt(int)
{
    return false;
}

StandIns &TestStandIns()
{
    static StandIns standIns;
    return standIns;
}

Outside SystemOutside()
{
    static SystemClock clock;
    static SystemRandom random;
    static SystemProcess process;
    return {&clock, &random, &process};
}

} // namespace race
