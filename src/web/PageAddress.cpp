#include "web/PageAddress.h"

#include <QHostInfo>

namespace web {

namespace {

// Lower is better.
int Rank(const HostCandidate &candidate)
{
    // Wi-Fi 0, wired 1, anything else 2, and 10 more for link-local. So an ordinary wired address
    // (1) beats a link-local Wi-Fi one (10).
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
        // Strict less-than keeps the first of equally ranked candidates, so the interfaces' order
        // settles ties.
        if (!best || Rank(candidate) < Rank(*best))
            best = &candidate;
    }
    if (best)
        return best->address.toString();
    // An empty name and "localhost" both fall through to 127.0.0.1.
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
        // Every entry of a live interface goes in, IPv6 ones included; PickHost drops what it
        // cannot use.
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning))
            continue;
        const QList<QNetworkAddressEntry> entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries)
            candidates.append({entry.ip(), interface.type()});
    }
    return QStringLiteral("http://%1:%2/").arg(PickHost(candidates, QHostInfo::localHostName())).arg(port);
}

bool EveryInterface(const QHostAddress &listening)
{
    return listening == QHostAddress::Any || listening == QHostAddress::AnyIPv4 || listening == QHostAddress::AnyIPv6;
}

QString PageAddress(const QHostAddress &listening, quint16 port)
{
    if (EveryInterface(listening))
        return PageAddress(port);
    const QString host = listening.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(listening.toString())
                             : listening.toString();
    return QStringLiteral("http://%1:%2/").arg(host).arg(port);
}

ListenOption ParseListenOption(const QString &value)
{
    const QString prefix = QStringLiteral("Stránku pro diváky nelze spustit: ");
    ListenOption option;
    QString portText = value;
    // Split at the last colon, so "[fd00::1]:8080" gives host "[fd00::1]" and port "8080". A value
    // with no colon is a port alone, and the address stays Any, e.g. "8080".
    const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        QString host = value.left(colon);
        portText = value.mid(colon + 1);
        const bool bracketed = host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'));
        if (bracketed)
            host = host.mid(1, host.size() - 2);
        // An IPv6 address goes in brackets, or its last group would be taken
        // for the port.
        if (!option.address.setAddress(host) || host.contains(QLatin1Char('%'))
            || (option.address.protocol() == QAbstractSocket::IPv6Protocol) != bracketed) {
            // Reached for an empty host too: ":8080" fails setAddress. A host containing '%' is
            // refused as well.
            option.error = prefix + QStringLiteral("„%1“ není adresa IP tohoto počítače (--web PORT nebo --web "
                                                   "ADRESA:PORT, např. 192.168.1.10:8080).")
                                        .arg(value.left(colon));
            return option;
        }
    }
    // "::" is every interface, IPv4 too, as an operator who writes it means
    // (Qt's own IPv6 any-address would leave IPv4 out).
    if (option.address == QHostAddress::AnyIPv6)
        option.address = QHostAddress(QHostAddress::Any);
    bool ok = false;
    const uint port = portText.toUInt(&ok);
    // toUInt fails on empty or non-digit text. 0 and anything above 65535 are refused too, so the
    // port is always an exact quint16.
    if (!ok || port == 0 || port > 65535) {
        option.error = prefix + QStringLiteral("„%1“ není číslo portu (1 až 65535).").arg(portText);
        return option;
    }
    option.port = quint16(port);
    return option;
}

QString ListenPlace(const QHostAddress &listening)
{
    return EveryInterface(listening) ? QStringLiteral("na všech síťových rozhraních") : QString();
}

QString ListenNotice(const QHostAddress &listening, const QString &pageAddress)
{
    const QString where = EveryInterface(listening)
                              ? QStringLiteral("na všech síťových rozhraních tohoto počítače (jen na jednom: "
                                               "--web ADRESA:PORT)")
                              : QStringLiteral("jen na adrese %1").arg(listening.toString());
    return QStringLiteral("Stránka pro diváky: %1\nJe dostupná %2.\n").arg(pageAddress, where);
}

} // namespace web
