#pragma once
// A speech-dispatcher that the speech engine started for a test, in a
// runtime folder of the test's own (XDG_RUNTIME_DIR), is ended with the test.

#include <QFile>
#include <QString>

#ifdef Q_OS_UNIX
#include <signal.h>

namespace testsupport {

// Ends the speech-dispatcher by the process id it left in runtime; nothing
// when none was started there.
inline void EndSpeechDispatcher(const QString &runtime)
{
    QFile pidFile(runtime + QStringLiteral("/speech-dispatcher/pid/speech-dispatcher.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return;
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toInt());
    if (pid > 1)
        ::kill(pid, SIGTERM);
}

} // namespace testsupport
#endif
