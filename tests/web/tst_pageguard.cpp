// The spectators' page against visitors who mean harm, over real sockets:
// each limit on a request, the limits on connections, the connections closed
// after their answer, and a crowd of hostile connections that leaves the page
// answering and the program's memory where it was.

#include "support/ProcessMemory.h"
#include "web/PageServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace {

// Bounds only, so that a server that never answers fails instead of hanging.
constexpr int kPatienceMs = 10000;

// What one connection received, and whether the server closed it.
struct Received {
    QByteArray bytes;
    bool closed = false;

    // The status codes of the whole answers in bytes, in order (the server
    // says each one's Content-Length).
    QList<int> statuses() const
    {
        QList<int> found;
        qsizetype at = 0;
        for (;;) {
            const qsizetype headEnd = bytes.indexOf("\r\n\r\n", at);
            if (headEnd < 0 || !bytes.mid(at, 9).startsWith("HTTP/1."))
                return found;
            const QByteArray head = bytes.mid(at, headEnd - at).toLower();
            const qsizetype field = head.indexOf("\r\ncontent-length:");
            const qsizetype valueEnd = head.indexOf('\r', field + 2);
            const qsizetype length =
                field < 0 ? 0 : head.mid(field + 17, (valueEnd < 0 ? head.size() : valueEnd) - field - 17).trimmed().toLongLong();
            if (bytes.size() < headEnd + 4 + length)
                return found;
            found << bytes.mid(at + 9, 3).toInt();
            at = headEnd + 4 + length;
        }
    }
};

std::unique_ptr<QTcpSocket> Connect(quint16 port, const QHostAddress &from = QHostAddress())
{
    auto socket = std::make_unique<QTcpSocket>();
    if (!from.isNull())
        socket->bind(from);
    socket->connectToHost(QHostAddress::LocalHost, port);
    socket->waitForConnected(kPatienceMs);
    return socket;
}

// Reads until the server closes the connection or count answers are in
// whole, at most waitMs.
Received Read(QTcpSocket &socket, int count, int waitMs = kPatienceMs)
{
    Received received;
    QElapsedTimer patience;
    patience.start();
    while (received.statuses().size() < count && patience.elapsed() < waitMs) {
        if (socket.state() != QAbstractSocket::ConnectedState) {
            received.closed = true;
            break;
        }
        socket.waitForReadyRead(int(std::max<qint64>(1, std::min<qint64>(100, waitMs - patience.elapsed()))));
        received.bytes += socket.readAll();
    }
    received.bytes += socket.readAll();
    return received;
}

// Waits until the server closes the connection; false if it stays open.
bool ClosedWithin(QTcpSocket &socket, int waitMs = kPatienceMs)
{
    QElapsedTimer patience;
    patience.start();
    while (socket.state() == QAbstractSocket::ConnectedState && patience.elapsed() < waitMs) {
        socket.waitForReadyRead(50);
        socket.readAll();
    }
    return socket.state() != QAbstractSocket::ConnectedState;
}

QByteArray Get(const QByteArray &path, const QByteArray &headers = QByteArray(), const char *version = "HTTP/1.1")
{
    return "GET " + path + ' ' + version + "\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}

using testsupport::ResidentKiB;

// The n-th address of the loopback network after 127.0.0.1.
QHostAddress Loopback(int n)
{
    return QHostAddress(quint32((127u << 24) + 2u + quint32(n)));
}

} // namespace

class TestPageGuard : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<web::PageServer> m_server;

    void startServer(const web::PageServer::Limits &limits = {})
    {
        m_server = std::make_unique<web::PageServer>(limits);
        QString error;
        QVERIFY2(m_server->start(QHostAddress(QHostAddress::LocalHost), 0, &error), qPrintable(error));
    }

    // Sends request on a fresh connection and reads the answer.
    Received exchange(const QByteArray &request, int answers = 1)
    {
        const auto socket = Connect(m_server->port());
        socket->write(request);
        return Read(*socket, answers);
    }

