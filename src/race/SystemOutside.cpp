#include "race/SystemOutside.h"

#include "race/FolderLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTime>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace race {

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
        // Every event loop returns, main()'s last: every destructor runs
        // (the page's thread joined, the settings synced, the files closed,
        // the lock released).
        QCoreApplication::exit(0);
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

Outside SystemOutside()
{
    static SystemClock clock;
    static SystemRandom random;
    static SystemProcess process;
    return {&clock, &random, &process};
}

} // namespace race
