// What a heat reads when it opens (line-ups and their checks) and what it
// stores when confirmed (heat result file and table.dat, both or neither).

#include "race/DataFiles.h"
#include "race/RaceDay.h"
#include "race/TextFile.h"
#include "race/heat/HeatFiles.h"
#include "support/RaceFolder.h"

#include <QDir>
#include <QTest>

using namespace race;
using testsupport::RaceFolder;

namespace {

QByteArray Cp1250Lines(const QStringList &lines)
{
    // Expected bytes of a stored file are built with race::JoinLines, so the comparison follows
    // that function's line endings and encoding. A raw-byte check of the result file pins them
    // separately.
    return JoinLines(lines);
}

// The set-up of a heat of the race day, read as the race day reads it.
bool LoadHeatSetup(const RaceDay &day, int heat, HeatSetup *setup, QString *error)
{
    // Scores are collected for start numbers 1 to riderCount, rider 1 at index 0.
    // race::LoadHeatSetup needs them to refuse a rider who already has four heats, as the
    // fifth-heat row of badInput expects.
    QList<ScoreRow> scores;
    for (int rider = 1; rider <= day.riderCount(); ++rider)
        scores << day.score(rider);
    return race::LoadHeatSetup(day.folder(), day.lapCount(), day.riderNames(), scores, heat, setup, error);
}

// A press as the mouse makes it.
void Press(HeatRun &run, int lane, qint64 ms)
{
    // A refused press fails the test, but QVERIFY here only returns from this helper, so the
    // calling slot goes on.
    QVERIFY(run.apply(HeatAction::Lap(lane, ms)));
}

} // namespace

// The number given to RaceFolder comes back as the heat's lap count. The fixture copied into the
// folder supplies the race's files.
class TestHeatFiles : public QObject
{
    Q_OBJECT
private slots:
    void lineupOfRegularHeatsAndRunoff_data()
    {
        QTest::addColumn<int>("heat");
        QTest::addColumn<QList<int>>("riders");
        QTest::newRow("heat 1") << 1 << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("heat 4 of six lines") << 4 << QList<int>{3, 5};
        QTest::newRow("heat 6") << 6 << QList<int>{4, 1, 5, 2};
        // Heat 7 is the run-off: its riders come from the first line of extra.dat, not from the
        // line-up file.
        QTest::newRow("heat 7 first line of extra.dat") << 7 << QList<int>{2, 5};
    }
    // Regular heat N is line N of the line-up file chosen by rider count, 5.dat for these five
    // riders.
    void lineupOfRegularHeatsAndRunoff()
    {
        QFETCH(int, heat);
        QFETCH(QList<int>, riders);
        RaceFolder folder(5);
        folder.copyFixture(QStringLiteral("heat-five"));
        RaceDay day;
        QVERIFY(folder.load(&day));
        HeatSetup setup;
        QString error;
        QVERIFY2(LoadHeatSetup(day, heat, &setup, &error), qPrintable(error));
        QCOMPARE(setup.heat, heat);
        QCOMPARE(setup.lapCount, 5);
        QList<int> got;
        QStringList names;
        // setup.names must follow the riders in lane order, each being the race day's name for
        // that start number.
        for (Int16 r : setup.riders) {
            got << r;
            names << day.riderName(r);
        }
        QCOMPARE(got, riders);
        QCOMPARE(setup.names, names);
        // The race day hands out the same set-up.
        HeatSetup fromDay;
        // The race day's own heatSetup must give the same riders and names as the file-level
        // loader.
        QVERIFY2(day.heatSetup(heat, &fromDay, &error), qPrintable(error));
        QCOMPARE(fromDay.riders, setup.riders);
        QCOMPARE(fromDay.names, setup.names);
    }

