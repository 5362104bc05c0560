#pragma once
// The benchmark's measured programs: started as children at a raised
// priority and a CPU time limit, waited for with their peak memory, and the
// key=value figures they print.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace bench {

inline constexpr int kChildNice = -10;
inline constexpr unsigned kChildLimitSeconds = 300;

// Says what went wrong and ends the benchmark.
[[noreturn]] void Fail(const QString &message);

struct Child {
    pid_t pid = -1;
    int out = -1;   // read end of the child's standard output, when captured
};

struct Finished {
    double wallMs = 0;
    long maxRssKb = 0;
    QByteArray out;
};

// Starts program in cwd with the environment's variables plus `set`
// (NAME=value); captures its standard output when asked.
Child Spawn(const QString &program, const QStringList &args, const QString &cwd,
            const QStringList &set, bool captureOut);

Finished Wait(const Child &child, const QElapsedTimer &since, const QString &what);

Finished Run(const QString &program, const QStringList &args, const QString &cwd,
             const QStringList &set, const QString &what);

// key=value figures of a line printed by the screen benchmark.
double Figure(const QByteArray &out, const char *key);

// User plus system time of a running process, in clock ticks.
long long CpuTicks(pid_t pid);

} // namespace bench
