// The lap file of a confirmed heat: its lines from the run's lap presses,
// reading them back, and the race day storing and resetting it.

#include "race/DataFiles.h"
#include "race/RaceDay.h"
#include "race/heat/HeatRun.h"
#include "race/results/LapFile.h"
#include "support/RaceFolder.h"

#include <QTest>

using namespace race;
using testsupport::RaceFolder;

namespace {

// Three lanes on two laps: lane 2 retires after one lap.
HeatRun TwoLapRun()
{
    // Heat 3 with two laps; the lanes take riders 4, 1 and 7, so those start numbers lead the
    // written lines in lane order.
    HeatSetup setup;
    setup.heat = 3;
    setup.lapCount = 2;
    setup.riders = {4, 1, 7};
    setup.names = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    HeatRun run(setup);
    run.start(36000.0);
    // The test expects 30250 to be written as "30,25", 32005 as "32,005" and 64000 as "64":
    // seconds with a decimal comma and trailing zeros dropped.
    run.apply(HeatAction::Lap(1, 30250));
    run.apply(HeatAction::Lap(2, 31000));
    run.apply(HeatAction::Lap(3, 32005));
    // Lane 2 retires after its first lap, so its line ends after one time ("1;31") and no later
    // press is applied for it.
    run.retire(2, 40000);
    run.apply(HeatAction::Lap(1, 61500));
    run.apply(HeatAction::Lap(3, 64000));
    return run;
}

} // namespace

class TestLapFile : public QObject
{
    Q_OBJECT
private slots:
    void linesFromTheRun()
    {
        const QStringList lines = LapFileLines(RecordedLaps(TwoLapRun()));
        QCOMPARE(lines, QStringList({QStringLiteral("4;30,25;61,5"), QStringLiteral("1;31"),
                                     QStringLiteral("7;32,005;64")}));
    }

    void readsBackWhatItWrote()
    {
        RaceFolder folder;
        const QList<RiderLaps> laps = RecordedLaps(TwoLapRun());
        folder.writeLines(files::Laps(3), LapFileLines(laps));
        // Reading the written lines must give back the same RiderLaps list, so writer and reader
        // agree on separator and decimal comma.
        const LapFileRead read = ReadLapFile(folder.file(files::Laps(3)));
        QVERIFY2(read.ok, qPrintable(read.error));
        QVERIFY(!read.missing);
        QCOMPARE(read.riders, laps);
    }

    void readProblems_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("ok");
        // A start number alone is a rider with no laps and still reads; a non-numeric or negative
        // field fails the whole read.
        QTest::newRow("a rider without laps") << QStringList{u"5"_qs} << true;
        QTest::newRow("blank lines at the end") << QStringList{u"5;12,5"_qs, u""_qs} << true;
        QTest::newRow("start number not a number") << QStringList{u"x;12,5"_qs} << false;
        QTest::newRow("time not a number") << QStringList{u"5;12,5;abc"_qs} << false;
        QTest::newRow("negative time") << QStringList{u"5;-1"_qs} << false;
    }
    void readProblems()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, ok);
        RaceFolder folder;
        folder.writeLines(files::Laps(1), lines);
        const LapFileRead read = ReadLapFile(folder.file(files::Laps(1)));
        QCOMPARE(read.ok, ok);
        // A failed read must name the file in its error so the message points the user at it.
        if (!ok)
            QVERIFY(read.error.contains(files::Laps(1)));
    }

    // An older race has no lap files: no lap times, and no error.
    void missingFileHasNoLaps()
    {
        RaceFolder folder;
        // Nothing is written to the folder first, so the lap file is absent.
        const LapFileRead read = ReadLapFile(folder.file(files::Laps(2)));
        QVERIFY(read.ok);
        QVERIFY(read.missing);
        QVERIFY(read.riders.isEmpty());
    }

    // Confirming a heat stores its lap file (Windows-1250, CR LF); the reset
    // backs it up and removes it.
    void confirmStoresResetRemoves()
    {
        RaceFolder folder(1);
        folder.copyFixture(QStringLiteral("raceday-four"));
        RaceDay day;
        QString error;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        HeatSetup setup;
        QVERIFY2(day.heatSetup(1, &setup, &error), qPrintable(error));
        HeatRun run(setup);
        run.start(36000.0);
        // Lane 2 presses before lane 1, yet the expected file lists lane 1's rider first: lines
        // follow the lanes, not the finishing order.
        run.apply(HeatAction::Lap(2, 40000));
        run.apply(HeatAction::Lap(1, 41500));
        // The fixture's heat 1 must be complete after one press per lane before the test confirms
        // it.
        QVERIFY(run.isComplete());
        QVERIFY2(day.confirmHeat(run, &error), qPrintable(error));
        const QByteArray expected = QByteArray::number(setup.riders.at(0)) + ";41,5\r\n"
                                    + QByteArray::number(setup.riders.at(1)) + ";40\r\n";
        QCOMPARE(folder.readBytes(files::Laps(1)), expected);

        QVERIFY2(day.reset(&error), qPrintable(error));
        QVERIFY(!folder.exists(files::Laps(1)));
        // The backup holds the exact bytes of the removed lap file.
        QCOMPARE(folder.readBytes(files::Backup(files::Laps(1))), expected);
    }
};

QTEST_GUILESS_MAIN(TestLapFile)
#include "tst_lapfile.moc"
