// A build without the spectators' page: the server never starts and says so
// in Czech, and gp_zeva --web PORT says it once while the race goes on.

#include "race/NewRace.h"
#include "race/NewRaceTree.h"
#include "web/PageServer.h"
#include "web/QrCode.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both tests look for this fragment rather than the whole message: once in the error returned by
// start, once in what the program writes to its standard error.
const QString kNotInThisBuild = QStringLiteral("není v této verzi programu k dispozici");

} // namespace

class TestNoPage : public QObject
{
    Q_OBJECT

private slots:
    void server_neverStartsAndSaysWhy()
    {
        web::PageServer server;
        QString error;
        // In this build start fails whatever the port. It must also fill in the error, leave
        // port() at 0, and give a null QR image for any address.
        QVERIFY(!server.start(8080, &error));
        QVERIFY2(error.contains(kNotInThisBuild), qPrintable(error));
        QCOMPARE(server.port(), quint16(0));
        QVERIFY(web::QrCodeImage(QStringLiteral("http://192.168.1.10:8080/")).isNull());
    }

    void webOption_isSaidOnceAndTheRaceGoesOn()
    {
        // The variable is cleared so that the child process cannot inherit it, and the config
        // comes only from the --config path given below.
        qunsetenv("GP_ZEVA_CONFIG");
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("race"));
        QString error;
        QVERIFY2(race::CreateNewRace(folder, testsupport::DemoSources(), &error), qPrintable(error));
        const QString config = race::RaceConfigFile(folder);
        QProcess program;
        program.setWorkingDirectory(QFileInfo(config).absolutePath());
        program.start(QStringLiteral(GPZ_BUILD_DIR "/gp_zeva"),
                      {QStringLiteral("--config"), config, QStringLiteral("--web"), QStringLiteral("8080")});
        QVERIFY(program.waitForStarted());
        QByteArray said;
        QElapsedTimer patience;
        patience.start();
        // Each pass waits at most a second for output. So the loop stops soon after the message
        // appears, after two minutes, or when the program exits early.
        while (!QString::fromLocal8Bit(said).contains(kNotInThisBuild) && patience.elapsed() < 120000
               && program.state() == QProcess::Running) {
            program.waitForReadyRead(1000);
            said += program.readAllStandardError();
        }
        QVERIFY2(QString::fromLocal8Bit(said).contains(kNotInThisBuild), said.constData());
        // Said once, with the message box up, and the program has not ended.
        QTest::qWait(1000);
        said += program.readAllStandardError();
        QCOMPARE(QString::fromLocal8Bit(said).count(kNotInThisBuild), 1);
        QCOMPARE(program.state(), QProcess::Running);
        // The program never ends by itself here, so it is killed, and waitForFinished reaps it
        // before the QProcess is destroyed.
        program.kill();
        program.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestNoPage)
#include "tst_nopage.moc"
