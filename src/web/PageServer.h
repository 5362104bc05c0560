#pragma once
// The spectators' page on the track's network: an HTTP server on every
// interface that answers GET / with the page and GET /stav.json with the
// board's content as JSON. Read-only: every other method gets 405, every
// other path 404, and nothing is read from disk.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponse;

namespace web {

class PageServer : public QObject
{
    Q_OBJECT
public:
    // Guards against the page's visitors: connections open at once, and how
    // long a quiet one is kept (the page asks every second).
    struct Limits {
        int maxConnections = 300;
        int idleMs = 60000;
    };

    explicit PageServer(QObject *parent = nullptr);
    explicit PageServer(Limits limits, QObject *parent = nullptr);
    ~PageServer() override;

    // Listens on every interface on port (0: a free port the system picks).
    // False with a message for the operator when the port cannot be opened.
    bool start(quint16 port, QString *error);
    // The port listened on; 0 before a successful start.
    quint16 port() const { return m_port; }

    // The board's content as JSON, what /stav.json answers from now on.
    void setState(const QByteArray &json);
    // Or asked for at every request of /stav.json, so that content changing
    // many times a second (the heat clock) costs nothing between requests.
    void setStateSource(std::function<QByteArray()> source) { m_stateSource = std::move(source); }

    // What /stav.json answers before any state is set: the board at rest.
    static QByteArray emptyState();

private:
    QHttpServerResponse reply(const QHttpServerRequest &request, const QByteArray &mimeType,
                              const QByteArray &body) const;

    Limits m_limits;
    std::unique_ptr<QHttpServer> m_server;
    QByteArray m_page;
    QByteArray m_state;
    std::function<QByteArray()> m_stateSource;
    quint16 m_port = 0;
};

} // namespace web
