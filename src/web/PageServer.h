#pragma once
// The spectators' page on the track's network: an HTTP server on every
// interface (or on one address) that answers GET / with the page and GET /stav.json with the
// board's content as JSON. Read-only: every other method gets 405, every
// other path 404, and nothing is read from disk.

#include "web/VisitorLimits.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <memory>

class QThread;

namespace race {
struct BoardContent;
}

namespace web {

class PageWorker;

// Requests are answered on a thread of the server's own, so that phones
// polling the page never stand between a lap press and the screen; what they
// are answered with is handed over under a lock.
class PageServer : public QObject
{
    Q_OBJECT
public:
    // Guards against the page's visitors (the page asks every second).
    using Limits = VisitorLimits;

    explicit PageServer(QObject *parent = nullptr);
    explicit PageServer(Limits limits, QObject *parent = nullptr);
    ~PageServer() override;

    // Listens on every interface on port (0: a free port the system picks).
    // False with a message for the operator when the port cannot be opened.
    bool start(quint16 port, QString *error);
    // Listens on one address of this machine only (Any: every interface).
    bool start(const QHostAddress &address, quint16 port, QString *error);
    // The port listened on; 0 before a successful start.
    quint16 port() const { return m_port; }
    // The page's address for phones: on every interface, the machine's
    // address on its network; on one address, that address.
    QString pageAddress() const;

    // The board's content as JSON, what /stav.json answers from now on.
    void setState(const QByteArray &json);
    // Or the board's content itself, turned into JSON on the server's thread
    // when a request finds it changed (the heat clock changes it often).
    void publish(const race::BoardContent &content);

    // What /stav.json answers before any state is set: the board at rest.
    static QByteArray emptyState();

    // What the two threads share (defined with the server).
    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    Limits m_limits;
    QThread *m_thread = nullptr;
    PageWorker *m_worker = nullptr;
    quint16 m_port = 0;
    QHostAddress m_address;
};

} // namespace web
