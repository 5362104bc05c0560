#pragma once
// The page server's listening socket, which reads every visitor's bytes and
// answers them, so that no visitor can starve the program:
//  - a request line over kMaxRequestLine gets 414, header lines over
//    kMaxHeaderBytes in all get 431, and the connection is closed; nothing
//    beyond those limits is ever held;
//  - a request with a body (Content-Length above 0, or any Transfer-Encoding)
//    gets 413 as soon as its head is in, without its body being waited for or
//    kept; a WebSocket upgrade gets one 404 (any other upgrade one 400), a
//    CONNECT one 405, and the connection is closed;
//  - a request must arrive whole within requestMs of its first byte, or the
//    connection is closed; a connection quiet for idleMs is closed (a phone
//    that leaves the track's Wi-Fi never says goodbye);
//  - an answer is written before the next request on the connection is read,
//    so a visitor who never reads holds one answer at most, and one whose
//    answer has not moved for requestMs is cut off;
//  - HTTP/1.0 and "Connection: close" connections are closed after their
//    answer; a visitor that half-closes after its request still gets it;
//  - at most maxConnections are open at once and at most maxPerAddress from
//    one address (every connection is a file descriptor, and the race's own
//    files need some too). A newcomer is always let in: over its address's
//    limit it takes the place of its own address's connection that has
//    waited longest for a request; over the whole limit, that of the address
//    that has opened the most connections lately (see Arrivals). A flood
//    pushes out its own connections first, and a phone, which opens one
//    connection and keeps it, gives way only to addresses that have come no
//    more often than it has.

#include "web/Exchange.h"
#include "web/VisitorLimits.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>

namespace web {

class GuardedConnection;

// How often each address has opened a connection lately: every arrival
// counts one, and fades to half of it a minute later.
class Arrivals
{
public:
    void arrived(const QHostAddress &address, qint64 at);
    double lately(const QHostAddress &address, qint64 at) const;

private:
    static constexpr double kHalfLifeMs = 60000;
    static constexpr qsizetype kRemembered = 4096;   // addresses at most
    void forgetFaded(qint64 at);

    struct Count {
        double count = 0;
        qint64 at = 0;   // when count was taken
    };
    QHash<QHostAddress, Count> m_seen;
};

class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT
public:
    // Limits below 1 are taken as 1.
    GuardedTcpServer(const VisitorLimits &limits, Responder responder, QObject *parent = nullptr);
    ~GuardedTcpServer() override;

    int openConnections() const { return int(m_open.size()); }
    // What all open connections hold of their visitors' bytes, unanswered
    // or unsent.
    qint64 heldBytes() const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    friend class GuardedConnection;
    void forget(GuardedConnection *connection);
    void makeRoomFor(const QHostAddress &address);
    GuardedConnection *nextToGive(const QHostAddress *address, qint64 at) const;

    VisitorLimits m_limits;
    Responder m_responder;
    QList<GuardedConnection *> m_open;
    Arrivals m_arrivals;
};

} // namespace web
