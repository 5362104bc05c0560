#include "web/PageAddress.h"

#include <QHostInfo>

namespace web {

namespace {

// Lower is better.
int Rank(const HostCandidate &candidate)
{
    int rank = 0;
    switch (candidate.type) {
    case QNetworkInterface::Wifi:
        break;
    case QNetworkInterface::Ethernet:
        rank = 1;
        break;
    default:
        rank = 2;
        break;
    }
    if (candidate.address.isLinkLocal())
        rank += 10;
    return rank;
}

} // namespace

QString PickHost(const QList<HostCandidate> &candidates, const QString &hostName)
{
    const HostCandidate *best = nullptr;
    for (const HostCandidate &candidate : candidates) {
        if (candidate.address.protocol() != QAbstractSocket::IPv4Protocol || candidate.address.isLoopback())
            continue;
        if (!best || Rank(candidate) < Rank(*best))
            best = &candidate;
    }
    if (best)
        return best->address.toString();
    if (!hostName.isEmpty() && hostName != QLatin1String("localhost"))
        return hostName;
    return QStringLiteral("127.0.0.1");
}

QString PageAddress(quint16 port)
{
    QList<HostCandidate> candidates;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning))
            continue;
        const QList<QNetworkAddressEntry> entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries)
            candidates.append({entry.ip(), interface.type()});
    }
    return QStringLiteral("http://%1:%2/").arg(PickHost(candidates, QHostInfo::localHostName())).arg(port);
}

} // namespace web
