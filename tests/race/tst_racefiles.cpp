/*
 * Qt tests for how the race program finds and reads its three-line configuration, turns the data
 * folder line into the prefix glued to every data file name, loads roster.dat and table.dat into a
 * RaceDay, and scores heats into score rows. Most tests build a temporary race with RaceFolder and
 * compare the results or the error text, which must name the file and often the line at fault. The
 * working folder is process-wide state: tests that switch it restore it right after the call under
 * test and before any check, because a failing QCOMPARE returns from the slot and would leave
 * later tests in the wrong folder.
 */
#include "race/DataFiles.h"
#include "race/FileWrites.h"
#include "race/Numbers.h"
#include "race/RaceDay.h"
#include "race/RaceFiles.h"
#include "race/Scoring.h"
#include "race/TextFile.h"
#include "race/results/HeatResultFile.h"
#include "support/RaceFolder.h"

#include <QDir>
#include <QTest>

using namespace race;
using testsupport::RaceFolder;

class TestRaceFiles : public QObject
{
    Q_OBJECT
private slots:
    // Checks the order of precedence: an explicit path wins over GP_ZEVA_CONFIG, and the variable
    // wins over the platform default. The variable is unset first so an inherited value cannot
    // hide the default, and unset again at the end so later tests read no stray value.
    void configPath()
    {
        qunsetenv("GP_ZEVA_CONFIG");
        QCOMPARE(FindConfig(u"/x/c.dat"_qs).path, u"/x/c.dat"_qs);
#ifdef Q_OS_WIN
        QCOMPARE(FindConfig().path, u"c:\\gp_zeva.dat"_qs);
#else
        QCOMPARE(FindConfig().path, u"gp_zeva.dat"_qs);
#endif
        qputenv("GP_ZEVA_CONFIG", "/env.dat");
        QCOMPARE(FindConfig().path, u"/env.dat"_qs);
        QCOMPARE(FindConfig(u"/x/c.dat"_qs).path, u"/x/c.dat"_qs);
        qunsetenv("GP_ZEVA_CONFIG");
    }

