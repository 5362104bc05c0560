// When the heat screen's run file is written, backed up and removed, and when
// a fault in keeping it is to be told to the operator.

#include "race/DataFiles.h"
#include "race/heat/RunFile.h"
#include "race/heat/RunFileKeeper.h"
#include "support/DiskFull.h"
#include "support/RaceFolder.h"

#include <QDir>
#include <QTest>

using namespace race;
using testsupport::RaceFolder;

namespace {

// Heat 1, two laps, two riders, started; `presses` lap presses on lane 1.
HeatRun Started(int presses = 0)
{
    HeatSetup setup;
    setup.heat = 1;
    setup.lapCount = 2;
    setup.riders = {1, 2};
    setup.names = {QStringLiteral("Jan Novák"), QStringLiteral("Eva Černá")};
    HeatRun run(setup);
    run.start(36000.0);
    for (int i = 1; i <= presses; ++i)
        run.lapPress(1, 1000 * i);
    return run;
}

const QByteArray kForeign("JIZDA 1\r\nKOL 2\r\nNASA");

} // namespace

class TestRunFileKeeper : public QObject
{
    Q_OBJECT

    static void blockRunFile(const RaceFolder &folder)
    {
        QVERIFY(QDir(folder.path()).mkdir(files::Run(1)));
    }

private slots:
    // Written whole after every action; removed when the heat is left.
    void followsTheHeatAndGoesWithIt()
    {
        RaceFolder folder;
        RunFileKeeper keeper(folder.data(), 1, false);
        keeper.drop();   // nothing written, nothing to remove
        QVERIFY(!folder.exists(files::Run(1)));
        keeper.save(Started());
        QCOMPARE(folder.readLines(files::Run(1)), RunFileLines(Started()));
        keeper.save(Started(1));
        QCOMPARE(folder.readLines(files::Run(1)), RunFileLines(Started(1)));
        QVERIFY(keeper.faultToTell().isEmpty());
        keeper.drop();
        QVERIFY(!folder.exists(files::Run(1)));
        QVERIFY(!folder.exists(files::Backup(files::Run(1))));
    }

    // A run file this heat did not write stays through a heat left before
    // START, and is moved to the backup before the heat's own is written.
    void foreignRunFileIsKept()
    {
        RaceFolder folder;
        folder.writeBytes(files::Run(1), kForeign);
        {
            RunFileKeeper left(folder.data(), 1, false);
            left.drop();
            QCOMPARE(folder.readBytes(files::Run(1)), kForeign);
        }
        RunFileKeeper keeper(folder.data(), 1, false);
        keeper.save(Started());
        QCOMPARE(folder.readBytes(files::Backup(files::Run(1))), kForeign);
        QCOMPARE(folder.readLines(files::Run(1)), RunFileLines(Started()));
        QVERIFY(keeper.faultToTell().isEmpty());
    }

    // The run file of a heat rebuilt from it is the heat's own: written over
    // without a backup, and removed with the heat.
    void recoveredRunFileIsOwn()
    {
        RaceFolder folder;
        folder.writeLines(files::Run(1), RunFileLines(Started()));
        RunFileKeeper keeper(folder.data(), 1, true);
        keeper.save(Started(1));
        QVERIFY(!folder.exists(files::Backup(files::Run(1))));
        QCOMPARE(folder.readLines(files::Run(1)), RunFileLines(Started(1)));
        keeper.drop();
        QVERIFY(!folder.exists(files::Run(1)));
    }

    void faults_data()
    {
        QTest::addColumn<bool>("recovered");   // a blocked write, or a blocked backup
        QTest::addColumn<bool>("mended");      // the folder mended before the next save
        QTest::addColumn<bool>("told");        // a fault to tell after that save
        QTest::addColumn<bool>("written");     // the run file written by that save
        QTest::newRow("write fails, lasting") << true << false << true << false;
        QTest::newRow("write fails, passing") << true << true << false << true;
        // A backup that cannot be made: no run file is kept from then on.
        QTest::newRow("backup fails, lasting") << false << false << true << false;
        QTest::newRow("backup fails, then none kept") << false << true << true << false;
    }
    // A fault is told once, and not at all once a later write has mended it.
    void faults()
    {
        QFETCH(bool, recovered);
        QFETCH(bool, mended);
        QFETCH(bool, told);
        QFETCH(bool, written);
        RaceFolder folder;
        blockRunFile(folder);
        RunFileKeeper keeper(folder.data(), 1, recovered);
        keeper.save(Started());
        if (mended)
            QVERIFY(QDir(folder.path()).rmdir(files::Run(1)));
        keeper.save(Started(1));
        const QString fault = keeper.faultToTell();
        QCOMPARE(!fault.isEmpty(), told);
        if (told)
            QVERIFY2(fault.contains(files::Run(1)), qPrintable(fault));
        QVERIFY(keeper.faultToTell().isEmpty());   // once
        QCOMPARE(QFileInfo(folder.file(files::Run(1))).isFile(), written);
        keeper.save(Started(2));
        QVERIFY(keeper.faultToTell().isEmpty());   // still once
    }

    // A full disk while the run file is written: the last whole run file
    // stays, and the fault names the file and the reason in Czech.
    void fullDisk()
    {
        RaceFolder folder;
        RunFileKeeper keeper(folder.data(), 1, false);
        keeper.save(Started());
        const QByteArray whole = folder.readBytes(files::Run(1));
        QVERIFY(!whole.isEmpty());
        {
            const testsupport::DiskFull full(files::Run(1), 10);
            keeper.save(Started(1));
        }
        QCOMPARE(folder.readBytes(files::Run(1)), whole);
        const QString fault = keeper.faultToTell();
        QVERIFY2(fault.contains(files::Run(1)) && fault.contains(u"na disku není místo"_qs), qPrintable(fault));
    }
};

QTEST_GUILESS_MAIN(TestRunFileKeeper)
#include "tst_runfilekeeper.moc"