    void lastNumberWithoutCommaIsDropped()
    {
        RaceFolder folder(3);
        folder.copyDemoInputs();
        QStringList names;
        for (int i = 1; i <= 12; ++i)
            names << QStringLiteral("Jezdec %1").arg(i);
        testsupport::WriteStartList(folder, names);
        // Twelve riders select the line-up file for 12. Heat 1 reads its first line, where the 12
        // has no comma after it and is dropped, leaving 3, 7 and 1.
        folder.writeLines(files::Lineup(12), {QStringLiteral("3,7,1,12")});
        RaceDay day;
        QVERIFY(folder.load(&day));
        HeatSetup setup;
        QString error;
        QVERIFY2(LoadHeatSetup(day, 1, &setup, &error), qPrintable(error));
        QCOMPARE(setup.riders, QList<Int16>({3, 7, 1}));
    }

    void badInput_data()
    {
        QTest::addColumn<int>("heat");
        QTest::addColumn<bool>("loaded");      // false: a race day never loaded
        QTest::addColumn<QString>("extra");    // extra.dat line, empty: none
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("line");     // "řádek N" expected, empty: none
        QTest::addColumn<QString>("problem");
        QTest::newRow("eleven riders") << 2 << true << QString() << QStringLiteral("5.dat")
                                       << QStringLiteral("řádek 2") << QStringLiteral("11 jezdců");
        QTest::newRow("start number outside") << 3 << true << QString() << QStringLiteral("5.dat")
                                              << QStringLiteral("řádek 3")
                                              << QStringLiteral("číslo 6 není");
        QTest::newRow("rider twice") << 4 << true << QString() << QStringLiteral("5.dat")
                                     << QStringLiteral("řádek 4") << QStringLiteral("dvakrát");
        QTest::newRow("fifth heat") << 5 << true << QString() << QStringLiteral("5.dat")
                                    << QStringLiteral("řádek 5")
                                    << QStringLiteral("Tomáš Hůla) už má odjeté čtyři jízdy");
        QTest::newRow("fewer lines than the heat") << 6 << true << QString() << QStringLiteral("5.dat")
                                                   << QStringLiteral("řádku 6")
                                                   << QStringLiteral("má 5 řádků");
        QTest::newRow("extra.dat missing") << 7 << true << QString() << QStringLiteral("extra.dat")
                                           << QString() << QStringLiteral("nebyl nalezen");
        // A lone 3 has no trailing comma and is dropped, as in lastNumberWithoutCommaIsDropped, so
        // the line holds no start number.
        QTest::newRow("empty line-up") << 7 << true << QStringLiteral("3") << QStringLiteral("extra.dat")
                                       << QStringLiteral("řádek 1")
                                       << QStringLiteral("žádné startovní číslo");
        // The configuration cannot give a loaded race day 0 or 11 laps (it is
        // refused when read); a race day never loaded has none.
        QTest::newRow("no laps") << 1 << false << QString() << QString() << QString()
                                 << QStringLiteral("Počet kol v konfiguraci je 0");
    }
    // Every failure starts with the sentence that the heat cannot start. It names the file by full
    // path and the line where there is one, and it leaves setup.riders empty.
    void badInput()
    {
        QFETCH(int, heat);
        QFETCH(bool, loaded);
        QFETCH(QString, extra);
        QFETCH(QString, file);
        QFETCH(QString, line);
        QFETCH(QString, problem);
        RaceFolder folder(5);
        folder.copyFixture(QStringLiteral("heat-bad"));
        // extra.dat is written only for rows that give a line; the missing-extra row relies on the
        // fixture having none.
        if (!extra.isEmpty())
            folder.writeLines(QStringLiteral("extra.dat"), {extra});
        RaceDay day;
        QString loadError;
        if (loaded)
            QVERIFY2(folder.load(&day, &loadError), qPrintable(loadError));
        HeatSetup setup;
        QString error;
        QVERIFY(!LoadHeatSetup(day, heat, &setup, &error));
        QVERIFY2(error.startsWith(QStringLiteral("Jízdu %1 nelze spustit.").arg(heat)), qPrintable(error));
        if (!file.isEmpty())
            QVERIFY2(error.contains(folder.file(file)), qPrintable(error));
        if (!line.isEmpty())
            QVERIFY2(error.contains(line), qPrintable(error));
        QVERIFY2(error.contains(problem), qPrintable(error));
        QVERIFY(setup.riders.isEmpty());
    }