    // Each row gives the configuration lines (laps, data folder, draw rounds), whether reading
    // succeeds, and a piece the error must contain. Laps are accepted only from 1 to 10, fewer
    // than three lines are refused, and lines after the third are not read.
    void config_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("good") << QStringList{u" 5 "_qs, u" data dir/"_qs, u"3"_qs} << true << QString();
        QTest::newRow("extra lines ignored") << QStringList{u"10"_qs, QString(), u"0"_qs, u"junk"_qs} << true << QString();
        QTest::newRow("laps not a number") << QStringList{u"pět"_qs, u"d/"_qs, u"3"_qs} << false << u"řádek 1"_qs;
        QTest::newRow("laps zero") << QStringList{u"0"_qs, u"d/"_qs, u"3"_qs} << false << u"1 až 10"_qs;
        QTest::newRow("laps eleven") << QStringList{u"11"_qs, u"d/"_qs, u"3"_qs} << false << u"1 až 10"_qs;
        QTest::newRow("rounds not a number") << QStringList{u"5"_qs, u"d/"_qs, u"x"_qs} << false << u"řádek 3"_qs;
        QTest::newRow("two lines") << QStringList{u"5"_qs, u"d/"_qs} << false << u"tři řádky"_qs;
        QTest::newRow("empty") << QStringList{} << false << u"tři řádky"_qs;
    }
    // Both " data dir" and "d" are created in the working folder so every data line in the rows
    // names an existing folder, and only the number checks can fail. On success the numbers are
    // compared through the same lenient parse, so " 5 " is expected as 5; on failure the error
    // must also name the configuration path.
    void config()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, ok);
        QFETCH(QString, errorPart);
        RaceFolder folder;
        folder.writeConfig(lines);
        // A relative data folder is found from the working folder.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        QVERIFY(QDir().mkpath(u" data dir"_qs) && QDir().mkpath(u"d"_qs));
        Config config;
        QString error;
        const bool read = ReadConfig(folder.configPath(), &config, &error);
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(read, ok);
        if (ok) {
            QCOMPARE(config.lapCount, int(ParseLenientInt(lines.at(0))));
            QCOMPARE(config.dataDir, lines.at(1));  // verbatim, blanks kept
            QCOMPARE(config.drawRounds, int(ParseLenientInt(lines.at(2))));
        } else {
            QVERIFY2(error.contains(errorPart), qPrintable(error));
            QVERIFY(error.contains(folder.configPath()));
        }
    }

    // A configuration that cannot be opened is refused with its path in the error.
    void configMissing()
    {
        Config config;
        QString error;
        QVERIFY(!ReadConfig(QStringLiteral("/nonexistent/gp_zeva.dat"), &config, &error));
        QVERIFY(error.contains(QStringLiteral("/nonexistent/gp_zeva.dat")));
    }

    // The data folder line names a folder: blanks at its end are not part
    // of it, and a folder named without its final separator is that folder.
    // The data files are that folder's; an empty line is the working folder.
    void dataPathPrefix_data()
    {
        // Only blanks after the name are trimmed, so " race day/" keeps its leading blank, and
        // "race\t" loses the tab and gains the separator to become "race/".
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("dataDir");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("no separator") << u"race"_qs << u"race/"_qs;
        QTest::newRow("with blanks and separator") << u" race day/"_qs << u" race day/"_qs;
        QTest::newRow("blanks after the separator") << u"race/  "_qs << u"race/"_qs;
        QTest::newRow("a tab after the name") << u"race\t"_qs << u"race/"_qs;
    }
    // Files for one rider are written only when a folder is named; with an empty line the prefix
    // is empty and the empty working folder holds no start list, so 0 riders are expected. Every
    // file path is then the prefix glued to the name, e.g. "race/" with heat 7 gives
    // "race/jizda7.dat".
    void dataPathPrefix()
    {
        QFETCH(QString, line);
        QFETCH(QString, dataDir);
        RaceFolder folder;
        // A relative folder is taken from the working folder: make that an
        // empty one, so no start list is found there.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        // The race in the folder named, with one rider drawn.
        if (!dataDir.isEmpty()) {
            QVERIFY(QDir().mkpath(dataDir));
            QVERIFY(WriteLines(dataDir + files::Table(), TableLines({u"Eva"_qs}, {ScoreRow()}), nullptr));
            QVERIFY(WriteLines(dataDir + files::Roster(), {u"Eva"_qs}, nullptr));
        }
        folder.writeConfig({u"5"_qs, line, u"0"_qs});
        RaceDay day;
        QString error;
        const bool loaded = folder.load(&day, &error);
        QVERIFY(QDir::setCurrent(before));
        QVERIFY2(loaded, qPrintable(error));
        QCOMPARE(day.folder().prefix(), dataDir);
        QCOMPARE(day.riderCount(), dataDir.isEmpty() ? 0 : 1);
        QCOMPARE(day.folder().roster(), dataDir + u"roster.dat"_qs);
        QCOMPARE(day.folder().heat(7), dataDir + u"jizda7.dat"_qs);
        QCOMPARE(day.folder().lineup(12), dataDir + u"12.dat"_qs);
    }

    // A relative data folder is the configuration's folder's, from whatever
    // folder the program is started: a configuration named from elsewhere
    // reads its own race, not one in the working folder.
    void relativeDataFolderFromAnotherFolder_data()
    {
        // "./" and the empty line both mean the configuration's own folder, so the race is
        // expected directly in it.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("folder");   // under the configuration's folder
        QTest::newRow("data/") << u"data/"_qs << u"data"_qs;
        QTest::newRow("no separator") << u"data"_qs << u"data"_qs;
        QTest::newRow("./") << u"./"_qs << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    // Two races are written: Eva under the configuration's folder, and Ivan under elsewhere/data/,
    // which is where a relative line would point if it were taken from the working folder. Running
    // from elsewhere, only Eva may be loaded. Paths are compared through cleanPath, and the
    // trailing separator is checked on its own.
    void relativeDataFolderFromAnotherFolder()
    {
        QFETCH(QString, line);
        QFETCH(QString, folder);
        RaceFolder race;
        RaceFolder elsewhere;
        const QString own = QDir(race.path()).filePath(folder);
        for (const QString &dataDir : {own + u'/', elsewhere.path() + u"/data/"_qs}) {
            QVERIFY(QDir().mkpath(dataDir));
            const QString name = dataDir.startsWith(race.path()) ? u"Eva"_qs : u"Ivan"_qs;
            QVERIFY(WriteLines(dataDir + files::Table(), TableLines({name}, {ScoreRow()}), nullptr));
            QVERIFY(WriteLines(dataDir + files::Roster(), {name}, nullptr));
        }
        race.writeConfig({u"5"_qs, line, u"0"_qs});
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        Config config;
        QString error;
        const bool read = ReadConfig(race.configPath(), &config, &error);
        RaceDay day;
        const bool loaded = day.loadToRead(race.configPath(), &error);
        QVERIFY(QDir::setCurrent(before));
        QVERIFY2(read && loaded, qPrintable(error));
        QCOMPARE(QDir::cleanPath(config.dataDir), QDir::cleanPath(own));
        QVERIFY(config.dataDir.endsWith(u'/'));
        QCOMPARE(day.riderNames(), QStringList{u"Eva"_qs});
    }

    // A data folder line that names no existing folder is refused with its
    // line named, not taken for an empty race.
    void dataFolderMissing_data()
    {
        // "race_" shows the line is taken as a folder that must exist, not as text glued before
        // file names; a plain file is refused just like a missing folder.
        QTest::addColumn<QString>("line");
        QTest::newRow("no such folder") << u"elsewhere"_qs;
        QTest::newRow("no such folder, with separator") << u"elsewhere/"_qs;
        QTest::newRow("a file, not a folder") << u"gp_zeva.dat"_qs;
        QTest::newRow("a prefix glued to the names") << u"race_"_qs;
    }
    void dataFolderMissing()
    {
        QFETCH(QString, line);
        RaceFolder folder;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        folder.writeConfig({u"5"_qs, line, u"0"_qs});
        RaceDay day;
        QString error;
        const bool loaded = folder.load(&day, &error);
        QVERIFY(QDir::setCurrent(before));
        QVERIFY(!loaded);
        QVERIFY2(error.contains(u"řádek 2"_qs) && error.contains(line) && error.contains(folder.configPath()),
                 qPrintable(error));
    }

    // Every data file name, spelled once.
    void fileNames_data()
    {
        // The rows pin each spelling: line-up files are only the rider count plus ".dat", heats
        // and run files share the stem "jizda", and a backup swaps ".dat" for ".bak", e.g.
        // table.dat gives table.bak.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("drivers") << files::Drivers() << u"drivers.dat"_qs;
        QTest::newRow("roster") << files::Roster() << u"roster.dat"_qs;
        QTest::newRow("table") << files::Table() << u"table.dat"_qs;
        QTest::newRow("extra") << files::Extra() << u"extra.dat"_qs;
        QTest::newRow("line-up of 12") << files::Lineup(12) << u"12.dat"_qs;
        QTest::newRow("line-up of 2") << files::Lineup(2) << u"2.dat"_qs;
        QTest::newRow("heat 1") << files::Heat(1) << u"jizda1.dat"_qs;
        QTest::newRow("heat 7") << files::Heat(7) << u"jizda7.dat"_qs;
        QTest::newRow("run file") << files::Run(3) << u"jizda3.run"_qs;
        QTest::newRow("table backup") << files::Backup(files::Table()) << u"table.bak"_qs;
        QTest::newRow("roster backup") << files::Backup(files::Roster()) << u"roster.bak"_qs;
        QTest::newRow("extra backup") << files::Backup(files::Extra()) << u"extra.bak"_qs;
        QTest::newRow("heat backup") << files::Backup(files::Heat(3)) << u"jizda3.bak"_qs;
        // Not "jizda3.bak": that is the backup of the heat's result file.
        QTest::newRow("run file backup") << files::Backup(files::Run(3)) << u"jizda3.run.bak"_qs;
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(name, expected);
    }

    // RaceFolder(4, 2) writes a configuration with 4 laps and 2 draw rounds. The table holds seven
    // lines per rider: a name, points, heats ridden and four places. Start numbers count from 1,
    // so riderName(0) and riderName(4) with three riders give an empty string and score(4) gives
    // zero points. Rider 2's lines " 7 ", "1", "2", "", "abc", "0" read as {7, 1, {2, 0, 0, 0}}.
    void loadRace()
    {
        RaceFolder folder(4, 2);
        folder.writeLines(u"roster.dat"_qs, {u"Petr Novák"_qs, u"<i>Ivan"_qs, u"Jiří, ml."_qs});
        folder.writeLines(u"table.dat"_qs, {u"Petr Novák"_qs, u"13"_qs, u"2"_qs, u"1"_qs, u"4"_qs, u"0"_qs, u"0"_qs,
                                            u"x"_qs, u" 7 "_qs, u"1"_qs, u"2"_qs, u""_qs, u"abc"_qs, u"0"_qs,
                                            u"y"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs});
        RaceDay day;
        QString error;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        QCOMPARE(day.lapCount(), 4);
        QCOMPARE(day.drawRounds(), 2);
        QCOMPARE(day.folder(), folder.data());
        QCOMPARE(day.configPath(), folder.configPath());
        QVERIFY(day.hasStartList());
        QCOMPARE(day.riderCount(), 3);
        QCOMPARE(day.riderName(2), u"<i>Ivan"_qs);
        QCOMPARE(day.riderName(3), u"Jiří, ml."_qs);
        QCOMPARE(day.riderName(0), QString());
        QCOMPARE(day.riderName(4), QString());
        // Names come from roster.dat, not from table.dat.
        QCOMPARE(day.riderNames(), (QStringList{u"Petr Novák"_qs, u"<i>Ivan"_qs, u"Jiří, ml."_qs}));
        QCOMPARE(day.score(1), (ScoreRow{13, 2, {1, 4, 0, 0}}));
        // Numbers read leniently: blanks around, empty and text as 0.
        QCOMPARE(day.score(2), (ScoreRow{7, 1, {2, 0, 0, 0}}));
        QCOMPARE(day.score(3), ScoreRow{});
        QCOMPARE(day.score(4).points, 0);
        // Written back, the table reads the same lines as the program writes.
        const QList<ScoreRow> scores{day.score(1), day.score(2), day.score(3)};
        // The first seven lines written back match rider 1's lines exactly, so reading and writing
        // round-trip.
        QCOMPARE(TableLines(day.riderNames(), scores).mid(0, 7),
                 (QStringList{u"Petr Novák"_qs, u"13"_qs, u"2"_qs, u"1"_qs, u"4"_qs, u"0"_qs, u"0"_qs}));
    }

    // table.dat is read for as many riders as roster.dat holds; lines after
    // them are ignored.
    void readTable()
    {
        // The score list starts with a stray row to show that reading replaces the list's contents
        // rather than appending: reading one rider leaves exactly one row. The file has 15 lines,
        // enough for two riders at seven lines each.
        RaceFolder folder;
        folder.writeLines(u"table.dat"_qs, {u"A"_qs, u"10"_qs, u"1"_qs, u"1"_qs, u"0"_qs, u"0"_qs, u"0"_qs,
                                            u"B"_qs, u"5"_qs, u"1"_qs, u"3"_qs, u"0"_qs, u"0"_qs, u"0"_qs,
                                            u"junk"_qs});
        QList<ScoreRow> scores{ScoreRow{99, 9, {9, 9, 9, 9}}};
        QString error;
        QVERIFY2(ReadTable(folder.file(u"table.dat"_qs), 1, &scores, &error), qPrintable(error));
        QCOMPARE(scores, (QList<ScoreRow>{ScoreRow{10, 1, {1, 0, 0, 0}}}));
        QVERIFY2(ReadTable(folder.file(u"table.dat"_qs), 2, &scores, &error), qPrintable(error));
        QCOMPARE(scores, (QList<ScoreRow>{ScoreRow{10, 1, {1, 0, 0, 0}}, ScoreRow{5, 1, {3, 0, 0, 0}}}));
        // A third rider needs 21 lines: refused, the rows as they were.
        QVERIFY(!ReadTable(folder.file(u"table.dat"_qs), 3, &scores, &error));
        QVERIFY2(error.contains(folder.file(u"table.dat"_qs)), qPrintable(error));
        QCOMPARE(scores.size(), qsizetype(2));
    }

    // Rows are written in the order name, points, heats ridden, then the four places.
    void tableLines()
    {
        QCOMPARE(TableLines({u"Eva Černá"_qs, u"B"_qs}, {ScoreRow{27, 4, {1, 2, 1, 2}}, ScoreRow{}}),
                 (QStringList{u"Eva Černá"_qs, u"27"_qs, u"4"_qs, u"1"_qs, u"2"_qs, u"1"_qs, u"2"_qs,
                              u"B"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs}));
        // A rider without a score row is written with zeros.
        QCOMPARE(TableLines({u"A"_qs}, {}),
                 (QStringList{u"A"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs}));
    }

    // A folder with a configuration but no roster loads as an empty race without a start list, and
    // the configuration values are still read.
    void loadRaceWithoutStartList()
    {
        RaceFolder folder(3, 1);
        RaceDay day;
        QString error;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        QCOMPARE(day.riderCount(), 0);
        QVERIFY(!day.hasStartList());
        QCOMPARE(day.lapCount(), 3);
        QCOMPARE(day.drawRounds(), 1);
    }

    // Columns: riders in the roster, lines of table.dat (-1 writes no table), whether the second
    // roster name is blanked, and the expected error piece. 21 riders are refused even with a full
    // 147-line table (21 × 7); "table short" gives three riders 20 of the 21 lines they need.
    void loadRaceErrors_data()
    {
        QTest::addColumn<int>("riders");
        QTest::addColumn<int>("tableLines");
        QTest::addColumn<bool>("emptyName");
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("21 riders") << 21 << 147 << false << u"roster.dat"_qs;
        QTest::newRow("table missing") << 3 << -1 << false << u"table.dat"_qs;
        QTest::newRow("table short") << 3 << 20 << false << u"table.dat"_qs;
        QTest::newRow("empty roster line") << 3 << 21 << true << u"řádek 2"_qs;
    }
    // The snapshots show a refused load writes nothing to the folder, and riderCount 0 shows no
    // rider is kept from a partial read.
    void loadRaceErrors()
    {
        QFETCH(int, riders);
        QFETCH(int, tableLines);
        QFETCH(bool, emptyName);
        QFETCH(QString, errorPart);
        RaceFolder folder;
        QStringList names;
        for (int i = 1; i <= riders; ++i)
            names << QStringLiteral("Jezdec %1").arg(i);
        if (emptyName)
            names[1] = QString();
        folder.writeLines(u"roster.dat"_qs, names);
        if (tableLines >= 0)
            folder.writeLines(u"table.dat"_qs, QStringList(tableLines, u"0"_qs));
        const auto before = testsupport::Snapshot(folder);
        RaceDay day;
        QString error;
        QVERIFY(!folder.load(&day, &error));
        QVERIFY2(error.contains(errorPart), qPrintable(error));
        QCOMPARE(day.riderCount(), 0);
        QCOMPARE(testsupport::Snapshot(folder), before);
    }

    // Names are indexed by start number minus 1, and a rider's place lands in the column of its
    // heat count. In heat 2, A (no. 3) wins: 10 + 10 = 20 points, heats 2, places[1] = 1. B (no.
    // 5) gets 7 and C (no. 7) 5, even though C's entry carries false. In the run-off (heat 7) A is
    // second: points stay 20, heats become 3, places[2] = 2.
    void scoresOfAHeat()
    {
        QList<ScoreRow> scores(7);
        scores[2] = ScoreRow{10, 1, {1, 0, 0, 0}};   // rider 3
        const QStringList names{u"1"_qs, u"2"_qs, u"A"_qs, u"4"_qs, u"B"_qs, u"6"_qs, u"C"_qs};
        QList<ResultSlot> heat{{u"A"_qs, 3, 80.0, true}, {u"B"_qs, 5, 90.0, true}, {u"C"_qs, 7, 3, false}};
        QString error;
        QVERIFY2(AddHeatToScores(&scores, names, heat, 2, &error), qPrintable(error));
        QCOMPARE(scores[2], (ScoreRow{20, 2, {1, 1, 0, 0}}));
        QCOMPARE(scores[4], (ScoreRow{7, 1, {2, 0, 0, 0}}));
        QCOMPARE(scores[6], (ScoreRow{5, 1, {3, 0, 0, 0}}));
        for (int other : {0, 1, 3, 5})
            QCOMPARE(scores[other], ScoreRow{});
        // The run-off adds no points but counts a heat and its place.
        QVERIFY2(AddHeatToScores(&scores, names, {{u"B"_qs, 5, 70.0, true}, {u"A"_qs, 3, 75.0, true}}, 7, &error),
                 qPrintable(error));
        QCOMPARE(scores[2], (ScoreRow{20, 3, {1, 1, 2, 0}}));
        QCOMPARE(scores[4].points, 7);
        QCOMPARE(scores[4].places[1], 1);
    }

    // A heat that cannot be scored changes no row, not even those of the
    // riders placed before the one refused.
    void heatRefused_data()
    {
        QTest::addColumn<int>("rider");          // start number placed second
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("fifth heat") << 2 << u"(Eva Černá) už má čtyři"_qs;
        QTest::newRow("start number without a row") << 3 << u"startovní číslo 3"_qs;
        QTest::newRow("start number 0") << 0 << u"startovní číslo 0"_qs;
    }
    // Rider 1 is placed first in each row and its row must stay unchanged too. Eva, start number
    // 2, already has four heats ridden, so a fifth is refused; start number 3 has no row among two
    // riders; start number 0 is outside every row.
    void heatRefused()
    {
        QFETCH(int, rider);
        QFETCH(QString, errorPart);
        QList<ScoreRow> scores(2);
        scores[1] = ScoreRow{30, 4, {1, 1, 1, 2}};
        const QList<ScoreRow> before = scores;
        QString error;
        QVERIFY(!AddHeatToScores(&scores, {u"Jan Novák"_qs, u"Eva Černá"_qs},
                                 {{u"X"_qs, 1, 80.0, true}, {u"Y"_qs, std::int16_t(rider), 90.0, true}}, 5, &error));
        QCOMPARE(scores, before);
        QVERIFY2(error.contains(errorPart), qPrintable(error));
    }

    // The array is padded at index 0 so a place indexes it directly: places 1 to 5 get 10, 7, 5, 3
    // and 1, and places 6 to 10 get nothing.
    void pointsTable()
    {
        const int expected[] = {0, 10, 7, 5, 3, 1, 0, 0, 0, 0, 0};
        for (int place = 1; place <= 10; ++place)
            QCOMPARE(PointsForPlace(place), expected[place]);
    }

    // Each slot becomes two lines, its name then its number: 83.5 is written with a decimal comma
    // as "83,5", 72.0 without decimals as "72", and the entry flagged false as "3".
    void heatResultLines()
    {
        const QStringList lines = HeatResultLines({{u"A"_qs, 1, 83.5, true}, {u"B"_qs, 2, 72.0, true}, {u"C"_qs, 3, 3, false}});
        QCOMPARE(lines, (QStringList{u"A"_qs, u"83,5"_qs, u"B"_qs, u"72"_qs, u"C"_qs, u"3"_qs}));
    }

    // Every line-up file of the demo: six lines, at most ten riders a heat,
    // every rider in exactly three heats, no rider twice in a heat, and no
    // rider always in the same lane.
    void demoLineups()
    {
        // GPZ_DEMO_DIR comes from the build and names the demo folder. The counters are indexed by
        // start number, so each list has n + 1 entries and entry 0 is unused. Lane variety is
        // required only above 4 riders.
        const QString dir = QStringLiteral(GPZ_DEMO_DIR "/data/");
        for (int n = 2; n <= 20; ++n) {
            const ReadResult file = ReadLines(dir + files::Lineup(n));
            QVERIFY2(file.ok, qPrintable(file.error));
            QCOMPARE(file.lines.size(), qsizetype(6));
            QList<int> heats(n + 1, 0);
            QList<QSet<int>> lanes(n + 1);
            for (const QString &line : file.lines) {
                const QList<std::int16_t> riders = ParseCommaList(line);
                QVERIFY(!riders.isEmpty());
                QVERIFY(riders.size() <= 10);
                // A rider listed twice in one heat would make the set smaller than the list.
                QCOMPARE(QSet<std::int16_t>(riders.begin(), riders.end()).size(), riders.size());
                for (int lane = 0; lane < riders.size(); ++lane) {
                    const int r = riders.at(lane);
                    QVERIFY(r >= 1 && r <= n);
                    ++heats[r];
                    lanes[r].insert(lane);
                }
            }
            for (int r = 1; r <= n; ++r) {
                QCOMPARE(heats.at(r), 3);
                if (n > 4)
                    QVERIFY2(lanes.at(r).size() > 1, qPrintable(QStringLiteral("%1 riders, rider %2").arg(n).arg(r)));
            }
        }
        // The demo also carries twelve driver names and a configuration of 5 laps, data folder
        // "data/" and 3 draw rounds.
        const ReadResult drivers = ReadLines(dir + files::Drivers());
        QVERIFY(drivers.ok);
        QCOMPARE(drivers.lines.size(), qsizetype(12));
        const ReadResult config = ReadLines(QStringLiteral(GPZ_DEMO_DIR "/gp_zeva.dat"));
        QCOMPARE(config.lines, (QStringList{u"5"_qs, u"data/"_qs, u"3"_qs}));
    }
};

// Builds a main with a core application only; the moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestRaceFiles)
#include "tst_racefiles.moc"
