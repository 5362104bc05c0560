// gp_zeva --web PORT as the operator starts it: the page served on the port,
// and a port that cannot be opened said once while the race goes on.

#include "race/NewRace.h"
#include "race/NewRaceTree.h"
#include "PageClient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A generous bound only, so that a program that never says anything fails
// the test instead of hanging it.
constexpr int kPatienceMs = 120000;

// What the program printed, as text: Windows' standard output ends its lines
// with CR LF.
QString PrintedText(const QByteArray &bytes)
{
    return QString::fromLocal8Bit(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Reads the channel of process until it holds text; false if the process
// ends or stays silent first.
bool WaitForText(QProcess &process, QProcess::ProcessChannel channel, const QString &text, QString *seen)
{
    process.setReadChannel(channel);
    QByteArray bytes;
    QElapsedTimer patience;
    patience.start();
    while (!PrintedText(bytes).contains(text)) {
        if (process.state() != QProcess::Running || patience.elapsed() > kPatienceMs)
            break;
        process.waitForReadyRead(1000);
        bytes += process.readAll();
    }
    *seen = PrintedText(bytes);
    return seen->contains(text);
}

quint16 FreePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::Any, 0) ? probe.serverPort() : 0;
}

} // namespace

class TestWebStart : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_config;

    void start(QProcess &program, const QString &port, const QString &config = QString())
    {
        const QString path = config.isEmpty() ? m_config : config;
        program.setWorkingDirectory(QFileInfo(path).absolutePath());
        program.start(QStringLiteral(GPZ_BUILD_DIR "/gp_zeva"),
                      {QStringLiteral("--config"), path, QStringLiteral("--web"), port});
        QVERIFY(program.waitForStarted());
    }

private slots:
    void initTestCase()
    {
        qunsetenv("GP_ZEVA_CONFIG");
        const QString folder = m_dir.filePath(QStringLiteral("race"));
        QString error;
        QVERIFY2(race::CreateNewRace(folder, testsupport::DemoSources(), &error), qPrintable(error));
        m_config = race::RaceConfigFile(folder);
    }

    void webOption_servesThePage()
    {
        const quint16 port = FreePort();
        QVERIFY(port != 0);
        QProcess program;
        start(program, QString::number(port));
        QString said;
        QVERIFY2(WaitForText(program, QProcess::StandardOutput,
                             QStringLiteral("na všech síťových rozhraních"), &said), qPrintable(said));
        QVERIFY2(said.startsWith(QStringLiteral("Stránka pro diváky: http://")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral(":%1/\n").arg(port)), qPrintable(said));

        QNetworkAccessManager network;
        const auto get = [&network, port](const char *path) {
            return webtest::Ask(network, "GET", QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QLatin1String(path))));
        };
        const webtest::Answer state = get("/stav.json");
        QCOMPARE(state.status, 200);
        // Before the race day is read, or its draw's poster once it is.
        const QString phase = QJsonDocument::fromJson(state.body).object().value(QLatin1String("phase")).toString();
        QVERIFY2(phase == QStringLiteral("empty") || phase == QStringLiteral("draw"), qPrintable(phase));
        QVERIFY(get("/").body.startsWith("<!DOCTYPE html>"));
        QCOMPARE(get("/data/drivers.dat").status, 404);
        program.kill();
        program.waitForFinished();
    }

    // --web ADDRESS:PORT: the page on that address only, and said so.
    void webOption_oneAddress()
    {
        const quint16 port = FreePort();
        QProcess program;
        start(program, QStringLiteral("127.0.0.1:%1").arg(port));
        QString said;
        QVERIFY2(WaitForText(program, QProcess::StandardOutput, QStringLiteral("jen na adrese 127.0.0.1"), &said),
                 qPrintable(said));
        QVERIFY2(said.startsWith(QStringLiteral("Stránka pro diváky: http://127.0.0.1:%1/\n").arg(port)),
                 qPrintable(said));
        QNetworkAccessManager network;
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/stav.json").arg(port));
        QCOMPARE(webtest::Ask(network, "GET", url).status, 200);
        program.kill();
        program.waitForFinished();
    }

    // The page shows what the board shows: a race decided at start-up gives
    // its champion, the name as it stands, markup and all.
    void webOption_followsTheBoard()
    {
        const QString folder = m_dir.filePath(QStringLiteral("decided"));
        QString error;
        QVERIFY2(race::CreateNewRace(folder, testsupport::DemoSources(), &error), qPrintable(error));
        const QDir fixture(QStringLiteral(GPZ_TEST_DATA "/results-final"));
        for (const QString &name : fixture.entryList(QDir::Files)) {
            const QString target = QDir(folder).filePath(QStringLiteral("data/") + name);
            QFile::remove(target);
            QVERIFY(QFile::copy(fixture.filePath(name), target));
        }
        const quint16 port = FreePort();
        QProcess program;
        start(program, QString::number(port), race::RaceConfigFile(folder));
        QString said;
        QVERIFY2(WaitForText(program, QProcess::StandardOutput,
                             QStringLiteral(":%1/\n").arg(port), &said), qPrintable(said));
        QNetworkAccessManager network;
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/stav.json").arg(port));
        QJsonObject state;
        QElapsedTimer patience;
        patience.start();
        while (state.value(QLatin1String("phase")).toString() != QStringLiteral("champion")
               && patience.elapsed() < kPatienceMs) {
            const webtest::Answer answer = webtest::Ask(network, "GET", url);
            QCOMPARE(answer.status, 200);
            state = QJsonDocument::fromJson(answer.body).object();
            QTest::qWait(100);
        }
        QCOMPARE(state.value(QLatin1String("phase")).toString(), QStringLiteral("champion"));
        QCOMPARE(state.value(QLatin1String("champion")).toString(), QStringLiteral("<i>Ivan Král"));
        program.kill();
        program.waitForFinished();
    }

    void unusablePort_isSaidAndTheRaceGoesOn_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("message");
        QTest::newRow("taken") << QString() << QStringLiteral("už používá jiný program");
        QTest::newRow("not a number") << QStringLiteral("osmdesát") << QStringLiteral("„osmdesát“ není číslo portu");
        QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("„0“ není číslo portu");
        QTest::newRow("too high") << QStringLiteral("65536") << QStringLiteral("„65536“ není číslo portu");
    }
    void unusablePort_isSaidAndTheRaceGoesOn()
    {
        QFETCH(QString, port);
        QFETCH(QString, message);
        QTcpServer taken;
        if (port.isEmpty()) {
            QVERIFY(taken.listen(QHostAddress::Any, 0));
            port = QString::number(taken.serverPort());
            message = QStringLiteral("port %1 ").arg(port) + message;
        }
        QProcess program;
        start(program, port);
        QString said;
        QVERIFY2(WaitForText(program, QProcess::StandardError, message, &said), qPrintable(said));
        // The message box is up and the program has not ended: the race goes on.
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestWebStart)
#include "tst_webstart.moc"
