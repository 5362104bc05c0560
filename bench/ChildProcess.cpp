/*
 * Starts the benchmark's measured programs with fork and execve. The child gets the parent's
 * environment, with the `set` entries replacing any variables of the same name, and optionally a
 * pipe for its standard output. Wait drains that pipe to end of file, then reaps the child with
 * wait4 for its peak memory. Run starts the timer before Spawn, so the wall time covers the whole
 * life of the child. Every setup error and every failed child goes through Fail, which ends the
 * benchmark with status 1.
 */
#include "ChildProcess.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace bench {

namespace {

// Seconds given to alarm in the child; when it expires the child is ended by a signal, which Wait
// reports.
constexpr unsigned kChildLimitSeconds = 300;

} // namespace

[[noreturn]] void Fail(const QString &message)
{
    std::fprintf(stderr, "bench: %s\n", qPrintable(message));
    std::exit(1);
}

Child Spawn(const QString &program, const QStringList &args, const QString &cwd,
            const QStringList &set, bool captureOut)
{
    // execve does no PATH search, so program must be a path to the executable; it also becomes
    // argv[0].
    std::vector<std::string> argStore{program.toStdString()};
    for (const QString &a : args)
        argStore.push_back(a.toStdString());
    std::vector<std::string> envStore;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const QString &s : set)
            replaced = replaced || entry.rfind(s.section(u'=', 0, 0).toStdString() + '=', 0) == 0;
        if (!replaced)
            envStore.push_back(entry);
    }
    for (const QString &s : set)
        envStore.push_back(s.toStdString());
    // The pointers point into argStore and envStore, which live until execve. They are built
    // before fork, so the child itself allocates nothing.
    std::vector<char *> argv, envp;
    for (std::string &a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string &e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string dir = cwd.toStdString();

    int pipeFds[2] = {-1, -1};
    if (captureOut && pipe(pipeFds) != 0)
        Fail(QStringLiteral("pipe failed"));
    Child child;
    child.pid = fork();
    if (child.pid < 0)
        Fail(QStringLiteral("fork failed"));
    if (child.pid == 0) {
        // Ahead of other work on the machine where allowed (as root), so that
        // builds running beside the benchmark stay out of its figures.
        (void)setpriority(PRIO_PROCESS, 0, kChildNice);
        // A program that never ends (never painted, say) must not hang the
        // benchmark: the alarm outlives exec and ends it.
        alarm(kChildLimitSeconds);
        // Exit code 126 means the directory could not be entered, and 127 means execve failed;
        // Wait reports both as exit codes.
        if (chdir(dir.c_str()) != 0)
            _exit(126);
        if (captureOut) {
            // Both original pipe ends are closed, so standard output is the child's only write
            // end.
            dup2(pipeFds[1], STDOUT_FILENO);
            close(pipeFds[0]);
            close(pipeFds[1]);
        } else {
            // Uncaptured output is discarded; standard error stays inherited, so the child's
            // messages still show.
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (captureOut) {
        // The parent must close its write end, or read in Wait never sees end of file after the
        // child exits.
        close(pipeFds[1]);
        child.out = pipeFds[0];
    }
    return child;
}

Finished Wait(const Child &child, const QElapsedTimer &since, const QString &what)
{
    Finished f;
    // The pipe is drained before waiting, so a child that fills the pipe buffer is not left
    // blocked while the parent waits on it.
    if (child.out >= 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(child.out, buffer, sizeof buffer)) > 0)
            f.out.append(buffer, n);
        close(child.out);
    }
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and fills rusage, whose ru_maxrss is the child's peak resident set, in
    // kilobytes on Linux.
    if (wait4(child.pid, &status, 0, &usage) != child.pid)
        Fail(QStringLiteral("wait failed for ") + what);
    f.wallMs = double(since.nsecsElapsed()) / 1e6;
    f.maxRssKb = usage.ru_maxrss;
    if (WIFSIGNALED(status))
        Fail(what + QStringLiteral(" was ended by signal %1").arg(WTERMSIG(status)));
    // Every nonzero exit fails, including the 126 and 127 from Spawn.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(what + QStringLiteral(" ended with exit code %1").arg(WEXITSTATUS(status)));
    return f;
}

Finished Run(const QString &program, const QStringList &args, const QString &cwd,
             const QStringList &set, const QString &what)
{
    QElapsedTimer since;
    since.start();
    const Child child = Spawn(program, args, cwd, set, true);
    return Wait(child, since, what);
}

double Figure(const QByteArray &out, const char *key)
{
    // Takes the first space-separated pair whose part before '=' equals key: "p50_ms=0.81
    // p99_ms=1.90" with "p99_ms" gives 1.9. A value that is not a number reads as 0, and a missing
    // key fails.
    const QString text = QString::fromLatin1(out).trimmed();
    for (const QString &pair : text.split(u' ', Qt::SkipEmptyParts)) {
        if (pair.section(u'=', 0, 0) == QLatin1String(key))
            return pair.section(u'=', 1).toDouble();
    }
    Fail(QStringLiteral("no figure %1 in \"%2\"").arg(QLatin1String(key), text));
}

long long CpuTicks(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read /proc/%1/stat").arg(pid));
    const QByteArray line = stat.readAll();
    // The command name in parentheses may contain spaces, so the split starts two characters after
    // the last ')', which makes the state field index 0. utime and stime are then indexes 11 and
    // 12, and a field that is absent counts as 0.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // Fields from the third on: utime and stime are the 14th and 15th.
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

} // namespace bench
