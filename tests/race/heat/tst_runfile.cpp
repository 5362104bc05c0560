// The run file of a heat in progress: its lines, reading them back into the
// same heat, what a damaged or foreign file is told apart by, the race clock
// after a restart, and the file in the data folder.

#include "race/RaceFiles.h"
#include "race/TextFile.h"
#include "race/heat/HeatHistory.h"
#include "race/heat/RunFile.h"
#include "support/RaceFolder.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>


using namespace race;
using testsupport::RaceFolder;

namespace {

// Names come from the rider numbers, not the lanes, so riders 3, 1, 2 in lanes 1 to 3 are named
// "Jezdec 3", "Jezdec 1" and "Jezdec 2".
HeatSetup Setup(int heat, int laps, const QList<Int16> &riders)
{
    HeatSetup setup;
    setup.heat = heat;
    setup.lapCount = laps;
    setup.riders = riders;
    for (Int16 r : riders)
        setup.names.append(QStringLiteral("Jezdec %1").arg(r));
    return setup;
}

// Heat 3 of 5 laps, riders 3, 1, 2: a lap of lane 2, lane 1 retires, a lap
// of lane 3 at the same moment.
HeatRun SampleRun()
{
    // Heat 3 of 5 laps, with lanes holding riders 3, 1 and 2, started at 36125.48 seconds of the
    // day. The retirement and the last lap share 75000 ms, which the heat accepts because equal
    // times are allowed.
    HeatRun run(Setup(3, 5, {3, 1, 2}));
    run.start(36125.48);
    run.apply(HeatAction::Lap(2, 61250));
    run.retire(1, 75000);
    run.apply(HeatAction::Lap(3, 75000));
    return run;
}

// There is one line per record. First come the heat, the lap count, and the line-up with a comma
// after each rider. START follows as seconds of the day with three decimals and a decimal comma.
// Each action then gives its lane and its time from START in seconds, so 61250 ms is "61,250".
const QStringList kSampleLines = {
    QStringLiteral("JIZDA 3"),         QStringLiteral("KOL 5"),
    QStringLiteral("NASAZENI 3,1,2,"), QStringLiteral("START 36125,480"),
    QStringLiteral("KOLO 2 61,250"),   QStringLiteral("DNF 1 75,000"),
    QStringLiteral("KOLO 3 75,000"),
};

// A random heat played to a random point, as the screen plays it.
HeatHistory RandomRun(QRandomGenerator &rng)
{
    // Rider numbers 1 to 20 may repeat, and lanes up to 11 may have no rider. About one action in
    // 12 is a retirement, and refused actions leave no line.
    const int riders = rng.bounded(1, 11);
    QList<Int16> numbers;
    for (int i = 0; i < riders; ++i)
        numbers.append(Int16(rng.bounded(1, 21)));
    HeatHistory run{HeatRun(Setup(rng.bounded(1, 8), rng.bounded(1, 11), numbers))};
    // A whole number of milliseconds divided by 1000 keeps the start to three decimals, as many as
    // the START line writes.
    run.start(rng.bounded(86400000) / 1000.0);
    qint64 ms = 0;
    for (int n = rng.bounded(0, 80); n > 0 && !run.isComplete(); --n) {
        ms += rng.bounded(0, 5000);
        const int lane = rng.bounded(1, 12);
        if (rng.bounded(12) == 0) {
            run.retire(lane, ms);
        } else {
            run.laneDown(lane);
            run.lapPress(lane, ms);
            run.laneUp(lane);
        }
    }
    return run;
}

} // namespace

class TestRunFile : public QObject
{
    Q_OBJECT
private slots:
    void linesOfAHeat()
    {
        QCOMPARE(RunFileLines(SampleRun()), kSampleLines);
        // START alone is a run file too: the heat has begun.
        HeatRun started(Setup(1, 3, {1}));
        // A start at midnight still writes three decimals: "START 0,000".
        started.start(0.0);
        QCOMPARE(RunFileLines(started).last(), QStringLiteral("START 0,000"));
    }

