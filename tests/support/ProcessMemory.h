#pragma once
// What the test's own process holds in memory, from the system's account.

#include <QByteArray>
#include <QFile>

namespace testsupport {

// Resident memory in KiB (VmRSS of /proc/self/status); -1 where the system
// does not tell it.
inline qint64 ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace testsupport
