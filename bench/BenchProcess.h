#pragma once
// Shared by the benchmark programs: the measured programs run as child
// processes, their wall time and peak memory, and the figures they print.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace bench {

// Measured programs run ahead of other work on the machine where allowed.
inline constexpr int kChildNice = -10;

// Says what went wrong on standard error and ends the benchmark.
[[noreturn]] void Fail(const QString &message);

struct Child {
    pid_t pid = -1;
    int out = -1;   // read end of the child's standard output, when captured
};

// Starts program in cwd with the environment's variables plus `set`
// (NAME=value); captures its standard output when asked.
Child Spawn(const QString &program, const QStringList &args, const QString &cwd,
            const QStringList &set, bool captureOut);

struct Finished {
    double wallMs = 0;
    long maxRssKb = 0;
    QByteArray out;
};

// Waits for the child to end; a child that fails ends the benchmark.
Finished Wait(const Child &child, const QElapsedTimer &since, const QString &what);

// Spawn and Wait, with the standard output captured.
Finished Run(const QString &program, const QStringList &args, const QString &cwd,
             const QStringList &set, const QString &what);

// User plus system time of a running process, in clock ticks (sysconf
// _SC_CLK_TCK a second).
long long CpuTicks(pid_t pid);

// key=value figures of a line printed by a benchmark program.
double Figure(const QByteArray &out, const char *key);

} // namespace bench