    // A start list of 0 or 1 rider has no line-up file: the heat says what
    // is wrong and what to do, not that "0.dat" is missing.
    void tooFewRiders_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("count");
        QTest::newRow("none") << QStringList{} << u"Ve startovní listině není žádný jezdec; "_qs;
        QTest::newRow("one") << QStringList{u"Petr Novák"_qs} << u"Ve startovní listině je jen 1 jezdec; "_qs;
    }
    void tooFewRiders()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, count);
        RaceFolder folder(5);
        // The roster and a table of all-zero scores, seven lines per rider, make a day that loads
        // with fewer than two riders.
        folder.writeLines(files::Roster(), names);
        QStringList table;
        for (const QString &name : names)
            table << name << u"0"_qs << u"0"_qs << u"0"_qs << u"0"_qs << u"0"_qs << u"0"_qs;
        folder.writeLines(files::Table(), table);
        RaceDay day;
        QString loadError;
        QVERIFY2(folder.load(&day, &loadError), qPrintable(loadError));
        HeatSetup setup;
        QString error;
        QVERIFY(!LoadHeatSetup(day, 1, &setup, &error));
        // The whole message is fixed: the count sentence, the rule of 2 to 20 riders, the path of
        // drivers.dat, and what to do, which is to reset the race to before the draw and draw
        // again.
        QCOMPARE(error, u"Jízdu 1 nelze spustit.\n"_qs + count
                            + u"jízdy lze jet jen se 2 až 20 jezdci (pro ně jsou připravena nasazení jízd).\n\n"
                              "Doplňte jména jezdců do souboru \u201E"_qs
                            + folder.file(u"drivers.dat"_qs)
                            + u"\u201C, dvojklikem na \u201EReset\u201C na hlavní obrazovce vraťte závod před "
                              "losování a losujte znovu."_qs);
        QVERIFY(!error.contains(u"nebyl nalezen"_qs));
    }

    void heatOutsideTheRace_data()
    {
        QTest::addColumn<int>("heat");
        QTest::newRow("0") << 0;
        // Heat 7, the run-off, is the last heat here, so 0 and 8 lie outside the race.
        QTest::newRow("8") << 8;
    }
    void heatOutsideTheRace()
    {
        QFETCH(int, heat);
        RaceFolder folder(5);
        folder.copyFixture(QStringLiteral("heat-five"));
        RaceDay day;
        QVERIFY(folder.load(&day));
        HeatSetup setup;
        QString error;
        QVERIFY(!LoadHeatSetup(day, heat, &setup, &error));
        QVERIFY2(error.contains(QStringLiteral("Jízda %1 neexistuje").arg(heat)), qPrintable(error));
        QVERIFY(setup.riders.isEmpty());
    }

    void confirmWritesResultAndTable()
    {
        RaceFolder folder(2);
        folder.copyFixture(QStringLiteral("heat-five"));
        RaceDay day;
        QVERIFY(folder.load(&day));
        HeatSetup setup;
        QString error;
        QVERIFY(LoadHeatSetup(day, 1, &setup, &error));
        HeatRun run(setup);
        // Heat 1 seats start numbers 1 to 5 in lanes 1 to 5, and with two laps a rider finishes on
        // the second press.
        run.start(50000.0);
        Press(run, 2, 41500);
        Press(run, 1, 42125);
        Press(run, 3, 43000);
        QVERIFY(run.retire(4, 50000));    // retires in lap 1
        Press(run, 2, 83500);
        Press(run, 3, 84010);
        QVERIFY(run.retire(5, 85000));    // retires in lap 1
        Press(run, 1, 90000);
        QVERIFY(run.isComplete());
        QList<ScoreRow> before;
        for (int r = 1; r <= 5; ++r)
            before << day.score(r);

        QVERIFY2(day.confirmHeat(run, &error), qPrintable(error));
        // Finishers are listed by finishing time in seconds, with a decimal comma and no trailing
        // zeros: 83500 ms gives 83,5. The two retirees follow, the later retirement first, each
        // with 1.
        QCOMPARE(folder.readBytes(QStringLiteral("jizda1.dat")),
                 Cp1250Lines({QStringLiteral("Petr Dvořák"), QStringLiteral("83,5"),
                              QStringLiteral("Eva Černá"), QStringLiteral("84,01"),
                              QStringLiteral("Jan Novák"), QStringLiteral("90"),
                              QStringLiteral("Zdeněk Šťastný"), QStringLiteral("1"),
                              QStringLiteral("Tomáš Hůla"), QStringLiteral("1")}));
        // The raw bytes pin the encoding and the CR LF endings independently of JoinLines.
        QVERIFY(folder.readBytes(QStringLiteral("jizda1.dat")).contains("Dvo\xf8\xe1k\r\n83,5\r\n"));

        // Points by slot: 10, 7, 5 to the finishers, 3 and 1 to the retirees.
        const int points[] = {0, 5, 10, 7, 1, 3};   // by start number
        const int place[] = {0, 3, 1, 2, 5, 4};
        for (int r = 1; r <= 5; ++r) {
            const ScoreRow row = day.score(r);
            QCOMPARE(row.points, before.at(r - 1).points + points[r]);
            QCOMPARE(row.heatsRidden, before.at(r - 1).heatsRidden + 1);
            // A new place goes into the column of the heat just counted, at index heatsRidden
            // minus 1.
            QCOMPARE(row.places[size_t(row.heatsRidden - 1)], place[r]);
        }
        // Rider 2 had one heat: his place goes into the second place column.
        QCOMPARE(day.score(2).places[0], 1);
        QCOMPARE(day.score(2).places[1], 1);
        QCOMPARE(folder.readLines(QStringLiteral("table.dat")).mid(7, 7),
                 QStringList({QStringLiteral("Petr Dvořák"), QStringLiteral("20"), QStringLiteral("2"),
                              QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
                              QStringLiteral("0")}));
        // Five riders of seven lines each give 35 lines.
        QCOMPARE(folder.readLines(QStringLiteral("table.dat")).size(), 35);
        // table.dat holds what the race day holds.
        QList<ScoreRow> after;
        for (int r = 1; r <= 5; ++r)
            after << day.score(r);
        // TableLines rebuilt from the day's scores must give the same lines, so the file and the
        // day agree.
        QCOMPARE(folder.readLines(QStringLiteral("table.dat")), TableLines(day.riderNames(), after));
    }

    void runoffAddsNoPoints_data()
    {
        QTest::addColumn<int>("heat");
        QTest::addColumn<QList<int>>("pointsAdded");   // riders 2 and 5
        QTest::newRow("regular heat 4") << 4 << QList<int>{0, 10};   // 4.dat line 4: 3,5,
        QTest::newRow("run-off") << 7 << QList<int>{0, 0};
    }
    // In both rows lane 2 holds rider 5 ({3,5} in heat 4, {2,5} in the run-off), and with one lap
    // the first press finishes, so rider 5 wins. That is worth 10 points in heat 4 and none in the
    // run-off, where rider 2 gets nothing either.
    void runoffAddsNoPoints()
    {
        QFETCH(int, heat);
        QFETCH(QList<int>, pointsAdded);
        RaceFolder folder(1);
        folder.copyFixture(QStringLiteral("heat-five"));
        RaceDay day;
        QVERIFY(folder.load(&day));
        HeatSetup setup;
        QString error;
        QVERIFY(LoadHeatSetup(day, heat, &setup, &error));
        HeatRun run(setup);
        run.start(0);
        Press(run, 2, 40000);   // second lane wins
        Press(run, 1, 41000);
        const ScoreRow before2 = day.score(2);
        const ScoreRow before5 = day.score(5);
        QVERIFY2(day.confirmHeat(run, &error), qPrintable(error));
        QVERIFY(folder.exists(files::Heat(heat)));
        QCOMPARE(day.score(2).points - before2.points, pointsAdded[0]);
        QCOMPARE(day.score(5).points - before5.points, pointsAdded[1]);
        // The run-off still counts as a heat ridden and records the place. Rider 5 brings one heat
        // in, so the win lands in the second place column.
        QCOMPARE(day.score(5).heatsRidden, before5.heatsRidden + 1);
        QCOMPARE(day.score(5).places[1], 1);
    }

    void failedWriteStoresNothing()
    {
        RaceFolder folder(1);
        folder.copyFixture(QStringLiteral("heat-three"));
        RaceDay day;
        QVERIFY(folder.load(&day));
        QVERIFY(QFile::remove(folder.file(QStringLiteral("table.dat"))));
        // table.dat is replaced by a folder of that name, so writing it fails.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("table.dat")));
        HeatSetup setup;
        QString error;
        QVERIFY(LoadHeatSetup(day, 2, &setup, &error));
        HeatRun run(setup);
        run.start(0);
        Press(run, 3, 40000);
        Press(run, 1, 41000);
        Press(run, 2, 42000);
        // Every file is recorded before the attempt, to show that the failure writes nothing.
        const auto stored = testsupport::Snapshot(folder);

        // The failure names table.dat, writes no result file for heat 2 and leaves every file and
        // every score as before: both files are stored or neither.
        QVERIFY(!day.confirmHeat(run, &error));
        QVERIFY2(error.contains(folder.file(QStringLiteral("table.dat"))), qPrintable(error));
        QVERIFY(!folder.exists(QStringLiteral("jizda2.dat")));
        QCOMPARE(testsupport::Snapshot(folder), stored);
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(day.score(r), ScoreRow{});

        // With the obstacle gone, the same finished run confirms: the result file appears, and
        // table.dat has 21 lines, seven for each of three riders.
        QVERIFY(QDir(folder.path()).rmdir(QStringLiteral("table.dat")));
        QVERIFY2(day.confirmHeat(run, &error), qPrintable(error));
        QVERIFY(folder.exists(QStringLiteral("jizda2.dat")));
        QCOMPARE(folder.readLines(QStringLiteral("table.dat")).size(), 21);
        QCOMPARE(day.score(2).points, 10);   // lane 3 holds rider 2
    }

    void unfinishedHeatIsNotStored()
    {
        RaceFolder folder(2);
        folder.copyFixture(QStringLiteral("heat-three"));
        RaceDay day;
        QVERIFY(folder.load(&day));
        HeatSetup setup;
        QString error;
        QVERIFY(LoadHeatSetup(day, 1, &setup, &error));
        // Two laps and a single press leave the heat unfinished.
        HeatRun run(setup);
        run.start(0);
        Press(run, 1, 40000);
        const auto stored = testsupport::Snapshot(folder);
        // confirmHeat refuses with a message, writes no result file, changes no file and gives
        // rider 1 no score.
        QVERIFY(!day.confirmHeat(run, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!folder.exists(QStringLiteral("jizda1.dat")));
        QCOMPARE(testsupport::Snapshot(folder), stored);
        QCOMPARE(day.score(1), ScoreRow{});
    }
};

// QTEST_GUILESS_MAIN runs every private slot under a QCoreApplication, each _data slot supplying
// the rows of its test.
QTEST_GUILESS_MAIN(TestHeatFiles)
#include "tst_heatfiles.moc"
