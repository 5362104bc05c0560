// Kills a process that keeps rewriting the race files at random moments and
// checks that every file is always one whole version, never a torn one.

#include "CrashVersions.h"
#include "race/FileWrites.h"
#include "race/TextFile.h"
#include "support/RaceFolder.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

namespace {

QByteArray Version(const QString &file, int version)
{
    return race::JoinLines(crashtest::VersionLines(file, version));
}

} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT
private slots:
    // Kills outright at random instants of a writer that stores a heat's result and
    // the score table as one group: after the next start's completion both
    // files are whole and of the same version, whatever the instant.
    void killedWriterLeavesWholeFiles()
    {
        testsupport::RaceFolder folder;
        const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/gpz_crash_writer");
        const QStringList files = crashtest::Files();
        QRandomGenerator random(20261212);
        int kills = 0;
        int sawBoth[2][2] = {};
        // GPZ_CRASH_KILLS asks for fewer kills where starting a process is
        // slow (under Wine a start takes a good part of a second).
        bool given = false;
        const int rounds = qEnvironmentVariableIntValue("GPZ_CRASH_KILLS", &given);
        const int killsWanted = given && rounds > 0 ? rounds : 1000;
        for (int round = 0; round < killsWanted; ++round) {
            QProcess process;
            // However the round ends, its writer is gone before the next
            // round or the test's end.
            const auto gone = qScopeGuard([&process] {
                process.kill();
                process.waitForFinished(-1);
            });
            process.start(writer, {folder.path()});
            QVERIFY2(process.waitForStarted(),
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(process.errorString())));
            QVERIFY(process.waitForReadyRead(30000));
            QThread::usleep(random.bounded(1, 40000));
            process.kill();  // SIGKILL; TerminateProcess on Windows
            QVERIFY(process.waitForFinished(30000));
            QCOMPARE(process.exitStatus(), QProcess::CrashExit);
            ++kills;
            QString error;
            QVERIFY2(race::CompleteInterruptedWrites(folder.data(), &error), qPrintable(error));
            int versions[2] = {-1, -1};
            for (int f = 0; f < files.size(); ++f) {
                if (!folder.exists(files.at(f)))
                    continue;  // killed before the first write
                const QByteArray bytes = folder.readBytes(files.at(f));
                const bool v0 = bytes == Version(files.at(f), 0);
                const bool v1 = bytes == Version(files.at(f), 1);
                QVERIFY2(v0 || v1, qPrintable(QStringLiteral("%1 torn after kill %2 (%3 bytes)")
                                                  .arg(files.at(f)).arg(kills).arg(bytes.size())));
                ++sawBoth[f][v1 ? 1 : 0];
                versions[f] = v1 ? 1 : 0;
                const race::ReadResult read = race::ReadLines(folder.file(files.at(f)));
                QVERIFY(read.ok);
                QCOMPARE(read.lines.size(), qsizetype(f == 0 ? 140 : 20));
            }
            QVERIFY2(versions[0] == versions[1],
                     qPrintable(QStringLiteral("the group split after kill %1").arg(kills)));
            const QStringList left = QDir(folder.path()).entryList(QDir::Files);
            QVERIFY2(left.size() <= 3, qPrintable(left.join(u' ')));
        }
        QVERIFY(kills >= killsWanted);
        // The kills landed in the middle of the work, not only before it.
        QVERIFY(sawBoth[0][0] > 0 && sawBoth[0][1] > 0);
        qInfo("kills: %d; table.dat versions seen %d/%d", kills, sawBoth[0][0], sawBoth[0][1]);
    }
};

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
