#pragma once
// The page server's listening socket, which stands between the page's
// visitors and Qt's HTTP server, so that no visitor can starve the program.
// Every connection is read here first; Qt's server is handed one whole,
// checked request at a time and never sees the rest:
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
//    files need some too). A newcomer over either limit takes the place of the
//    connection that has waited longest for a request, so a fresh phone is
//    always answered.

#include "web/RequestHead.h"

#include <QList>
#include <QTcpServer>

class QHostAddress;

namespace web {

class GuardedConnection;

// What the page's visitors are allowed.
struct VisitorLimits {
    int maxConnections = 300;   // open at once, from all addresses
    int idleMs = 60000;         // a connection quiet this long is closed
    int maxPerAddress = 8;      // open at once from one address
    int requestMs = 10000;      // a request arrives whole this soon after its first byte
};

class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit GuardedTcpServer(const VisitorLimits &limits, QObject *parent = nullptr);
    ~GuardedTcpServer() override;

    int openConnections() const { return int(m_open.size()); }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    friend class GuardedConnection;
    void forget(GuardedConnection *connection);
    void makeRoomFor(const QHostAddress &address);

    VisitorLimits m_limits;
    QList<GuardedConnection *> m_open;
};

} // namespace web