    // Random heats written and read back are the same heat: the same state,
    // the same screen, the same actions.
    void readBackGivesTheSameHeat()
    {
        for (quint32 seed = 1; seed <= 80; ++seed) {
            QRandomGenerator rng(seed);
            const HeatHistory played = RandomRun(rng);
            const HeatRun &run = played.run();
            RunRecord record;
            QString error;
            // The expected heat and a file name go in; the file name is what errors quote, as
            // damaged checks.
            QVERIFY2(ParseRunLines(RunFileLines(run), run.setup().heat, QStringLiteral("x.run"),
                                   &record, &error),
                     qPrintable(error));
            QCOMPARE(record.heat, run.setup().heat);
            QCOMPARE(record.lapCount, run.setup().lapCount);
            QCOMPARE(record.riders, run.setup().riders);
            QCOMPARE(record.actions, run.actions());
            // rebuilt starts from an empty setup and, on success, holds the heat RecoverRun builds
            // from the record and the given setup.
            HeatRun rebuilt{HeatSetup{}};
            // The data folder's path appears with the file name in RecoverRun's errors, as
            // notThisHeat checks.
            QVERIFY2(RecoverRun(DataFolder(QStringLiteral("D:/zavod/")), run.setup(), record, &rebuilt, &error), qPrintable(error));
            QCOMPARE(rebuilt.state(), run.state());
            // The view is built from the rebuilt heat and its own display, and must equal the
            // screen of the heat as it was played.
            QCOMPARE(BuildHeatView(rebuilt, HeatDisplay::Of(rebuilt)), played.view());
            QCOMPARE(rebuilt.actions(), run.actions());
        }
    }

