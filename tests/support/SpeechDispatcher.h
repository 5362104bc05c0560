#pragma once
// A speech-dispatcher that the speech engine started for a test, in a
// runtime folder of the test's own (XDG_RUNTIME_DIR), is ended with the test.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QThread>

#ifdef Q_OS_UNIX
#include <signal.h>

namespace testsupport {

// Asks the process to end and, when it has not within two seconds (one
// still starting up lets a SIGTERM pass), ends it.
inline void EndProcess(pid_t pid)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 2000) {
        if (::kill(pid, SIGTERM) != 0)
            return;   // gone
        QThread::msleep(100);
    }
    ::kill(pid, SIGKILL);
}

// The ids of the speech-dispatchers whose socket lies in runtime, found by
// their command lines.
inline QList<pid_t> SpeechDispatchersIn(const QString &runtime)
{
    const QByteArray socketFolder = QFile::encodeName(runtime + QStringLiteral("/speech-dispatcher/"));
    QList<pid_t> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isProcess = false;
        const pid_t pid = pid_t(entry.toInt(&isProcess));
        if (!isProcess || pid <= 1)
            continue;
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!commandLine.open(QIODevice::ReadOnly))
            continue;
        const QByteArray arguments = commandLine.readAll();
        if (arguments.contains("speech-dispatcher") && arguments.contains(socketFolder))
            found << pid;
    }
    return found;
}

// Ends every speech-dispatcher started in runtime, looking again until none
// is left (one still starting may fork its daemon after a first look), for
// five seconds at most; nothing when none was started there.
inline void EndSpeechDispatcher(const QString &runtime)
{
    QElapsedTimer looked;
    looked.start();
    for (QList<pid_t> found = SpeechDispatchersIn(runtime); !found.isEmpty() && looked.elapsed() < 5000;
         found = SpeechDispatchersIn(runtime)) {
        for (const pid_t pid : found)
            EndProcess(pid);
    }
}

} // namespace testsupport
#endif
