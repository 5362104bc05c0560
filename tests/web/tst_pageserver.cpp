// The spectators' page over a real socket: the page, the board's JSON, the
// methods and paths it refuses, and a port it cannot open.

#include "PageClient.h"
#include "race/board/BoardBuilders.h"
#include "race/board/BoardContent.h"
#include "web/PageAddress.h"
#include "web/PageServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using webtest::Answer;

namespace {

// A board in a heat, with a name that looks like markup.
const QByteArray kRunning = QByteArrayLiteral(
    R"({"seq":17,"phase":"running","title":"3. jízda","clock":"00:31:25","lap":"Kolo 3/5",)"
    R"("banner":"POSLEDNÍ KOLO","champion":"","columns":["Poř.","Č.","Jezdec","Kola","Čas"],)"
    R"("rows":[{"cells":["1.","7","<b>Vít</b> Malý","3",""],"state":""},)"
    R"({"cells":["2.","3","Jan Novák","2",""],"state":"retired"}]})");

} // namespace

class TestPageServer : public QObject
{
    Q_OBJECT

private:
    QNetworkAccessManager m_network;
    std::unique_ptr<web::PageServer> m_server;

    Answer ask(const QByteArray &method, const QString &path, const QString &host = QStringLiteral("127.0.0.1"))
    {
        return webtest::Ask(m_network, method,
                            QUrl(QStringLiteral("http://%1:%2%3").arg(host).arg(m_server->port()).arg(path)));
    }

private slots:
    void init()
    {
        m_server = std::make_unique<web::PageServer>();
        QString error;
        QVERIFY2(m_server->start(0, &error), qPrintable(error));
        QVERIFY(m_server->port() != 0);
    }
    void cleanup() { m_server.reset(); }