private slots:
    void init() { startServer(); }
    void cleanup() { m_server.reset(); }

    // The request line and the headers are held to their limits, and what
    // is refused is closed; a request just within them is answered.
    void headLimits_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("closed");
        const QByteArray path = "/stav.json?" + QByteArray(web::kMaxRequestLine - 25, 'a');
        QCOMPARE(("GET " + path + " HTTP/1.1").size(), web::kMaxRequestLine - 1);
        QTest::newRow("request line at the limit") << Get(path + 'a') << 200 << false;
        QTest::newRow("request line one over") << Get(path + "aa") << 414 << true;
        QTest::newRow("request line without end") << QByteArray("GET /" + QByteArray(100000, 'a')) << 414 << true;
        const QByteArray host = "Host: 127.0.0.1\r\n";   // Get's own header line
        const QByteArray filler = "X-A: " + QByteArray(web::kMaxHeaderBytes - host.size() - 7, 'b') + "\r\n";
        QCOMPARE(host.size() + filler.size(), web::kMaxHeaderBytes);
        QTest::newRow("headers at the limit") << Get("/stav.json", filler) << 200 << false;
        QTest::newRow("headers one over") << Get("/stav.json", "X-A: b" + filler.mid(5)) << 431 << true;
        QTest::newRow("a header without end") << QByteArray(Get("/").chopped(2) + "X-A: " + QByteArray(200000, 'c'))
                                             << 431 << true;
        QByteArray many;
        for (int i = 0; i < 5000; ++i)
            many += "X-" + QByteArray::number(i) + ": 1\r\n";
        QTest::newRow("many short headers") << Get("/", many) << 431 << true;
        QTest::newRow("no version") << QByteArray("GET /\r\n\r\n") << 400 << true;
        QTest::newRow("HTTP/2.0") << Get("/", {}, "HTTP/2.0") << 505 << true;
        QTest::newRow("a folded header") << Get("/", "X-A: 1\r\n  2\r\n") << 400 << true;
        QTest::newRow("CONNECT") << QByteArray("CONNECT 127.0.0.1:22 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n") << 405 << true;
    }
    void headLimits()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(bool, closed);
        const auto socket = Connect(m_server->port());
        socket->write(request);
        const Received answer = Read(*socket, 1);
        QVERIFY2(answer.statuses() == QList<int>{status}, answer.bytes.left(400).constData());
        QCOMPARE(ClosedWithin(*socket, closed ? kPatienceMs : 300), closed);
    }

    // A request with a body is refused as soon as its head is in: the body
    // is never waited for. Without one, the method is refused as before.
    void body_isRefusedWithoutBeingRead_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("status");
        const QByteArray post = "POST /stav.json HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        QTest::newRow("a short body") << QByteArray(post + "Content-Length: 10\r\n\r\n") << 413;
        QTest::newRow("ten megabytes") << QByteArray(post + "Content-Length: 10000000\r\n\r\n") << 413;
        QTest::newRow("chunked") << QByteArray(post + "Transfer-Encoding: chunked\r\n\r\n") << 413;
        QTest::newRow("GET with a body") << Get("/", "Content-Length: 5\r\n") << 413;
        QTest::newRow("a length that is no number") << Get("/", "Content-Length: -1\r\n") << 400;
        QTest::newRow("expecting to continue")
            << QByteArray(post + "Content-Length: 100\r\nExpect: 100-continue\r\n\r\n") << 413;
        QTest::newRow("no body") << QByteArray(post + "Content-Length: 0\r\n\r\n") << 405;
    }
    void body_isRefusedWithoutBeingRead()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, status);
        const Received answer = exchange(head);
        QVERIFY2(answer.statuses() == QList<int>{status}, answer.bytes.left(400).constData());
    }

    // The whole body sent after all: the refusal still arrives whole.
    void body_sentAnyway_refusalArrives()
    {
        const auto socket = Connect(m_server->port());
        socket->write("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 10000000\r\n\r\n");
        socket->write(QByteArray(10000000, 'x'));
        const Received answer = Read(*socket, 1);
        QVERIFY2(answer.statuses() == QList<int>{413}, answer.bytes.left(400).constData());
        QVERIFY(answer.bytes.contains("Connection: close"));
        QVERIFY(ClosedWithin(*socket));
    }

    // A request must be whole within the set time of its first byte; a
    // connection that has not begun one is governed by the quiet time only.
    void slowRequest_isClosed()
    {
        startServer({300, 60000, 8, 400});
        const auto slow = Connect(m_server->port());
        const auto quiet = Connect(m_server->port());
        slow->write("GET /stav.json HTTP/1.1\r\n");
        QElapsedTimer dripping;
        dripping.start();
        while (slow->state() == QAbstractSocket::ConnectedState && dripping.elapsed() < kPatienceMs) {
            slow->write("X");   // a byte now and then does not keep it open
            slow->waitForReadyRead(100);
        }
        QCOMPARE(slow->state(), QAbstractSocket::UnconnectedState);
        QVERIFY(!slow->readAll().contains("HTTP/1.1 200"));
        QCOMPARE(quiet->state(), QAbstractSocket::ConnectedState);
        // A request in pieces, whole in time, is answered.
        quiet->write("GET /stav.json HT");
        QTest::qWait(100);
        quiet->write("TP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QCOMPARE(Read(*quiet, 1).statuses(), QList<int>{200});
    }

    // An answer the visitor never reads holds up the next request only, and
    // not forever.
    void unreadAnswers_areNotPiledUp()
    {
        startServer({300, 60000, 8, 500});
        const auto socket = Connect(m_server->port());
        socket->setReadBufferSize(1);   // reads next to nothing
        QByteArray requests;
        for (int i = 0; i < 5000; ++i)
            requests += Get("/");
        socket->write(requests);
        QTest::qWait(2000);
        // Read at last: the server has given up on it meanwhile and does not
        // answer all it was asked.
        socket->setReadBufferSize(0);
        const Received answers = Read(*socket, 5000);
        QVERIFY(answers.closed);
        QVERIFY(answers.statuses().size() < 5000);
    }

    void http10_isClosedAfterItsAnswer_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("closed");
        QTest::newRow("HTTP/1.0") << Get("/stav.json", {}, "HTTP/1.0") << true;
        QTest::newRow("HTTP/1.0 keep-alive") << Get("/stav.json", "Connection: keep-alive\r\n", "HTTP/1.0") << true;
        QTest::newRow("HTTP/1.1 close") << Get("/stav.json", "Connection: close\r\n") << true;
        QTest::newRow("HTTP/1.1") << Get("/stav.json") << false;
    }
    void http10_isClosedAfterItsAnswer()
    {
        QFETCH(QByteArray, request);
        QFETCH(bool, closed);
        const auto socket = Connect(m_server->port());
        socket->write(request);
        QCOMPARE(Read(*socket, 1).statuses(), QList<int>{200});
        QCOMPARE(ClosedWithin(*socket, closed ? kPatienceMs : 300), closed);
    }

    // Requests sent together on one connection are answered in turn.
    void pipelinedRequests_areAnsweredInTurn()
    {
        const Received answers = exchange(Get("/stav.json") + Get("/nic") + Get("/"), 3);
        QVERIFY2(answers.statuses() == (QList<int>{200, 404, 200}), answers.bytes.left(400).constData());
        QVERIFY(!answers.closed);
    }

    void webSocketUpgrade_getsOneAnswer_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        const QByteArray webSocket = "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
                                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";
        QTest::newRow("the page") << Get("/", webSocket) << 404;
        QTest::newRow("the state") << Get("/stav.json", webSocket) << 404;
        QTest::newRow("elsewhere") << Get("/ws", webSocket) << 404;
        QTest::newRow("another protocol") << Get("/", "Connection: Upgrade\r\nUpgrade: h2c\r\n") << 400;
    }
    void webSocketUpgrade_getsOneAnswer()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        const auto socket = Connect(m_server->port());
        socket->write(request);
        // Everything the connection carries until the server closes it.
        const Received answer = Read(*socket, 2);
        QVERIFY(answer.closed);
        QVERIFY2(answer.statuses() == QList<int>{status}, answer.bytes.left(400).constData());
    }

    // A visitor that closes its sending side after the request still gets
    // the whole answer.
    void halfClosed_stillAnswered()
    {
#ifdef Q_OS_UNIX
        const auto socket = Connect(m_server->port());
        socket->write(Get("/"));
        QVERIFY(socket->waitForBytesWritten(kPatienceMs));
        QCOMPARE(::shutdown(int(socket->socketDescriptor()), SHUT_WR), 0);
        const Received answer = Read(*socket, 1);
        QVERIFY2(answer.statuses() == QList<int>{200}, answer.bytes.left(400).constData());
        QVERIFY(answer.bytes.contains("</html>"));
#else
        QSKIP("half-closing a socket is done here with the POSIX call");
#endif
    }

    // One address holds eight connections at most: a ninth takes the place
    // of the one that has waited longest; other addresses are untouched.
    void oneAddress_holdsEightConnections()
    {
        std::vector<std::unique_ptr<QTcpSocket>> mine;
        const auto other = Connect(m_server->port(), Loopback(0));
        for (int i = 0; i < 8; ++i) {
            mine.push_back(Connect(m_server->port()));
            mine.back()->write(Get("/stav.json"));
            QCOMPARE(Read(*mine.back(), 1).statuses(), QList<int>{200});
        }
        mine.push_back(Connect(m_server->port()));
        mine.back()->write(Get("/stav.json"));
        QCOMPARE(Read(*mine.back(), 1).statuses(), QList<int>{200});
        QVERIFY(ClosedWithin(*mine.front()));
        for (size_t i = 1; i < mine.size(); ++i)
            QCOMPARE(mine[i]->state(), QAbstractSocket::ConnectedState);
        other->write(Get("/stav.json"));
        QCOMPARE(Read(*other, 1).statuses(), QList<int>{200});
    }

    // At the limit of connections a newcomer is answered, in place of the
    // connection that has waited longest for a request.
    void fullServer_answersANewcomer()
    {
        startServer({2, 600000, 8, 10000});
        const auto first = Connect(m_server->port(), Loopback(1));
        const auto second = Connect(m_server->port(), Loopback(2));
        for (QTcpSocket *socket : {first.get(), second.get()}) {
            socket->write(Get("/stav.json"));
            QCOMPARE(Read(*socket, 1).statuses(), QList<int>{200});
        }
        const auto third = Connect(m_server->port(), Loopback(3));
        third->write(Get("/stav.json"));
        QCOMPARE(Read(*third, 1).statuses(), QList<int>{200});
        QVERIFY(ClosedWithin(*first));
        second->write(Get("/"));
        QCOMPARE(Read(*second, 1).statuses(), QList<int>{200});
    }

    // Three hundred hostile connections of every kind, from many addresses:
    // the page still answers a fresh visitor within a second, and the
    // program's memory grows by 20 MiB at most (the test's own sockets
    // counted in).
    void hostileCrowd_leavesThePageAnswering()
    {
        if (ResidentKiB() < 0)
            QSKIP("no /proc/self/status here");
        {
            const Received warm = exchange(Get("/"));
            QVERIFY2(warm.statuses() == QList<int>{200}, warm.bytes.left(400).constData());
        }
        const qint64 before = ResidentKiB();
        std::vector<std::unique_ptr<QTcpSocket>> crowd;
        QByteArray pipelined;
        for (int i = 0; i < 100; ++i)
            pipelined += Get("/");
        const QByteArray almostHead = Get("/").chopped(2) + "X-A: " + QByteArray(web::kMaxHeaderBytes - 100, 'h');
        const QByteArray longLine = "GET /" + QByteArray(web::kMaxRequestLine - 20, 'p');
        for (int i = 0; i < 300; ++i) {
            crowd.push_back(Connect(m_server->port(), Loopback(i / 8)));
            QTcpSocket &socket = *crowd.back();
            socket.setReadBufferSize(1);
            switch (i % 6) {
            case 0: socket.write("GET / HTTP/1.1\r\nX"); break;   // then a byte now and then
            case 1: socket.write(almostHead); break;
            case 2: socket.write(longLine); break;
            case 3: socket.write("POST / HTTP/1.1\r\nContent-Length: 100000000\r\n\r\n" + QByteArray(65536, 'b')); break;
            case 4: socket.write(pipelined); break;   // and never read
            default: break;                            // silent
            }
        }
        for (int round = 0; round < 5; ++round) {
            for (size_t i = 0; i < crowd.size(); i += 6)
                crowd[i]->write("X");
            QTest::qWait(100);
        }
        const qint64 grown = ResidentKiB() - before;
        // The crowd is in: a fresh visitor, from an address of its own and
        // from one of the crowd's.
        for (const QHostAddress &from : {QHostAddress(QHostAddress::LocalHost), Loopback(3)}) {
            QElapsedTimer answered;
            answered.start();
            const auto fresh = Connect(m_server->port(), from);
            fresh->write(Get("/stav.json"));
            const Received answer = Read(*fresh, 1, 1000);
            QVERIFY2(answer.statuses() == QList<int>{200}, answer.bytes.left(400).constData());
            QVERIFY2(answered.elapsed() <= 1000, qPrintable(QString::number(answered.elapsed())));
        }
#ifdef GPZ_SANITIZED
        qInfo("grown by %lld KiB (not bounded under the sanitizers)", grown);
#else
        QVERIFY2(grown <= 20 * 1024, qPrintable(QStringLiteral("%1 KiB more").arg(grown)));
#endif
    }

    // Listening on one address only: not reached on another.
    void oneListeningAddress_only()
    {
        const auto here = Connect(m_server->port());
        here->write(Get("/stav.json"));
        QCOMPARE(Read(*here, 1).statuses(), QList<int>{200});
        QTcpSocket elsewhere;
        elsewhere.connectToHost(Loopback(10), m_server->port());
        QVERIFY(!elsewhere.waitForConnected(kPatienceMs));
        QCOMPARE(elsewhere.error(), QAbstractSocket::ConnectionRefusedError);
    }
};

QTEST_GUILESS_MAIN(TestPageGuard)
#include "tst_pageguard.moc"
