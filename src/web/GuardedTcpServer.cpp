#include "web/GuardedTcpServer.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace web {

namespace {

// What the network socket itself may hold unread: the rest waits in the
// system's buffers, and the visitor is slowed down.
constexpr qint64 kWireBuffer = 16 * 1024;
// The most a request's head can be, its line ends and a few blank lines
// before it included.
constexpr qsizetype kMaxHead = kMaxRequestLine + kMaxHeaderBytes + 64;
// After a refusal, what the visitor still sends is dropped until it has been
// quiet this long (or for the longer time at most), and only then is the
// connection closed: closed with data unread, it would be reset, and the
// visitor could lose the refusal.
constexpr int kLingerQuietMs = 250;
constexpr int kLingerMaxMs = 2000;

// Milliseconds on a clock all connections share.
qint64 Now()
{
    QElapsedTimer clock;
    clock.start();
    return clock.msecsSinceReference();
}

} // namespace

// One visitor's connection as Qt's HTTP server sees it: a socket that holds
// one checked request at a time, its answer written through to the network
// socket behind it, which only this class reads.
class GuardedConnection : public QTcpSocket
{
public:
    GuardedConnection(GuardedTcpServer *server, QTcpSocket *wire)
        : QTcpSocket(server), m_server(server), m_wire(wire), m_limits(server->m_limits)
    {
        wire->setParent(this);
        wire->setReadBufferSize(kWireBuffer);
        setPeerAddress(wire->peerAddress());
        setPeerPort(wire->peerPort());
        setLocalAddress(wire->localAddress());
        setLocalPort(wire->localPort());
        setSocketState(QAbstractSocket::ConnectedState);
        QIODevice::open(QIODevice::ReadWrite);
        m_lastActive = m_servedAt = now();
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { timeUp(); });
        connect(wire, &QIODevice::readyRead, this, [this] {
            m_lastActive = now();
            proceed();
        });
        connect(wire, &QIODevice::bytesWritten, this, [this] {
            m_lastActive = m_lastWritten = now();
            proceed();
        });
        connect(wire, &QAbstractSocket::disconnected, this, [this] { wireClosed(); });
        rearm();
    }

    ~GuardedConnection() override
    {
        if (m_server)
            m_server->forget(this);
        setSocketState(QAbstractSocket::UnconnectedState);
    }

    void serverGone() { m_server = nullptr; }

    // Which connection gives way to a newcomer first: one being closed, then
    // the one that has waited longest for a request.
    qint64 standing() const { return m_phase == Phase::Reading ? m_servedAt : -1; }

    void evict()
    {
        if (m_server)
            m_server->forget(this);
        m_server = nullptr;
        m_wire->abort();
    }

    qint64 bytesAvailable() const override { return m_request.size() + QIODevice::bytesAvailable(); }
    qint64 bytesToWrite() const override { return m_wire->bytesToWrite(); }

    // Qt's server closing the connection (a request it could not read).
    void disconnectFromHost() override
    {
        if (m_phase != Phase::Reading)
            return;
        if (m_dispatching && !m_answered)
            refuse(400);
        else
            finish();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, m_request.size());
        if (n > 0) {
            std::memcpy(data, m_request.constData(), size_t(n));
            m_request.remove(0, n);
        }
        return n;
    }

    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_phase == Phase::Closed)
            return -1;
        m_answered = true;
        return m_wire->write(data, size);
    }

