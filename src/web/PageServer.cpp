/*
 * Runs the spectators' page on a thread of its own, while the race's thread only hands it data.
 * start creates the thread, moves a PageWorker onto it and blocks until the worker's
 * GuardedTcpServer listens or fails. setState and publish write into the Shared block under its
 * mutex. Each request for the board calls current() on the server's thread, which turns published
 * content into JSON only when it is asked for. The destructor deletes the worker on its own thread
 * before stopping that thread.
 */
#include "web/PageServer.h"

#include "race/board/BoardBuilders.h"
#include "race/board/BoardContent.h"
#include "web/GuardedTcpServer.h"
#include "web/PageAddress.h"
#include "web/PageRoutes.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <optional>

namespace web {

namespace {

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

    // Example: content with seq 5 while stateSeq is 4 gives fresh JSON, stored with stateSeq 5;
    // the next call returns it from the cache. If a newer content arrived meanwhile, the JSON is
    // still returned but not stored, so the newer one is not masked.
    QByteArray current()
    {
        std::optional<race::BoardContent> changed;
        {
            QMutexLocker lock(&mutex);
            // After setState there is no content, so the text given there is returned as it is.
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
        : m_shared(std::move(shared)), m_limits(limits)
    {
        // If the resource cannot be opened, m_page stays empty and "/" is answered with an empty
        // body.
        QFile page(QStringLiteral(":/web/page.html"));
        if (page.open(QIODevice::ReadOnly))
            m_page = page.readAll();
    }

    // Our own listening socket, so that a failure can say why; Any is every
    // interface, IPv6 and IPv4 alike.
    bool listen(const QHostAddress &address, quint16 port, QString *error, quint16 *listening)
    {
        const auto answer = [this](const Request &request) {
            return PageAnswer(request, m_page, [this] { return m_shared->current(); });
        };
        // The worker is the parent, so deleting the worker also deletes the listening socket and
        // its connections.
        auto *tcpServer = new GuardedTcpServer(m_limits, answer, this);
        if (!tcpServer->listen(address, port)) {
            *error = ListenError(*tcpServer, address, port);
            delete tcpServer;
            return false;
        }
        *listening = tcpServer->serverPort();
        return true;
    }

private:
    std::shared_ptr<PageServer::Shared> m_shared;
    PageServer::Limits m_limits;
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
    if (!m_limits.valid()) {
        if (error)
            *error = QStringLiteral("Stránku pro diváky nelze spustit: každý limit návštěvníků musí být aspoň 1.");
        return false;
    }
    // The thread runs before the blocking call, whose lambda executes in that thread's event loop.
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("spectators' page"));
    m_thread->start();
    m_worker = new PageWorker(m_shared, m_limits);
    m_worker->moveToThread(m_thread);
    bool listening = false;
    QString why;
    quint16 actual = 0;
    // Capturing locals by reference works because the call returns only after the lambda has run.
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
    // The thread is dropped and m_thread reset, so start can be tried again.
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
    // Stored only on success. Before that, pageAddress works from the defaults.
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
    // Dropping content makes current() return this text, not a board published earlier.
    m_shared->content.reset();
    m_shared->state = json;
}

void PageServer::publish(const race::BoardContent &content)
{
    QMutexLocker lock(&m_shared->mutex);
    // Only stored here; the JSON is made on the server's thread when it is requested.
    m_shared->content = content;
}

QByteArray PageServer::emptyState()
{
    // The idle board's JSON, which is also what Shared starts with.
    return race::BoardIdle().toJson();
}

} // namespace web