    void damaged_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("problem");
        // with() copies the sample and replaces one line by a 0-based index. Messages count lines
        // from 1, so index 4 is reported as "řádek 5".
        auto with = [](int index, const QString &line) {
            QStringList lines = kSampleLines;
            lines[index] = line;
            return lines;
        };
        // A line-up must end with a comma, and times need exactly three decimals, so "61,25" is
        // refused. A START of 86400 seconds, a full day, is refused. A lap at 74,999 falls before
        // the 75,000 on the line above, and lane 4 lies outside a three-rider line-up.
        QTest::newRow("empty") << QStringList() << QStringLiteral("je prázdný");
        QTest::newRow("head only") << kSampleLines.mid(0, 3)
                                   << QStringLiteral("řádek 4: chybí záznam START");
        QTest::newRow("other heat") << with(0, QStringLiteral("JIZDA 4"))
                                    << QStringLiteral("řádek 1: záznam patří jízdě \u201E4\u201C");
        QTest::newRow("no heat line") << kSampleLines.mid(1)
                                      << QStringLiteral("řádek 1: očekáván záznam JIZDA");
        QTest::newRow("laps 11") << with(1, QStringLiteral("KOL 11"))
                                 << QStringLiteral("řádek 2: počet kol \u201E11\u201C");
        QTest::newRow("line-up without comma") << with(2, QStringLiteral("NASAZENI 3,1,2"))
                                               << QStringLiteral("řádek 3: nasazení");
        QTest::newRow("line-up empty") << with(2, QStringLiteral("NASAZENI "))
                                       << QStringLiteral("řádek 3: nasazení");
        QTest::newRow("start with a point") << with(3, QStringLiteral("START 36125.480"))
                                            << QStringLiteral("řádek 4: čas startu");
        QTest::newRow("start after midnight") << with(3, QStringLiteral("START 86400,000"))
                                              << QStringLiteral("řádek 4: čas startu");
        QTest::newRow("unknown record") << with(5, QStringLiteral("STOP 1 75,000"))
                                        << QStringLiteral("řádek 6: neznámý záznam \u201ESTOP 1 75,000\u201C");
        QTest::newRow("torn line") << with(6, QStringLiteral("KOLO 3"))
                                   << QStringLiteral("řádek 7: neznámý záznam");
        QTest::newRow("lane outside the line-up") << with(4, QStringLiteral("KOLO 4 61,250"))
                                                  << QStringLiteral("řádek 5: dráha \u201E4\u201C");
        QTest::newRow("lane 0") << with(4, QStringLiteral("KOLO 0 61,250"))
                                << QStringLiteral("řádek 5: dráha \u201E0\u201C");
        QTest::newRow("time in hundredths") << with(4, QStringLiteral("KOLO 2 61,25"))
                                            << QStringLiteral("řádek 5: čas \u201E61,25\u201C");
        QTest::newRow("time backwards") << with(6, QStringLiteral("KOLO 3 74,999"))
                                        << QStringLiteral("řádek 7: čas 74,999 je dřívější");
        QTest::newRow("binary garbage") << with(5, QStringLiteral("\u0001\u0002\uFFFD"))
                                        << QStringLiteral("řádek 6: neznámý záznam");
    }
    // record.heat is set to 99 first, so the check shows that a failed parse leaves the record as
    // it was. The message quotes the file name in typographic quotes.
    void damaged()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, problem);
        RunRecord record;
        record.heat = 99;
        QString error;
        QVERIFY(!ParseRunLines(lines, 3, QStringLiteral("D:/zavod/jizda3.run"), &record, &error));
        QVERIFY2(error.contains(problem), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("\u201ED:/zavod/jizda3.run\u201C")), qPrintable(error));
        QCOMPARE(record.heat, 99);   // nothing half-read is handed out
    }

    // A record that reads well but does not fit the heat as it is now.
    void notThisHeat_data()
    {
        QTest::addColumn<HeatSetup>("setup");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("problem");
        QTest::newRow("laps changed") << Setup(3, 4, {3, 1, 2}) << kSampleLines
                                      << QStringLiteral("na 5 kol, konfigurace teď udává 4 kol");
        QTest::newRow("line-up changed") << Setup(3, 5, {3, 2, 1}) << kSampleLines
                                         << QStringLiteral("(3,1,2,) se liší od nasazení jízdy 3");
        QStringList finishedTwice = kSampleLines.mid(0, 4);
        // The lap times rise from 60 to 360 seconds, so only the lap count stops the sixth lap.
        for (int i = 1; i <= 6; ++i)
            finishedTwice << QStringLiteral("KOLO 2 %1,000").arg(60 * i);
        QTest::newRow("lap after the finish") << Setup(3, 5, {3, 1, 2}) << finishedTwice
                                              << QStringLiteral("řádek 10: kolo na dráze 2 nelze");
        QStringList retiredTwice = kSampleLines.mid(0, 4);
        retiredTwice << QStringLiteral("DNF 1 10,000") << QStringLiteral("DNF 1 11,000");
        QTest::newRow("retired twice") << Setup(3, 5, {3, 1, 2}) << retiredTwice
                                       << QStringLiteral("řádek 6: odstoupení na dráze 1 nelze");
    }
    void notThisHeat()
    {
        QFETCH(HeatSetup, setup);
        QFETCH(QStringList, lines);
        QFETCH(QString, problem);
        RunRecord record;
        QString error;
        // Parsing succeeds with heat 3, so the refusal comes from RecoverRun, whose message names
        // the file with the folder's path.
        QVERIFY(ParseRunLines(lines, 3, QStringLiteral("jizda3.run"), &record, &error));
        HeatRun run{HeatSetup{}};
        QVERIFY(!RecoverRun(DataFolder(QStringLiteral("D:/zavod/")), setup, record, &run, &error));
        QVERIFY2(error.contains(problem), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("D:/zavod/jizda3.run")), qPrintable(error));
    }

    void resume_data()
    {
        // now is the clock's time of day in ms at the restart, and last is the last action's time
        // from START. Same day: 36095250 less a start of 36000000 ms gives 95250. Over midnight:
        // 86400000 − 86340500 + 60000 = 119500. Late start: 14400000 ms before midnight plus
        // 28800000 after gives 43200000.
        QTest::addColumn<double>("start");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<qint64>("resume");
        QTest::newRow("same day") << 36000.0 << qint64(36000000 + 95250) << qint64(90000) << qint64(95250);
        QTest::newRow("over midnight") << 86340.5 << qint64(60000) << qint64(100000) << qint64(119500);
        QTest::newRow("late start, long after midnight") << 72000.0 << qint64(28800000)
                                                          << qint64(90000) << qint64(43200000);
        // Earlier than START by the clock and no plausible time past midnight:
        // the clock was set back (a time sync at the restart), and the heat
        // goes on from its last action rather than from nearly a day.
        QTest::newRow("clock set back") << 36000.0 << qint64(35000000) << qint64(90000)
                                        << qint64(90000);
        // now is 35910000 ms, 90 s before START by the clock. As in the row above, the heat goes
        // on from its last action, here at 60000 ms.
        QTest::newRow("clock set back a little") << 36000.0 << qint64(36000000 - 180000 + 90000)
                                                 << qint64(60000) << qint64(60000);
        // Only 10000 ms have passed since START, less than the last action at 20000 ms, so the
        // resume time is raised to that action.
        QTest::newRow("never before the last action") << 36000.0 << qint64(36010000)
                                                       << qint64(20000) << qint64(20000);
    }
    void resume()
    {
        QFETCH(double, start);
        QFETCH(qint64, now);
        QFETCH(qint64, last);
        QFETCH(qint64, resume);
        QCOMPARE(ResumeMs(HeatAction::Start(start), now, last), resume);
    }

    // The file in the data folder: written whole as Windows-1250 with CR LF,
    // told apart at start-up, backed up and removed.
    void fileInTheDataFolder()
    {
        RaceFolder folder;
        const DataFolder dir = folder.data();
        // A missing file reads as None. Removing it counts as success, even with no error string
        // to fill.
        QCOMPARE(CheckRunFile(dir, 3).state, RunFileCheck::State::None);
        QVERIFY(RemoveRunFile(dir, 3, nullptr));   // nothing there is no failure

        QString error;
        QVERIFY(WriteRunFile(dir, SampleRun(), &error));
        // Every line, the last included, ends in CR LF. The sample is plain ASCII, so its bytes
        // read the same as text.
        QCOMPARE(folder.readBytes(QStringLiteral("jizda3.run")),
                 QByteArray("JIZDA 3\r\nKOL 5\r\nNASAZENI 3,1,2,\r\nSTART 36125,480\r\n"
                            "KOLO 2 61,250\r\nDNF 1 75,000\r\nKOLO 3 75,000\r\n"));
        QVERIFY(RunFileExists(dir, 3));
        RunFileCheck check = CheckRunFile(dir, 3);
        QCOMPARE(check.state, RunFileCheck::State::Unfinished);
        QCOMPARE(check.record.actions, SampleRun().actions());

        // Beside the heat's result file it has served its purpose.
        folder.writeLines(QStringLiteral("jizda3.dat"), {QStringLiteral("Jezdec 3"), QStringLiteral("1")});
        // A jizda3.dat result file beside the run file turns the check to Stale. It is removed
        // again before the backup.
        QCOMPARE(CheckRunFile(dir, 3).state, RunFileCheck::State::Stale);
        QVERIFY(QFile::remove(folder.file(QStringLiteral("jizda3.dat"))));

        // The backup replaces an older one; the run file is gone.
        folder.writeLines(QStringLiteral("jizda3.run.bak"), {QStringLiteral("starý")});
        const QByteArray bytes = folder.readBytes(QStringLiteral("jizda3.run"));
        // The backup overwrites the older jizda3.run.bak with the run file's own bytes and removes
        // the run file.
        QVERIFY(BackUpRunFile(dir, 3, &error));
        QVERIFY(!folder.exists(QStringLiteral("jizda3.run")));
        QCOMPARE(folder.readBytes(QStringLiteral("jizda3.run.bak")), bytes);

        // Damaged: bad content, or not a file at all.
        folder.writeBytes(QStringLiteral("jizda3.run"), QByteArray("JIZDA 3\r\nKOL 5\r\n\xFF\xFE"));
        check = CheckRunFile(dir, 3);
        QCOMPARE(check.state, RunFileCheck::State::Damaged);
        QVERIFY2(check.error.contains(QStringLiteral("řádek 3")), qPrintable(check.error));
        QVERIFY(RemoveRunFile(dir, 3, &error));
        // A folder named jizda3.run is also Damaged, with its name in the error. Writing the run
        // file over it fails with "nelze zapsat".
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("jizda3.run")));
        check = CheckRunFile(dir, 3);
        QCOMPARE(check.state, RunFileCheck::State::Damaged);
        QVERIFY2(check.error.contains(QStringLiteral("jizda3.run")), qPrintable(check.error));
        QVERIFY(!WriteRunFile(dir, SampleRun(), &error));
        QVERIFY2(error.contains(QStringLiteral("nelze zapsat")), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestRunFile)
#include "tst_runfile.moc"