private:
    enum class Phase {
        Reading,    // requests are read and answered
        Lingering,  // refused: what still comes is dropped, then closed
        Closing,    // answered for the last time: closed once it is sent
        Closed,
    };

    static qint64 now() { return Now(); }

    // Reads and answers what the network socket holds, one request at a
    // time. Writing an answer can report progress at once, which calls here
    // again: that call only asks for another round.
    void proceed()
    {
        if (m_busy) {
            m_again = true;
            return;
        }
        m_busy = true;
        do {
            m_again = false;
            step();
        } while (m_again && m_phase != Phase::Closed);
        m_busy = false;
        rearm();
    }

    void step()
    {
        if (m_phase == Phase::Lingering || m_phase == Phase::Closing) {
            m_wire->skip(m_wire->bytesAvailable());
            return;
        }
        while (m_phase == Phase::Reading && m_wire->bytesToWrite() == 0) {
            const qint64 room = kMaxHead - m_head.size();
            const qint64 waiting = m_wire->bytesAvailable();
            if (room > 0 && waiting > 0) {
                if (m_head.isEmpty())
                    m_requestStart = now();
                m_head += m_wire->read(std::min(room, waiting));
            }
            if (m_head.isEmpty())
                break;
            Scan(m_head, m_scan);
            if (m_scan.refusal) {
                refuse(m_scan.refusal);
                return;
            }
            if (m_scan.length == 0)
                break;
            const HeadVerdict verdict = Judge(m_head.left(m_scan.length));
            if (verdict.refusal) {
                refuse(verdict.refusal);
                return;
            }
            dispatch(verdict);
            // One request at a time: the next one sent with it waits its
            // turn behind the other connections.
            m_again = false;
            if (m_phase != Phase::Closed && !m_turnAsked) {
                m_turnAsked = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        m_turnAsked = false;
                        proceed();
                    },
                    Qt::QueuedConnection);
            }
            return;
        }
    }

    // Hands the complete head at the front of m_head to Qt's server, which
    // answers it at once.
    void dispatch(const HeadVerdict &verdict)
    {
        m_request = m_head.left(m_scan.length);
        m_head.remove(0, m_scan.length);
        if (m_head.isEmpty())
            m_head = QByteArray();   // a quiet connection holds no buffer
        m_scan = HeadScan();
        m_requestStart = m_servedAt = m_lastWritten = now();
        m_answered = false;
        m_dispatching = true;
        Q_EMIT readyRead();
        m_dispatching = false;
        m_request.clear();
        if (m_phase != Phase::Reading)
            return;
        m_wire->flush();
        if (verdict.closeAfter)
            finish();
    }

    // Answers here with status and closes.
    void refuse(int status)
    {
        const QByteArray body = Explanation(status);
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + ' ' + Reason(status) + "\r\n";
        if (status == 405)
            answer += "Allow: GET\r\n";
        answer += "Content-Type: text/plain; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size())
                  + "\r\nConnection: close\r\n\r\n" + body;
        m_head.clear();
        m_head.squeeze();
        m_phase = Phase::Lingering;
        m_lingerStart = m_lastWritten = now();
        m_answered = true;
        m_wire->write(answer);
        m_wire->flush();
        proceed();
    }

    // Closes once the last answer is sent.
    void finish()
    {
        m_head.clear();
        m_head.squeeze();
        m_phase = Phase::Closing;
        m_wire->skip(m_wire->bytesAvailable());
        m_wire->disconnectFromHost();   // sends what is left first
        if (m_phase == Phase::Closing)
            rearm();
    }

    void wireClosed()
    {
        if (m_phase == Phase::Closed)
            return;
        m_phase = Phase::Closed;
        m_timer.stop();
        if (m_server)
            m_server->forget(this);
        m_server = nullptr;
        setSocketState(QAbstractSocket::UnconnectedState);
        Q_EMIT disconnected();
        deleteLater();
    }

    // The next moment something is due: the request's or the answer's time
    // running out, quiet, or the end of lingering.
    void rearm()
    {
        qint64 due = 0;
        switch (m_phase) {
        case Phase::Reading:
            due = m_lastActive + m_limits.idleMs;
            if (m_wire->bytesToWrite() > 0)
                due = std::min(due, m_lastWritten + m_limits.requestMs);
            else if (!m_head.isEmpty())
                due = std::min(due, m_requestStart + m_limits.requestMs);
            break;
        case Phase::Lingering:
            due = std::min(m_lastActive + kLingerQuietMs, m_lingerStart + kLingerMaxMs);
            break;
        case Phase::Closing:
            due = m_lastWritten + m_limits.requestMs;
            break;
        case Phase::Closed:
            return;
        }
        m_timer.start(int(std::max<qint64>(0, due - now())));
    }

    // An answer that has not moved, or a closing that does not end: cut off.
    // A request too slow, a quiet connection, the end of lingering: closed.
    void timeUp()
    {
        if (m_phase == Phase::Closed)
            return;
        if (m_phase == Phase::Closing || (m_phase == Phase::Reading && m_wire->bytesToWrite() > 0))
            m_wire->abort();
        else
            finish();
    }

    GuardedTcpServer *m_server;
    QTcpSocket *m_wire;
    const VisitorLimits m_limits;
    QTimer m_timer;
    Phase m_phase = Phase::Reading;
    QByteArray m_head;      // read from the network, not yet handed on
    HeadScan m_scan;
    QByteArray m_request;   // handed on, for Qt's server to read
    bool m_dispatching = false;
    bool m_answered = false;
    bool m_busy = false;    // in proceed()
    bool m_again = false;   // proceed() called meanwhile
    bool m_turnAsked = false;
    qint64 m_servedAt = 0;
    qint64 m_lastActive = 0;
    qint64 m_lastWritten = 0;
    qint64 m_requestStart = 0;
    qint64 m_lingerStart = 0;
};

GuardedTcpServer::GuardedTcpServer(const VisitorLimits &limits, QObject *parent)
    : QTcpServer(parent), m_limits(limits)
{
}

GuardedTcpServer::~GuardedTcpServer()
{
    for (GuardedConnection *connection : std::as_const(m_open))
        connection->serverGone();
}

void GuardedTcpServer::incomingConnection(qintptr descriptor)
{
    auto *wire = new QTcpSocket;
    if (!wire->setSocketDescriptor(descriptor)) {
        delete wire;
        return;
    }
    makeRoomFor(wire->peerAddress());
    auto *connection = new GuardedConnection(this, wire);
    m_open.append(connection);
    addPendingConnection(connection);
}

void GuardedTcpServer::forget(GuardedConnection *connection)
{
    m_open.removeOne(connection);
}

void GuardedTcpServer::makeRoomFor(const QHostAddress &address)
{
    const auto stalest = [this](auto &&counts) {
        GuardedConnection *found = nullptr;
        for (GuardedConnection *connection : std::as_const(m_open)) {
            if (counts(connection) && (!found || connection->standing() < found->standing()))
                found = connection;
        }
        return found;
    };
    const auto fromAddress = [&address](GuardedConnection *connection) {
        return connection->peerAddress() == address;
    };
    const auto any = [](GuardedConnection *) { return true; };
    while (!m_open.isEmpty() && std::count_if(m_open.cbegin(), m_open.cend(), fromAddress) >= m_limits.maxPerAddress)
        stalest(fromAddress)->evict();
    while (!m_open.isEmpty() && m_open.size() >= m_limits.maxConnections)
        stalest(any)->evict();
}

} // namespace web
