#include "web/PageServer.h"

#include "race/board/BoardBuilders.h"
#include "race/board/BoardContent.h"
#include "web/PageAddress.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <optional>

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

QString ListenError(const QTcpServer &server, const QHostAddress &address, quint16 port)
{
    const QString prefix = QStringLiteral("Stránku pro diváky nelze spustit: ");
    switch (server.serverError()) {
    case QAbstractSocket::SocketAddressNotAvailableError:
        return prefix + QStringLiteral("adresu %1 tento počítač nemá (--web ADRESA:PORT).").arg(address.toString());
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

// What the race's thread hands the server's thread: a JSON text, or the
// board's content to be turned into one when asked for.
struct PageServer::Shared {
    QMutex mutex;
    QByteArray state = PageServer::emptyState();
    std::optional<race::BoardContent> content;
    qint64 stateSeq = -1;   // the content's seq that state was made from

    QByteArray current()
    {
        std::optional<race::BoardContent> changed;
        {
            QMutexLocker lock(&mutex);
            if (!content || content->seq == stateSeq)
                return state;
            changed = content;
        }
        // Made outside the lock: the race's thread never waits for it.
        const QByteArray json = changed->toJson();
        QMutexLocker lock(&mutex);
        if (content && content->seq == changed->seq) {
            state = json;
            stateSeq = changed->seq;
        }
        return json;
    }
};

// The server itself, living on the server's thread.
class PageWorker : public QObject
{
public:
    PageWorker(std::shared_ptr<PageServer::Shared> shared, PageServer::Limits limits)
        : m_shared(std::move(shared)), m_limits(limits), m_server(new QHttpServer(this))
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
            return reply(request, kJson, IsGet(request) ? m_shared->current() : QByteArray());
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

    // Our own listening socket, handed to the server, so that a failure can
    // say why; Any is every interface, IPv6 and IPv4 alike.
    bool listen(const QHostAddress &address, quint16 port, QString *error, quint16 *listening)
    {
        auto *tcpServer = new GuardedTcpServer(m_limits, m_server);
        if (!tcpServer->listen(address, port)) {
            *error = ListenError(*tcpServer, address, port);
            delete tcpServer;
            return false;
        }
        *listening = tcpServer->serverPort();
        m_server->bind(tcpServer);
        return true;
    }

private:
    static QHttpServerResponse reply(const QHttpServerRequest &request, const QByteArray &mimeType,
                                     const QByteArray &body)
    {
        if (!IsGet(request))
            return MethodNotAllowed();
        QHttpServerResponse response(mimeType, body);
        response.addHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
        response.addHeader(QByteArrayLiteral("X-Content-Type-Options"), QByteArrayLiteral("nosniff"));
        response.addHeader(QByteArrayLiteral("Referrer-Policy"), QByteArrayLiteral("no-referrer"));
        return response;
    }

    std::shared_ptr<PageServer::Shared> m_shared;
    PageServer::Limits m_limits;
    QHttpServer *m_server;   // a child: it moves to the server's thread with us
    QByteArray m_page;
};

PageServer::PageServer(QObject *parent)
    : PageServer(Limits(), parent)
{
}

PageServer::PageServer(Limits limits, QObject *parent)
    : QObject(parent), m_shared(std::make_shared<Shared>()), m_limits(limits)
{
}

PageServer::~PageServer()
{
    if (!m_thread)
        return;
    // The server goes on its own thread, then the thread.
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] { delete worker; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

bool PageServer::start(quint16 port, QString *error)
{
    return start(QHostAddress::Any, port, error);
}

bool PageServer::start(const QHostAddress &address, quint16 port, QString *error)
{
    if (m_thread) {
        if (error)
            *error = QStringLiteral("Stránka pro diváky už běží.");
        return false;
    }
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("spectators' page"));
    m_thread->start();
    m_worker = new PageWorker(m_shared, m_limits);
    m_worker->moveToThread(m_thread);
    bool listening = false;
    QString why;
    quint16 actual = 0;
    QMetaObject::invokeMethod(
        m_worker,
        [&] {
            listening = m_worker->listen(address, port, &why, &actual);
            if (!listening) {
                delete m_worker;
                m_worker = nullptr;
            }
        },
        Qt::BlockingQueuedConnection);
    if (!listening) {
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        if (error)
            *error = why;
        return false;
    }
    m_port = actual;
    m_address = address;
    return true;
}

QString PageServer::pageAddress() const
{
    return PageAddress(m_address, m_port);
}

void PageServer::setState(const QByteArray &json)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->content.reset();
    m_shared->state = json;
}

void PageServer::publish(const race::BoardContent &content)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->content = content;
}

QByteArray PageServer::emptyState()
{
    return race::BoardIdle().toJson();
}

} // namespace web
