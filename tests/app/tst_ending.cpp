// Every ordinary end of the program leaves the data folder unlocked: the
// main screen closed, a logout's SIGTERM, Ctrl+C's SIGINT and --export. Only
// a kill leaves the lock, which the next start takes over.

#include "race/FolderLock.h"
#include "support/RaceFolder.h"

#include <QProcess>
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
