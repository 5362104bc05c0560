#pragma once
// The address at which phones on the track's network find the spectators'
// page: http://<an IPv4 address of this machine>:<port>/.

#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QString>

namespace web {

// One address of one network interface that is up.
struct HostCandidate {
    QHostAddress address;
    QNetworkInterface::InterfaceType type = QNetworkInterface::Unknown;
};

// The host part of the page's address: an IPv4 address that is not loopback,
// from Wi-Fi first, then wired, then any other interface, an ordinary address
// before a link-local one (169.254.x.x). Without one: the host name, else
// 127.0.0.1.
QString PickHost(const QList<HostCandidate> &candidates, const QString &hostName);

// The page's address on this machine now.
QString PageAddress(quint16 port);

} // namespace web
