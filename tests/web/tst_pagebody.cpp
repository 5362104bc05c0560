// Requests that try to bring a body past the page's guard: a blank-looking
// line that one reader takes for the end of the head and another for a
// folded header, and the relatives of that trick. Each is refused and
// closed, and however much the visitor sends after it, the server holds no
// more than one head's worth of it.

#include "support/ProcessMemory.h"
#include "web/GuardedTcpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>

namespace {

constexpr int kPatienceMs = 10000;
// What one connection may hold at most: a head, the parser's storage and
// what the network socket reads ahead.
constexpr qint64 kHeldBound = web::kMaxHead + web::kMaxHeadStorage + 16 * 1024;

using testsupport::ResidentKiB;

QByteArray Get(const QByteArray &headers)
{
    return "GET /stav.json HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}

// What the visitor got, and the most the server held meanwhile.
struct Outcome {
    QByteArray answer;
    bool closed = false;
    qint64 mostHeld = 0;
    qint64 sent = 0;
};

} // namespace

class TestPageBody : public QObject
{
    Q_OBJECT

private:
    // Serves in this thread, so that what it holds can be looked at between
    // the visitor's writes.
    std::unique_ptr<web::GuardedTcpServer> m_server;
    int m_answered = 0;

    // Sends head, then a body of up to bodyBytes as fast as the server
    // takes it, until the server closes or the body is out.
    Outcome send(const QByteArray &head, qint64 bodyBytes)
    {
        Outcome outcome;
        QTcpSocket visitor;
        visitor.connectToHost(QHostAddress::LocalHost, m_server->serverPort());
        if (!visitor.waitForConnected(kPatienceMs))
            return outcome;
        visitor.write(head);
        const QByteArray chunk(64 * 1024, 'x');
        QElapsedTimer patience;
        patience.start();
        while (visitor.state() == QAbstractSocket::ConnectedState && patience.elapsed() < kPatienceMs) {
            if (outcome.sent < bodyBytes && visitor.bytesToWrite() < 4 * chunk.size()) {
                visitor.write(chunk);
                outcome.sent += chunk.size();
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            outcome.mostHeld = std::max(outcome.mostHeld, m_server->heldBytes());
            outcome.answer += visitor.readAll();
            if (outcome.sent >= bodyBytes && visitor.bytesToWrite() == 0 && outcome.answer.contains("\r\n\r\n"))
                visitor.waitForReadyRead(20);
        }
        outcome.answer += visitor.readAll();
        outcome.closed = visitor.state() != QAbstractSocket::ConnectedState;
        return outcome;
    }

private slots:
    void init()
    {
        m_answered = 0;
        m_server = std::make_unique<web::GuardedTcpServer>(web::VisitorLimits{}, [this](const web::Request &) {
            ++m_answered;
            return web::Answer{200, "text/plain", "ok", {}};
        });
        QVERIFY(m_server->listen(QHostAddress::LocalHost, 0));
    }
    void cleanup() { m_server.reset(); }

    // The request that grew a server by a gigabyte, and its relatives: each
    // is refused as soon as its head is in, its body never answered nor
    // kept, and the connection closed while the visitor still sends.
    void bodyBehindTheHead_isNeverRead_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("status");
        const QByteArray huge = "Content-Length: 100000000000\r\n";
        QTest::newRow("a line of one space") << Get("X: a\r\n \r\n" + huge) << 400;
        QTest::newRow("a line of one tab") << Get("X: a\r\n\t\r\n" + huge) << 400;
        QTest::newRow("a line of spaces and tabs") << Get("X: a\r\n \t \r\n" + huge) << 400;
        QTest::newRow("a folded header") << Get("X: a\r\n b\r\n" + huge) << 400;
        QTest::newRow("a folded length") << Get("X: a\r\nContent-Length:\r\n 100000000000\r\n") << 400;
        QTest::newRow("a bare CR before the length") << Get("X: a\r" + huge) << 400;
        QTest::newRow("a bare CR ending the head") << Get("X: a\r\n\r" + huge) << 400;
        QTest::newRow("bare LF line ends")
            << QByteArray("GET /stav.json HTTP/1.1\nHost: 127.0.0.1\nX: a\n \nContent-Length: 100000000000\n\n") << 400;
        QTest::newRow("a NUL in a value") << Get(QByteArray("X: a\0b\r\n", 8) + huge) << 400;
        QTest::newRow("a NUL in a name") << Get(QByteArray("X\0Y: a\r\n", 8) + huge) << 400;
        QTest::newRow("a NUL line") << Get(QByteArray("X: a\r\n\0\r\n", 9) + huge) << 400;
        QTest::newRow("a space before the colon") << Get("Content-Length : 100000000000\r\n") << 400;
        QTest::newRow("the length twice") << Get(huge + huge) << 413;
        QTest::newRow("the length as a list") << Get("Content-Length: 100000000000, 100000000000\r\n") << 413;
        QTest::newRow("two lengths") << Get("Content-Length: 0\r\n" + huge) << 400;
        QTest::newRow("a length beyond 64 bits") << Get("Content-Length: 100000000000000000000000\r\n") << 400;
        QTest::newRow("a signed length") << Get("Content-Length: +100000000000\r\n") << 400;
        QTest::newRow("chunked, then a length") << Get("Transfer-Encoding: chunked\r\n" + huge) << 400;
        QTest::newRow("a length, then chunked") << Get(huge + "Transfer-Encoding: chunked\r\n") << 400;
        QTest::newRow("chunked") << Get("Transfer-Encoding: chunked\r\n") << 413;
        QTest::newRow("chunked twice") << Get("Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n") << 400;
        QTest::newRow("an encoding other than chunked") << Get("Transfer-Encoding: gzip\r\n") << 413;
        QTest::newRow("the plain length") << Get(huge) << 413;
    }
    void bodyBehindTheHead_isNeverRead()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, status);
        const Outcome outcome = send(head, 64 * 1024 * 1024);
        QVERIFY2(outcome.answer.startsWith("HTTP/1.1 " + QByteArray::number(status) + ' '),
                 outcome.answer.left(200).constData());
        QVERIFY2(outcome.answer.contains("\r\nConnection: close\r\n"), outcome.answer.left(200).constData());
        // One answer, and nothing answered of what followed the head.
        QCOMPARE(outcome.answer.count("HTTP/1.1 "), 1);
        QCOMPARE(m_answered, 0);
        QVERIFY(outcome.closed);
        QVERIFY2(outcome.mostHeld <= kHeldBound, qPrintable(QStringLiteral("held %1 bytes").arg(outcome.mostHeld)));
    }

    // A visitor that keeps its head short of its end and keeps sending
    // header lines: it is refused at the head's limit, with the server
    // holding no more than that meanwhile, whatever the lines.
    void endlessHead_isHeldToItsLimit_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("status");
        QTest::newRow("tiny header lines") << QByteArray("a:\r\n") << 431;
        QTest::newRow("folded lines") << QByteArray(" a\r\n") << 431;
        QTest::newRow("ordinary header lines") << QByteArray("X-Visitor: 0123456789abcdef\r\n") << 431;
    }
    void endlessHead_isHeldToItsLimit()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, status);
        QByteArray lines = Get(QByteArray()).chopped(2);
        while (lines.size() < 4 * web::kMaxHead)
            lines += line;
        const Outcome outcome = send(lines, 0);
        QVERIFY2(outcome.answer.startsWith("HTTP/1.1 " + QByteArray::number(status) + ' '),
                 outcome.answer.left(200).constData());
        QVERIFY(outcome.closed);
        QVERIFY2(outcome.mostHeld <= kHeldBound, qPrintable(QStringLiteral("held %1 bytes").arg(outcome.mostHeld)));
    }

    // The request of the report itself, its body sent for as long as the
    // server listens: the program's memory stays where it was.
    void blankLookingLine_doesNotGrowTheProgram()
    {
        if (ResidentKiB() < 0)
            QSKIP("no /proc/self/status here");
        send(Get("X: a\r\n \r\nContent-Length: 100000000000\r\n"), 1024 * 1024);   // warm-up
        const qint64 before = ResidentKiB();
        const Outcome outcome = send(Get("X: a\r\n \r\nContent-Length: 100000000000\r\n"), 256 * 1024 * 1024);
        const qint64 grown = ResidentKiB() - before;
        QVERIFY(outcome.closed);
#ifdef GPZ_SANITIZED
        qInfo("grown by %lld KiB after %lld bytes sent (not bounded under the sanitizers)", grown, outcome.sent);
#else
        QVERIFY2(grown <= 8 * 1024, qPrintable(QStringLiteral("%1 KiB more after %2 bytes sent").arg(grown).arg(outcome.sent)));
#endif
    }
};

QTEST_GUILESS_MAIN(TestPageBody)
#include "tst_pagebody.moc"
