// Who the page lets in: under a flood of connections from many addresses a
// phone that comes is answered, because the flood's own connections give way
// first; and limits that would let no one in are refused.

#include "web/PageServer.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>

namespace {

constexpr int kPatienceMs = 10000;

// The n-th address of the loopback network after 127.0.0.1.
QHostAddress Loopback(int n)
{
    return QHostAddress(quint32((127u << 24) + 2u + quint32(n)));
}

std::unique_ptr<QTcpSocket> Connect(quint16 port, const QHostAddress &from)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->bind(from);
    socket->connectToHost(QHostAddress::LocalHost, port);
    socket->waitForConnected(kPatienceMs);
    return socket;
}

// Reads until a whole answer to GET /stav.json is in or the connection ends.
QByteArray Answer(QTcpSocket &socket)
{
    QByteArray bytes;
    QElapsedTimer patience;
    patience.start();
    while (!bytes.contains("\r\n\r\n") && socket.state() == QAbstractSocket::ConnectedState
           && patience.elapsed() < kPatienceMs) {
        socket.waitForReadyRead(50);
        bytes += socket.readAll();
    }
    return bytes + socket.readAll();
}

const QByteArray kRequestStart = "GET /stav.json HTTP/1.1\r\n";
const QByteArray kRequestEnd = "Host: 127.0.0.1\r\n\r\n";

} // namespace

Q_DECLARE_METATYPE(web::PageServer::Limits)

class TestPageAdmission : public QObject
{
    Q_OBJECT

private slots:
    // The server is full of a flood's connections, each address holding
    // several; phones come one after another, each with half its request
    // sent, and more of the flood comes after each, many times the server's
    // room. Every phone is answered: the flood's connections give way to the
    // flood, never a phone's.
    void phones_areAnsweredUnderAFlood_data()
    {
        QTest::addColumn<int>("floodAddresses");
        QTest::addColumn<int>("perAddress");
        QTest::newRow("ten addresses at their limit") << 10 << 8;
        QTest::newRow("forty addresses, two each") << 40 << 2;
        QTest::newRow("thirty addresses, three each") << 30 << 3;
        QTest::newRow("sixty addresses, one each") << 60 << 1;
    }
    void phones_areAnsweredUnderAFlood()
    {
        QFETCH(int, floodAddresses);
        QFETCH(int, perAddress);
        web::PageServer server(web::PageServer::Limits{20, 60000, 8, 10000});
        QString error;
        QVERIFY2(server.start(QHostAddress(QHostAddress::LocalHost), 0, &error), qPrintable(error));
        std::vector<std::unique_ptr<QTcpSocket>> flood, phones;
        const auto floodOnce = [&] {
            for (int a = 0; a < floodAddresses; ++a) {
                for (int i = 0; i < perAddress; ++i) {
                    flood.push_back(Connect(server.port(), Loopback(a)));
                    flood.back()->write("GET / HTTP/1.1\r\nX");   // never ends its request
                }
            }
        };
        floodOnce();
        for (int phone = 0; phone < 5; ++phone) {
            phones.push_back(Connect(server.port(), Loopback(1000 + phone)));
            phones.back()->write(kRequestStart);
            QVERIFY(phones.back()->waitForBytesWritten(kPatienceMs));
            floodOnce();
            QTest::qWait(200);   // the server takes in the flood
            // What the server has closed is let go here too (every socket is
            // a file descriptor of this test's).
            std::erase_if(flood, [](const auto &socket) { return socket->state() != QAbstractSocket::ConnectedState; });
            phones.back()->write(kRequestEnd);
            const QByteArray answer = Answer(*phones.back());
            QVERIFY2(answer.startsWith("HTTP/1.1 200 "), qPrintable(QStringLiteral("phone %1: %2").arg(phone).arg(
                                                             QString::fromLatin1(answer.left(200)))));
        }
    }

    // Limits below 1 would let no one in: the page does not start, and says
    // so.
    void limitsBelowOne_areRefused_data()
    {
        QTest::addColumn<web::PageServer::Limits>("limits");
        QTest::newRow("no connections") << web::PageServer::Limits{0, 60000, 8, 10000};
        QTest::newRow("none from an address") << web::PageServer::Limits{300, 60000, 0, 10000};
        QTest::newRow("fewer than none from an address") << web::PageServer::Limits{300, 60000, -1, 10000};
        QTest::newRow("no time to be quiet") << web::PageServer::Limits{300, 0, 8, 10000};
        QTest::newRow("no time for a request") << web::PageServer::Limits{300, 60000, 8, -5};
    }
    void limitsBelowOne_areRefused()
    {
        QFETCH(web::PageServer::Limits, limits);
        web::PageServer server(limits);
        QString error;
        QVERIFY(!server.start(QHostAddress(QHostAddress::LocalHost), 0, &error));
        QVERIFY2(error.contains(QStringLiteral("limit návštěvníků")), qPrintable(error));
        QCOMPARE(server.port(), quint16(0));
    }
};

QTEST_GUILESS_MAIN(TestPageAdmission)
#include "tst_pageadmission.moc"
