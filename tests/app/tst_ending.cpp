// Every ordinary end of the program leaves the data folder unlocked: the
// main screen closed, its exit button (with the page and the voice running),
// a logout's SIGTERM, Ctrl+C's SIGINT and --export. Only a kill leaves the
// lock, which the next start takes over.

#include "race/FolderLock.h"
#include "support/RaceFolder.h"
#include "support/SpeechDispatcher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using testsupport::RaceFolder;

namespace {

void StartProgram(QProcess *process, const RaceFolder &folder, const QStringList &arguments,
                  bool quitAfterPaint = false)
{
    process->setWorkingDirectory(folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (quitAfterPaint)
        environment.insert(QStringLiteral("GP_ZEVA_QUIT_AFTER_PAINT"), QStringLiteral("1"));
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(GPZ_BUILD_DIR "/gp_zeva"),
                   QStringList{QStringLiteral("--config"), folder.configPath()} + arguments);
}


} // namespace

class TestEnding : public QObject
{
    Q_OBJECT
private slots:
    void stopSignalUnlocks_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void stopSignalUnlocks()
    {
        QFETCH(int, signal);
#ifndef Q_OS_UNIX
        Q_UNUSED(signal)
        QSKIP("stop signals are POSIX's; Windows has none to send a program");
#else
        RaceFolder folder;
        QProcess program;
        StartProgram(&program, folder, {});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(folder.exists(race::FolderLock::FileName()), 60000);
        QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
        QVERIFY(program.waitForFinished(30000));
        QVERIFY(!folder.exists(race::FolderLock::FileName()));
#endif
    }

    // The main screen's event loop ends (as when the window is closed).
    void closingUnlocks()
    {
        RaceFolder folder;
        QProcess program;
        StartProgram(&program, folder, {}, true);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!folder.exists(race::FolderLock::FileName()));
    }

    void exportUnlocks()
    {
        RaceFolder folder;
        QTemporaryDir out;
        QProcess program;
        StartProgram(&program, folder, {QStringLiteral("--export"), out.filePath(QStringLiteral("vysledky"))});
        QVERIFY(program.waitForFinished(60000));
        QVERIFY(!folder.exists(race::FolderLock::FileName()));
    }

    // The exit button on the real main screen, on an X server of the test's
    // own, while the page is served and the voice is turned on: the program
    // returns from its event loop with 0 at once, its voice setting written
    // out, nothing of its own left in the data folder.
    void exitButtonEndsAtOnce()
    {
#ifndef Q_OS_UNIX
        QSKIP("the X server and xdotool that press the button are Linux's");
#else
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xvfb.isEmpty() || xdotool.isEmpty())
            QSKIP("Xvfb or xdotool is not installed");
        QProcess server;
        server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
        QVERIFY(server.waitForReadyRead(30000));
        const QString display = u':' + QString::fromLatin1(server.readLine().trimmed());

        // A free port for the page.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const QString port = QString::number(probe.serverPort());
        probe.close();

        // The voice with a sound output to speak to (a stand-in for the
        // session's sound server) and settings of the test's own.
        QTemporaryDir runtime;
        // Whatever the test finds, the speech-dispatcher the voice starts
        // there ends with it.
        const auto endSpeech = qScopeGuard([&runtime] { testsupport::EndSpeechDispatcher(runtime.path()); });
        QTemporaryDir home;
        QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QDir(runtime.path()).mkpath(QStringLiteral("pulse")));
        QFile socket(runtime.filePath(QStringLiteral("pulse/native")));
        QVERIFY(socket.open(QIODevice::WriteOnly));
        socket.close();

        // Riders entered, so that the main screen is what comes up (a race
        // without them opens with the entries window over it).
        RaceFolder folder;
        folder.copyDemoInputs();
        QProcess program;
        program.setWorkingDirectory(folder.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        environment.insert(QStringLiteral("HOME"), home.path());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(GPZ_BUILD_DIR "/gp_zeva"),
                      {QStringLiteral("--config"), folder.configPath(), QStringLiteral("--web"),
                       QStringLiteral("127.0.0.1:") + port, QStringLiteral("--voice")});
        QVERIFY(program.waitForStarted());
        // The page is told once it is served.
        QTRY_VERIFY_WITH_TIMEOUT(program.canReadLine(), 60000);
        QVERIFY(program.readLine().contains(port.toLatin1()));
        // The voice turned on (or found it cannot speak here): its setting is
        // written at once.
        const QString settings = home.filePath(QStringLiteral("gp_zeva/gp_zeva.conf"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(settings), 60000);
        QVERIFY(folder.exists(race::FolderLock::FileName()));

        // The main screen is the program's only window titled so.
        QProcess search;
        search.setProcessEnvironment(environment);
        search.start(xdotool, {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                               QStringLiteral("--pid"), QString::number(program.processId()), QStringLiteral("--name"),
                               QStringLiteral("^Grand Prix ZEVA$")});
        QVERIFY(search.waitForFinished(30000));
        const QByteArray window = search.readAllStandardOutput().split('\n').value(0).trimmed();
        QVERIFY(!window.isEmpty());
        // The exit button: 6720, 2740 twips from the window's corner,
        // 760 by 375 twips (its middle at 473, 195 pixels).
        QElapsedTimer ending;
        ending.start();
        QProcess click;
        click.setProcessEnvironment(environment);
        click.start(xdotool, {QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"),
                              QString::fromLatin1(window), QStringLiteral("473"), QStringLiteral("195"),
                              QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY(click.waitForFinished(30000));
        QVERIFY(program.waitForFinished(30000));
        qInfo("the program ended %lld ms after the click began", ending.elapsed());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!folder.exists(race::FolderLock::FileName()));
        QSettings written(settings, QSettings::IniFormat);
        QVERIFY(written.contains(QStringLiteral("hlas/zapnuto")));
        qInfo("the voice %s", written.value(QStringLiteral("hlas/zapnuto")).toBool() ? "spoke" : "could not speak here");

        server.terminate();
        QVERIFY(server.waitForFinished(30000));
#endif
    }

    // A kill leaves the lock; the next start takes it over.
    void killLeavesTheLock()
    {
        RaceFolder folder;
        QProcess program;
        StartProgram(&program, folder, {});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(folder.exists(race::FolderLock::FileName()), 60000);
        program.kill();
        QVERIFY(program.waitForFinished(30000));
        QVERIFY(folder.exists(race::FolderLock::FileName()));
        QProcess next;
        StartProgram(&next, folder, {}, true);
        QVERIFY(next.waitForFinished(60000));
        QCOMPARE(next.exitCode(), 0);
        QVERIFY(!folder.exists(race::FolderLock::FileName()));
    }
};

QTEST_GUILESS_MAIN(TestEnding)
#include "tst_ending.moc"
