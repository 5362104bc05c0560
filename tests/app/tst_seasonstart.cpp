// The season named at start: the real program, started with --season-file
// (a relative or an absolute path) on a day whose run-off is due, closes the
// race through a probe that acts as the operator; its champion screen shows
// the season's panel, and its board (read from the phone page) takes turns
// with the season's standings, exactly as with sezona.txt beside the day.

#include "support/RaceFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using testsupport::RaceFolder;

namespace {

const QString kSeasonTitle = QStringLiteral("Pohár ZEVA 2026");

// Three riders, heats 1 to 6 ridden, the first two level on 30 points and
// the run-off drawn: "Uzavřít závod" is offered.
void MakeRunoffDue(const RaceFolder &folder)
{
    const QList<int> points{30, 30, 5};
    QStringList names, table;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QString name = QStringLiteral("Jezdec %1").arg(i + 1);
        names << name;
        table << name << QString::number(points.at(i)) << QStringLiteral("3") << QStringLiteral("1")
              << QStringLiteral("2") << QStringLiteral("3") << QStringLiteral("0");
    }
    folder.writeLines(QStringLiteral("roster.dat"), names);
    folder.writeLines(QStringLiteral("table.dat"), table);
    for (int heat = 1; heat <= 6; ++heat)
        folder.writeLines(QStringLiteral("jizda%1.dat").arg(heat),
                          {names.at(0), QStringLiteral("80,5"), names.at(1), QStringLiteral("81")});
    folder.writeLines(QStringLiteral("extra.dat"), {QStringLiteral("2,1,")});
}

void WriteSeason(const QString &path, const QString &configPath)
{
    QFile file(path);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((kSeasonTitle + QStringLiteral("\r\n") + configPath + QStringLiteral(";Hořice\r\n")).toUtf8());
}

int FreePort()
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
}

// The title the phone page shows now, as its state has it.
QString PageTitle(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    if (!socket.waitForConnected(2000))
        return {};
    socket.write("GET /stav.json HTTP/1.0\r\nHost: localhost\r\n\r\n");
    QByteArray reply;
    while (socket.waitForReadyRead(2000))
        reply += socket.readAll();
    const qsizetype body = reply.indexOf("\r\n\r\n");
    if (body < 0)
        return {};
    return QJsonDocument::fromJson(reply.mid(body + 4)).object().value(QStringLiteral("title")).toString();
}

} // namespace

class TestSeasonStart : public QObject
{
    Q_OBJECT
private slots:
    void seasonOnChampionAndBoard_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("--season-file, relative") << QStringLiteral("relative");
        QTest::newRow("--season-file, absolute") << QStringLiteral("absolute");
        QTest::newRow("sezona.txt beside the day") << QStringLiteral("beside");
    }
    void seasonOnChampionAndBoard()
    {
        QFETCH(QString, how);
        RaceFolder day(2);
        MakeRunoffDue(day);
        QTemporaryDir elsewhere;   // the program starts here; the season may be too
        QStringList arguments{QStringLiteral("--config"), day.configPath()};
        if (how == u"beside") {
            WriteSeason(day.file(QStringLiteral("sezona.txt")), day.configPath());
        } else {
            WriteSeason(elsewhere.filePath(QStringLiteral("sezony/pohar.txt")), day.configPath());
            arguments << QStringLiteral("--season-file")
                      << (how == u"relative" ? QStringLiteral("sezony/pohar.txt")
                                             : elsewhere.filePath(QStringLiteral("sezony/pohar.txt")));
        }
        const int port = FreePort();
        QVERIFY(port > 0);
        arguments << QStringLiteral("--web") << QStringLiteral("127.0.0.1:%1").arg(port);

        QProcess program;
        program.setWorkingDirectory(elsewhere.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // With its drive: the program starts elsewhere, and on Windows a path
        // without one is taken on the drive of the folder it starts in.
        environment.insert(QStringLiteral("QT_PLUGIN_PATH"),
                           QFileInfo(QStringLiteral(GPZ_PROBE_PLUGINS)).absoluteFilePath());
        environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("gpz_champion_probe"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), elsewhere.filePath(QStringLiteral("config")));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(GPZ_BUILD_DIR "/gp_zeva"), arguments);
        QVERIFY(program.waitForStarted());

        QString out;
        QTRY_VERIFY2_WITH_TIMEOUT((out += QString::fromUtf8(program.readAllStandardOutput()))
                                      .contains(u"champion closed"_qs),
                                  qPrintable(out), 60000);
        QVERIFY2(out.contains(u"box: Ukončit závod?"_qs), qPrintable(out));
        QVERIFY2(out.contains(u"panel: shown"_qs), qPrintable(out));
        QVERIFY2(out.contains(u"panel text: Pořadí sezóny "_qs + kSeasonTitle), qPrintable(out));

        // The day's final standings first, then the season's at their turn.
        const QString seasonTitle = u"Pořadí sezóny "_qs + kSeasonTitle;
        QTRY_COMPARE_WITH_TIMEOUT(PageTitle(port), seasonTitle, 40000);

        // Ended from outside, as the test has seen what it came for (on
        // Windows a polite close would reach the main screen, which asks).
        program.kill();
        QVERIFY(program.waitForFinished(30000));
    }
};

QTEST_GUILESS_MAIN(TestSeasonStart)
#include "tst_seasonstart.moc"
