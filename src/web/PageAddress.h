#pragma once
// The address at which phones on the track's network find the spectators'
// page: http://<an IPv4 address of this machine>:<port>/, and where the page
// listens.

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

// Whether listening is every interface: Any, 0.0.0.0 or ::.
bool EveryInterface(const QHostAddress &listening);

// The page's address on this machine now.
QString PageAddress(quint16 port);
// The page's address when it listens on listening: on every interface as
// above, else on that address.
QString PageAddress(const QHostAddress &listening, quint16 port);

// What --web was given: PORT, every interface, or ADDRESS:PORT, that one
// address of this machine only (IPv6 in brackets: [fd00::1]:8080); 0.0.0.0
// is every IPv4 interface, [::] every interface.
struct ListenOption {
    QHostAddress address = QHostAddress(QHostAddress::Any);
    quint16 port = 0;
    QString error;   // for the operator, when the value is neither
};
ListenOption ParseListenOption(const QString &value);

// What the board says under the page's address: "na všech síťových
// rozhraních" when it listens on every interface (Any, 0.0.0.0 or ::),
// nothing otherwise.
QString ListenPlace(const QHostAddress &listening);

// What the program says at start: the page's address, and on which
// interfaces the page is served.
QString ListenNotice(const QHostAddress &listening, const QString &pageAddress);

} // namespace web
