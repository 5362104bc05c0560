#pragma once
// The benchmark's child processes: started with a given environment, at a
// raised priority where allowed and with a time limit, waited for with their
// wall time, peak memory and standard output, and the key=value figures read
// from that output.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace bench {

constexpr int kChildNice = -10;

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
// Waits for the child; a child that fails ends the benchmark.
Finished Wait(const Child &child, const QElapsedTimer &since, const QString &what);
// Spawn and Wait, standard output captured.
Finished Run(const QString &program, const QStringList &args, const QString &cwd,
             const QStringList &set, const QString &what);

// key=value figures of a line printed by the screen benchmark.
double Figure(const QByteArray &out, const char *key);

// User plus system time of a running process, in clock ticks.
long long CpuTicks(pid_t pid);

} // namespace bench
