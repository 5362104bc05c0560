#include "web/PageServer.h"

#include "race/board/BoardBuilders.h"
#include "web/GuardedTcpServer.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>

namespace web {

namespace {

const QByteArray kHtml = QByteArrayLiteral("text/html; charset=utf-8");
const QByteArray kJson = QByteArrayLiteral("application/json; charset=utf-8");
const QByteArray kText = QByteArrayLiteral("text/plain; charset=utf-8");

// The page's own script and style are inline; it may fetch only from here.
const QByteArray kPagePolicy = QByteArrayLiteral(
    "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
    "connect-src 'self'; img-src 'none'; base-uri 'none'; form-action 'none'");

bool IsGet(const QHttpServerRequest &request)
{
    return request.method() == QHttpServerRequest::Method::Get;
}

QHttpServerResponse MethodNotAllowed()
{
    QHttpServerResponse response(kText, QByteArray(), QHttpServerResponse::StatusCode::MethodNotAllowed);
    response.addHeader(QByteArrayLiteral("Allow"), QByteArrayLiteral("GET"));
    return response;
}

QString ListenError(const QTcpServer &server, quint16 port)
{
    const QString prefix = QStringLiteral("Stránku pro diváky nelze spustit: ");
    switch (server.serverError()) {
    case QAbstractSocket::AddressInUseError:
        return prefix + QStringLiteral("port %1 už používá jiný program. Zvolte jiný port (--web PORT).")
                            .arg(port);
    case QAbstractSocket::SocketAccessError:
        return prefix + QStringLiteral("port %1 smí otevřít jen správce systému. Zvolte port 1024 "
                                       "nebo vyšší (--web PORT).")
                            .arg(port);
    default:
        return prefix + QStringLiteral("port %1 nelze otevřít (%2).").arg(port).arg(server.errorString());
    }
}

} // namespace

PageServer::PageServer(QObject *parent)
    : PageServer(Limits(), parent)
{
}

PageServer::PageServer(Limits limits, QObject *parent)
    : QObject(parent), m_limits(limits), m_server(std::make_unique<QHttpServer>()), m_state(emptyState())
{
    QFile page(QStringLiteral(":/web/page.html"));
    if (page.open(QIODevice::ReadOnly))
        m_page = page.readAll();

    m_server->route(QStringLiteral("/"), [this](const QHttpServerRequest &request) {
        QHttpServerResponse response = reply(request, kHtml, m_page);
        if (IsGet(request))
            response.addHeader(QByteArrayLiteral("Content-Security-Policy"), kPagePolicy);
        return response;
    });
    m_server->route(QStringLiteral("/stav.json"), [this](const QHttpServerRequest &request) {
        return reply(request, kJson, m_stateSource ? m_stateSource() : m_state);
    });
    m_server->setMissingHandler([](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        if (!IsGet(request)) {
            responder.write({{QByteArrayLiteral("Allow"), QByteArrayLiteral("GET")}},
                            QHttpServerResponder::StatusCode::MethodNotAllowed);
            return;
        }
        responder.write(QByteArrayLiteral("Nenalezeno\n"), kText, QHttpServerResponder::StatusCode::NotFound);
    });
}

PageServer::~PageServer() = default;

bool PageServer::start(quint16 port, QString *error)
{
    // Our own listening socket, handed to the server, so that a failure can
    // say why; Any is every interface, IPv6 and IPv4 alike.
    auto *tcpServer = new GuardedTcpServer(m_limits.maxConnections, m_limits.idleMs, m_server.get());
    if (!tcpServer->listen(QHostAddress::Any, port)) {
        if (error)
            *error = ListenError(*tcpServer, port);
        delete tcpServer;
        return false;
    }
    m_port = tcpServer->serverPort();
    m_server->bind(tcpServer);
    return true;
}

void PageServer::setState(const QByteArray &json)
{
    m_state = json;
}

QByteArray PageServer::emptyState()
{
    return race::BoardIdle().toJson();
}

QHttpServerResponse PageServer::reply(const QHttpServerRequest &request, const QByteArray &mimeType,
                                      const QByteArray &body) const
{
    if (!IsGet(request))
        return MethodNotAllowed();
    QHttpServerResponse response(mimeType, body);
    response.addHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
    response.addHeader(QByteArrayLiteral("X-Content-Type-Options"), QByteArrayLiteral("nosniff"));
    response.addHeader(QByteArrayLiteral("Referrer-Policy"), QByteArrayLiteral("no-referrer"));
    return response;
}

} // namespace web
