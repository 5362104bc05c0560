#include "web/GuardedTcpServer.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace web {

namespace {

// What the network socket itself may hold unread: the rest waits in the
// system's buffers, and the visitor is slowed down.
constexpr qint64 kWireBuffer = 16 * 1024;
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

// One visitor's connection: the network socket, read as far as its
// exchange lets it and written with the exchange's answers, one request at a
// time, under the visitor limits' clocks.
class GuardedConnection : public QObject
{
public:
    GuardedConnection(GuardedTcpServer *server, QTcpSocket *wire)
        : QObject(server), m_server(server), m_wire(wire), m_address(wire->peerAddress()),
          m_limits(server->m_limits), m_exchange(server->m_responder)
    {
        wire->setParent(this);
        wire->setReadBufferSize(kWireBuffer);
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
    }

    void serverGone() { m_server = nullptr; }

    const QHostAddress &address() const { return m_address; }

    // Which connection gives way to a newcomer first: one being closed, then
    // the one that has waited longest for a request.
    qint64 standing() const { return m_phase == Phase::Reading ? m_servedAt : -1; }

    qint64 held() const { return m_exchange.held() + m_wire->bytesAvailable() + m_wire->bytesToWrite(); }

    void evict()
    {
        if (m_server)
            m_server->forget(this);
        m_server = nullptr;
        m_wire->abort();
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
            const qint64 room = m_exchange.room();
            const qint64 waiting = m_wire->bytesAvailable();
            if (room > 0 && waiting > 0) {
                if (!m_exchange.midRequest())
                    m_requestStart = now();
                const QByteArray bytes = m_wire->read(std::min(room, waiting));
                m_exchange.take(bytes.constData(), bytes.size());
            }
            const std::optional<Exchange::Reply> reply = m_exchange.next();
            if (!reply)
                return;
            answer(*reply);
            // One request at a time: the next one sent with it waits its
            // turn behind the other connections.
            m_again = false;
            if (m_phase == Phase::Reading && !m_turnAsked) {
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

    void answer(const Exchange::Reply &reply)
    {
        m_requestStart = m_servedAt = m_lastWritten = now();
        m_wire->write(reply.bytes);
        m_wire->flush();
        if (m_phase != Phase::Reading)
            return;
        if (reply.refusal)
            linger();
        else if (reply.close)
            finish();
    }

    // Refused: what the visitor still sends is dropped until it is quiet.
    void linger()
    {
        m_phase = Phase::Lingering;
        m_lingerStart = now();
        m_wire->skip(m_wire->bytesAvailable());
    }

    // Closes once the last answer is sent.
    void finish()
    {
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
            else if (m_exchange.midRequest())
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
    const QHostAddress m_address;
    const VisitorLimits m_limits;
    Exchange m_exchange;
    QTimer m_timer;
    Phase m_phase = Phase::Reading;
    bool m_busy = false;    // in proceed()
    bool m_again = false;   // proceed() called meanwhile
    bool m_turnAsked = false;
    qint64 m_servedAt = 0;
    qint64 m_lastActive = 0;
    qint64 m_lastWritten = 0;
    qint64 m_requestStart = 0;
    qint64 m_lingerStart = 0;
};

namespace {

VisitorLimits AtLeastOne(VisitorLimits limits)
{
    for (int *limit : {&limits.maxConnections, &limits.idleMs, &limits.maxPerAddress, &limits.requestMs})
        *limit = std::max(1, *limit);
    return limits;
}

} // namespace

GuardedTcpServer::GuardedTcpServer(const VisitorLimits &limits, Responder responder, QObject *parent)
    : QTcpServer(parent), m_limits(AtLeastOne(limits)), m_responder(std::move(responder))
{
}

GuardedTcpServer::~GuardedTcpServer()
{
    for (GuardedConnection *connection : std::as_const(m_open))
        connection->serverGone();
}

qint64 GuardedTcpServer::heldBytes() const
{
    qint64 held = 0;
    for (const GuardedConnection *connection : m_open)
        held += connection->held();
    return held;
}

void GuardedTcpServer::incomingConnection(qintptr descriptor)
{
    auto *wire = new QTcpSocket;
    if (!wire->setSocketDescriptor(descriptor)) {
        delete wire;
        return;
    }
    makeRoomFor(wire->peerAddress());
    m_open.append(new GuardedConnection(this, wire));
}

void GuardedTcpServer::forget(GuardedConnection *connection)
{
    m_open.removeOne(connection);
}

void GuardedTcpServer::makeRoomFor(const QHostAddress &address)
{
    const qint64 at = Now();
    m_arrivals.arrived(address, at);
    const auto fromAddress = [&address](const GuardedConnection *connection) {
        return connection->address() == address;
    };
    while (std::count_if(m_open.cbegin(), m_open.cend(), fromAddress) >= m_limits.maxPerAddress)
        nextToGive(&address, at)->evict();
    while (m_open.size() >= m_limits.maxConnections)
        nextToGive(nullptr, at)->evict();
}

// The connection that gives way to a newcomer, of one address or of all:
// one being closed first; then, among all, one of the address that has come
// most often lately, so that a flood pushes out its own connections before a
// phone's; within that, the one that has waited longest for a request.
GuardedConnection *GuardedTcpServer::nextToGive(const QHostAddress *address, qint64 at) const
{
    // In whole arrivals: addresses that came as often are alike, however
    // long ago within the last minutes.
    QHash<QHostAddress, qint64> often;
    const auto weight = [&](const GuardedConnection *connection) {
        if (connection->standing() < 0)
            return std::numeric_limits<qint64>::max();
        if (address)
            return qint64(0);
        auto found = often.constFind(connection->address());
        if (found == often.cend())
            found = often.insert(connection->address(), std::llround(m_arrivals.lately(connection->address(), at)));
        return *found;
    };
    GuardedConnection *found = nullptr;
    qint64 foundWeight = 0;
    for (GuardedConnection *connection : m_open) {
        if (address && connection->address() != *address)
            continue;
        const qint64 w = weight(connection);
        if (!found || w > foundWeight || (w == foundWeight && connection->standing() < found->standing())) {
            found = connection;
            foundWeight = w;
        }
    }
    return found;
}

void Arrivals::arrived(const QHostAddress &address, qint64 at)
{
    const double count = lately(address, at) + 1;
    if (m_seen.size() >= kRemembered && !m_seen.contains(address))
        forgetFaded(at);
    m_seen.insert(address, {count, at});
}

double Arrivals::lately(const QHostAddress &address, qint64 at) const
{
    const auto found = m_seen.constFind(address);
    if (found == m_seen.cend())
        return 0;
    return found->count * std::exp2(-double(at - found->at) / kHalfLifeMs);
}

// Keeps the addresses that still count for something; when a flood from
// very many addresses leaves too many of them, the lot (each address is then
// new again, as a phone is).
void Arrivals::forgetFaded(qint64 at)
{
    for (auto it = m_seen.begin(); it != m_seen.end();) {
        if (lately(it.key(), at) < 0.5)
            it = m_seen.erase(it);
        else
            ++it;
    }
    if (m_seen.size() >= kRemembered)
        m_seen.clear();
}

} // namespace web