    void page_isOneSelfContainedHtmlPage()
    {
        const Answer answer = ask("GET", QStringLiteral("/"));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.header("Content-Type"), QByteArrayLiteral("text/html; charset=utf-8"));
        QVERIFY(answer.body.startsWith("<!DOCTYPE html>"));
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString page = utf8(answer.body);
        QVERIFY(!utf8.hasError());
        QVERIFY(page.contains(QLatin1String("<meta charset=\"utf-8\">")));
        QVERIFY(page.contains(QLatin1String("name=\"viewport\"")));
        // Nothing from elsewhere: no addresses, no linked files, fonts or scripts.
        const QRegularExpression outside(
            QStringLiteral("https?:|['\"(]\\s*//|\\bsrc\\s*=|\\bhref\\s*=|@import|url\\(|<link|<img|<iframe"),
            QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!page.contains(outside), qPrintable(outside.match(page).captured()));
        QVERIFY(page.contains(QLatin1String("fetch('/stav.json'")));
        // Names are data: the page never hands race texts to the HTML parser.
        for (const char *parser : {"innerHTML", "outerHTML", "insertAdjacentHTML", "document.write", "eval("})
            QVERIFY2(!page.contains(QLatin1String(parser)), parser);
        QVERIFY(answer.header("Content-Security-Policy").contains("default-src 'none'"));
    }

    void state_isWhatWasLastSet()
    {
        Answer answer = ask("GET", QStringLiteral("/stav.json"));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.header("Content-Type"), QByteArrayLiteral("application/json; charset=utf-8"));
        QCOMPARE(answer.header("Cache-Control"), QByteArrayLiteral("no-store"));
        QJsonParseError parseError;
        const QJsonDocument empty = QJsonDocument::fromJson(answer.body, &parseError);
        QCOMPARE(parseError.error, QJsonParseError::NoError);
        QCOMPARE(empty.object().value(QLatin1String("phase")).toString(), QStringLiteral("empty"));
        QVERIFY(empty.object().value(QLatin1String("rows")).isArray());

        m_server->setState(kRunning);
        answer = ask("GET", QStringLiteral("/stav.json"));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body, kRunning);

        const QByteArray next = QByteArray(kRunning).replace("\"seq\":17", "\"seq\":18").replace("00:31:25", "00:32:01");
        m_server->setState(next);
        QCOMPARE(ask("GET", QStringLiteral("/stav.json?t=2")).body, next);

        // The board's content itself, made into JSON on the server's thread,
        // again when it changed; a text set later takes its place.
        race::BoardContent board = race::BoardIdle();
        board.seq = 40;
        board.title = QStringLiteral("<b>Vít</b> Malý");
        m_server->publish(board);
        QCOMPARE(ask("GET", QStringLiteral("/stav.json")).body, board.toJson());
        QCOMPARE(ask("GET", QStringLiteral("/stav.json")).body, board.toJson());
        board.seq = 41;
        board.clock = QStringLiteral("00:32:02");
        m_server->publish(board);
        QCOMPARE(ask("GET", QStringLiteral("/stav.json")).body, board.toJson());
        m_server->setState(kRunning);
        QCOMPARE(ask("GET", QStringLiteral("/stav.json")).body, kRunning);
    }

    void otherMethods_areRefusedOnEveryPath_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::newRow("POST page") << QByteArrayLiteral("POST") << QStringLiteral("/");
        QTest::newRow("POST state") << QByteArrayLiteral("POST") << QStringLiteral("/stav.json");
        QTest::newRow("PUT state") << QByteArrayLiteral("PUT") << QStringLiteral("/stav.json");
        QTest::newRow("DELETE state") << QByteArrayLiteral("DELETE") << QStringLiteral("/stav.json");
        QTest::newRow("DELETE page") << QByteArrayLiteral("DELETE") << QStringLiteral("/");
        QTest::newRow("PATCH page") << QByteArrayLiteral("PATCH") << QStringLiteral("/");
        QTest::newRow("OPTIONS state") << QByteArrayLiteral("OPTIONS") << QStringLiteral("/stav.json");
        QTest::newRow("POST unknown path") << QByteArrayLiteral("POST") << QStringLiteral("/nahrat");
        QTest::newRow("PUT unknown path") << QByteArrayLiteral("PUT") << QStringLiteral("/data/table.dat");
    }
    void otherMethods_areRefusedOnEveryPath()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        const QByteArray before = ask("GET", QStringLiteral("/stav.json")).body;
        const Answer answer = ask(method, path);
        QCOMPARE(answer.status, 405);
        QCOMPARE(answer.header("Allow"), QByteArrayLiteral("GET"));
        QCOMPARE(ask("GET", QStringLiteral("/stav.json")).body, before);
    }

    void unknownPaths_areNotFound_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("other name") << QStringLiteral("/vysledky");
        QTest::newRow("below the state") << QStringLiteral("/stav.json/x");
        QTest::newRow("the page's own file") << QStringLiteral("/page.html");
        QTest::newRow("a data file") << QStringLiteral("/data/drivers.dat");
        QTest::newRow("folder above, encoded") << QStringLiteral("/%2e%2e/%2e%2e/etc/passwd");
        QTest::newRow("resource path") << QStringLiteral("/:/web/page.html");
    }
    void unknownPaths_areNotFound()
    {
        QFETCH(QString, path);
        const Answer answer = ask("GET", path);
        QCOMPARE(answer.status, 404);
        QVERIFY(!answer.body.contains("<"));
    }

    void ipv6Loopback_isServedToo()
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHostIPv6, 0))
            QSKIP("no IPv6 loopback on this machine");
        m_server->setState(kRunning);
        const Answer answer = ask("GET", QStringLiteral("/stav.json"), QStringLiteral("[::1]"));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body, kRunning);
    }

    // --web [::]:PORT is every interface: IPv4 phones reach it too.
    void ipv6AnyAddress_servesIPv4Too()
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHostIPv6, 0))
            QSKIP("no IPv6 on this machine");
        web::PageServer any;
        QString error;
        QVERIFY2(any.start(web::ParseListenOption(QStringLiteral("[::]:8080")).address, 0, &error), qPrintable(error));
        m_server->setState(kRunning);
        any.setState(kRunning);
        const Answer answer = webtest::Ask(m_network, "GET",
                                           QUrl(QStringLiteral("http://127.0.0.1:%1/stav.json").arg(any.port())));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body, kRunning);
    }

    void takenPort_isRefusedWithAMessageNamingIt()
    {
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::Any, 0));
        web::PageServer second;
        QString error;
        QVERIFY(!second.start(taken.serverPort(), &error));
        QCOMPARE(second.port(), quint16(0));
        QVERIFY2(error.contains(QString::number(taken.serverPort())), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("už používá jiný program")), qPrintable(error));
        // The first server is not disturbed by the failed one.
        QCOMPARE(ask("GET", QStringLiteral("/stav.json")).status, 200);
    }

    void quietConnection_isClosed()
    {
        web::PageServer impatient(web::PageServer::Limits{10, 100});
        QString error;
        QVERIFY2(impatient.start(0, &error), qPrintable(error));
        QTcpSocket phone;
        phone.connectToHost(QHostAddress::LocalHost, impatient.port());
        QVERIFY(phone.waitForConnected(10000));
        QSignalSpy closed(&phone, &QTcpSocket::disconnected);
        QVERIFY(closed.wait(10000));
    }
};

QTEST_GUILESS_MAIN(TestPageServer)
#include "tst_pageserver.moc"
