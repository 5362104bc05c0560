// A real program killed outright (SIGKILL, TerminateProcess on Windows) in the
// middle of a heat, started again and the heat recovered: once finished and
// confirmed it stores exactly what the same heat stores when it is never
// interrupted.

#include "race/RaceFiles.h"
#include "race/DataFiles.h"
#include "race/heat/RunFile.h"
#include "screens/heat/HeatTestSupport.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

using testsupport::RaceFolder;
using namespace heattest;

namespace {

constexpr int kHeat = 2;
constexpr int kRiders = 10;
constexpr int kLaps = 4;
// The driver's output read as lines ending in '\n', also where its lines end
// in CR LF (a Windows console program's).
constexpr QIODevice::OpenMode kLines = QIODevice::ReadWrite | QIODevice::Text;

// A heat where every step is an action the heat takes: presses in a
// shuffled order lap after lap, two retirements on the way.
QString Steps()
{
    QRandomGenerator rng(777);
    QStringList steps;
    qint64 ms = 0;
    QList<int> lanes;
    for (int lane = 1; lane <= kRiders; ++lane)
        lanes << lane;
    for (int lap = 1; lap <= kLaps; ++lap) {
        std::shuffle(lanes.begin(), lanes.end(), rng);
        for (const int lane : std::as_const(lanes))
            steps << QStringLiteral("L%1@%2").arg(lane).arg(ms += rng.bounded(50, 3000));
        if (lap == 2) {
            steps << QStringLiteral("R%1@%2").arg(lanes.takeLast()).arg(ms += 100);
            steps << QStringLiteral("R%1@%2").arg(lanes.takeFirst()).arg(ms += 100);
        }
    }
    return steps.join(u',');
}

} // namespace

class TestHeatCrash : public QObject
{
    Q_OBJECT

    QString driver() const
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/gpz_heat_driver");
    }

    bool makeRace(RaceFolder &folder) const
    {
        MakeRace(folder, kRiders);
        return QFile::exists(folder.file(QStringLiteral("roster.dat")));
    }

    // Runs the driver to its end; its standard output.
    QString runToEnd(const RaceFolder &folder, const QString &steps, const QString &mode)
    {
        QProcess process;
        process.start(driver(), {folder.configPath(), QString::number(kHeat), steps, mode}, kLines);
        if (!process.waitForFinished(60000))
            return QStringLiteral("timeout");
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return QStringLiteral("failed %1: %2 %3")
                .arg(process.exitCode())
                .arg(out, QString::fromLocal8Bit(process.readAllStandardError()));
        return out;
    }

private slots:
    void killedInTheMiddleAndRecovered()
    {
        const QString steps = Steps();
        const int stepCount = int(steps.count(u',')) + 1;
        RaceFolder reference(kLaps);
        QVERIFY(makeRace(reference));
        const QString whole = runToEnd(reference, steps, QStringLiteral("run"));
        QVERIFY2(whole.contains(QStringLiteral("step %1").arg(stepCount)), qPrintable(whole));
        const QByteArray heatFile = reference.readBytes(race::files::Heat(kHeat));
        const QByteArray tableFile = reference.readBytes(QStringLiteral("table.dat"));
        QVERIFY(!heatFile.isEmpty());
        QVERIFY(!reference.exists(race::files::Run(kHeat)));

        QRandomGenerator random(20240601);
        QList<int> recoveredAt;
        for (int round = 0; round < 16; ++round) {
            RaceFolder folder(kLaps);
            QVERIFY(makeRace(folder));
            QProcess process;
            process.start(driver(), {folder.configPath(), QString::number(kHeat), steps,
                                     QStringLiteral("hold")}, kLines);
            QVERIFY(process.waitForStarted());
            // The kill comes at a random step of the heat, in the middle of
            // whatever that step is doing, however fast the machine is.
            const QByteArray target = "step " + QByteArray::number(random.bounded(1, stepCount)) + '\n';
            QByteArray out;
            while (!out.contains(target)) {
                QVERIFY2(process.waitForReadyRead(20000), out.constData());
                out += process.readAllStandardOutput();
            }
            QThread::usleep(random.bounded(0, 3000));
            process.kill();  // SIGKILL; TerminateProcess on Windows
            QVERIFY(process.waitForFinished(5000));
            QCOMPARE(process.exitStatus(), QProcess::CrashExit);
            QVERIFY(folder.exists(race::files::Run(kHeat)));
            QVERIFY(!folder.exists(race::files::Heat(kHeat)));

            const QString again = runToEnd(folder, steps, QStringLiteral("recover"));
            const qsizetype at = again.indexOf(QStringLiteral("recovered "));
            QVERIFY2(at >= 0, qPrintable(again));
            recoveredAt << again.mid(at + 10).section(u'\n', 0, 0).toInt();
            QCOMPARE(folder.readBytes(race::files::Heat(kHeat)), heatFile);
            QCOMPARE(folder.readBytes(QStringLiteral("table.dat")), tableFile);
            QVERIFY(!folder.exists(race::files::Run(kHeat)));
        }
        // The kills landed at different points of the heat, not all at its
        // start or its end.
        std::sort(recoveredAt.begin(), recoveredAt.end());
        qInfo("%d kills; steps recorded when killed: %s of %d", int(recoveredAt.size()),
              qPrintable([&] {
                  QStringList s;
                  for (int n : recoveredAt)
                      s << QString::number(n);
                  return s.join(u' ');
              }()),
              stepCount);
        QVERIFY(recoveredAt.first() < stepCount / 2);
        QVERIFY(recoveredAt.last() > stepCount / 2);
    }
};

QTEST_GUILESS_MAIN(TestHeatCrash)
#include "tst_heatcrash.moc"
