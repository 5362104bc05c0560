#include "race/Module1.h"
#include "race/Numbers.h"
#include "race/RaceFiles.h"
#include "race/TextFile.h"
#include "support/RaceFolder.h"

#include <QDir>
#include <QTest>

using namespace race;
using testsupport::RaceFolder;

class TestRaceFiles : public QObject
{
    Q_OBJECT
private slots:
    void init() { ResetRaceState(); }

    void configPath()
    {
        qunsetenv("GP_ZEVA_CONFIG");
        QCOMPARE(ConfigPath({u"gp"_qs, u"--config"_qs, u"/x/c.dat"_qs}), u"/x/c.dat"_qs);
        QCOMPARE(ConfigPath({u"gp"_qs, u"--config=/y.dat"_qs}), u"/y.dat"_qs);
        QCOMPARE(ConfigPath({u"gp"_qs}), u"gp_zeva.dat"_qs);
        qputenv("GP_ZEVA_CONFIG", "/env.dat");
        QCOMPARE(ConfigPath({u"gp"_qs}), u"/env.dat"_qs);
        QCOMPARE(ConfigPath({u"gp"_qs, u"--config"_qs, u"/x/c.dat"_qs}), u"/x/c.dat"_qs);
        qunsetenv("GP_ZEVA_CONFIG");
    }

    void config_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("good") << QStringList{u" 5 "_qs, u" data dir/ "_qs, u"3"_qs} << true << QString();
        QTest::newRow("extra lines ignored") << QStringList{u"10"_qs, QString(), u"0"_qs, u"junk"_qs} << true << QString();
        QTest::newRow("laps not a number") << QStringList{u"pět"_qs, u"d/"_qs, u"3"_qs} << false << u"řádek 1"_qs;
        QTest::newRow("laps zero") << QStringList{u"0"_qs, u"d/"_qs, u"3"_qs} << false << u"1 až 10"_qs;
        QTest::newRow("laps eleven") << QStringList{u"11"_qs, u"d/"_qs, u"3"_qs} << false << u"1 až 10"_qs;
        QTest::newRow("rounds not a number") << QStringList{u"5"_qs, u"d/"_qs, u"x"_qs} << false << u"řádek 3"_qs;
        QTest::newRow("two lines") << QStringList{u"5"_qs, u"d/"_qs} << false << u"tři řádky"_qs;
        QTest::newRow("empty") << QStringList{} << false << u"tři řádky"_qs;
    }
    void config()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, ok);
        QFETCH(QString, errorPart);
        RaceFolder folder;
        folder.writeConfig(lines);
        Config config;
        QString error;
        QCOMPARE(ReadConfig(folder.configPath(), &config, &error), ok);
        if (ok) {
            QCOMPARE(int(config.lapCount), ParseLenientInt(lines.at(0)));
            QCOMPARE(config.dataDir, lines.at(1));  // verbatim, blanks kept
        } else {
            QVERIFY2(error.contains(errorPart), qPrintable(error));
            QVERIFY(error.contains(folder.configPath()));
        }
    }

    void configMissing()
    {
        Config config;
        QString error;
        QVERIFY(!ReadConfig(QStringLiteral("/nonexistent/gp_zeva.dat"), &config, &error));
        QVERIFY(error.contains(QStringLiteral("/nonexistent/gp_zeva.dat")));
    }

    // The data folder prefix is glued to the file names as it stands.
    void dataPathPrefix()
    {
        Module1::DataDir = QString();
        QCOMPARE(DataPath(u"roster.dat"_qs), u"roster.dat"_qs);
        Module1::DataDir = u"race"_qs;
        QCOMPARE(DataPath(u"roster.dat"_qs), u"raceroster.dat"_qs);
        QCOMPARE(DataPath(HeatFileName(7)), u"racejizda7.dat"_qs);
        QCOMPARE(LineupFileName(12), u"12.dat"_qs);
    }

    void loadRace()
    {
        RaceFolder folder(4, 2);
        folder.writeLines(u"roster.dat"_qs, {u"Petr Novák"_qs, u"<i>Ivan"_qs, u"Jiří, ml."_qs});
        folder.writeLines(u"table.dat"_qs, {u"Petr Novák"_qs, u"13"_qs, u"2"_qs, u"1"_qs, u"4"_qs, u"0"_qs, u"0"_qs,
                                            u"x"_qs, u" 7 "_qs, u"1"_qs, u"2"_qs, u""_qs, u"abc"_qs, u"0"_qs,
                                            u"y"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs});
        QString error;
        QVERIFY2(folder.load(&error), qPrintable(error));
        QCOMPARE(int(Module1::LapCount), 4);
        QCOMPARE(int(Module1::DrawRounds), 2);
        QCOMPARE(Module1::DataDir, folder.dataDir());
        QCOMPARE(int(Module1::RiderCount), 3);
        QCOMPARE(Module1::RiderNames[2], u"<i>Ivan"_qs);
        QCOMPARE(Module1::RiderNames[3], u"Jiří, ml."_qs);
        const std::array<std::int16_t, 7> first{0, 13, 2, 1, 4, 0, 0};
        QCOMPARE(Module1::ScoreTable[1], first);
        const std::array<std::int16_t, 7> second{0, 7, 1, 2, 0, 0, 0};
        QCOMPARE(Module1::ScoreTable[2], second);
        QCOMPARE(int(Module1::ScoreTable[4][1]), 0);
        // Written back, the table reads the same lines as the program writes.
        QCOMPARE(TableLines().mid(0, 7), (QStringList{u"Petr Novák"_qs, u"13"_qs, u"2"_qs, u"1"_qs, u"4"_qs, u"0"_qs, u"0"_qs}));
    }

    void loadRaceWithoutStartList()
    {
        RaceFolder folder;
        QString error;
        QVERIFY(folder.load(&error));
        QCOMPARE(int(Module1::RiderCount), 0);
    }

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
        const QByteArray rosterBefore = folder.readBytes(u"roster.dat"_qs);
        QString error;
        QVERIFY(!folder.load(&error));
        QVERIFY2(error.contains(errorPart), qPrintable(error));
        QCOMPARE(folder.readBytes(u"roster.dat"_qs), rosterBefore);
    }

    void scoresOfAHeat()
    {
        ScoreRows table{};
        table[3] = {0, 10, 1, 1, 0, 0, 0};
        QList<ResultSlot> heat{{u"A"_qs, 3, 80.0, true}, {u"B"_qs, 5, 90.0, true}, {u"C"_qs, 7, 3, false}};
        QString error;
        QVERIFY(ApplyHeatToScores(&table, heat, 2, &error));
        const std::array<std::int16_t, 7> a{0, 20, 2, 1, 1, 0, 0};
        const std::array<std::int16_t, 7> b{0, 7, 1, 2, 0, 0, 0};
        const std::array<std::int16_t, 7> c{0, 5, 1, 3, 0, 0, 0};
        QCOMPARE(table[3], a);
        QCOMPARE(table[5], b);
        QCOMPARE(table[7], c);
        // The run-off adds no points but counts a heat and its place.
        QVERIFY(ApplyHeatToScores(&table, {{u"B"_qs, 5, 70.0, true}, {u"A"_qs, 3, 75.0, true}}, 7, &error));
        const std::array<std::int16_t, 7> a7{0, 20, 3, 1, 1, 2, 0};
        QCOMPARE(table[3], a7);
        QCOMPARE(int(table[5][1]), 7);
        QCOMPARE(int(table[5][4]), 1);
    }

    void fifthHeatRefused()
    {
        ScoreRows table{};
        table[2] = {0, 30, 4, 1, 1, 1, 2};
        const ScoreRows before = table;
        QString error;
        QVERIFY(!ApplyHeatToScores(&table, {{u"X"_qs, 1, 80.0, true}, {u"Y"_qs, 2, 90.0, true}}, 5, &error));
        QVERIFY(table == before);
        QVERIFY(error.contains(u"čtyři"_qs));
    }

    void pointsTable()
    {
        const int expected[] = {0, 10, 7, 5, 3, 1, 0, 0, 0, 0, 0};
        for (int place = 1; place <= 10; ++place)
            QCOMPARE(PointsForPlace(place), expected[place]);
    }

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
        const QString dir = QStringLiteral(GPZ_DEMO_DIR "/data/");
        for (int n = 2; n <= 20; ++n) {
            const ReadResult file = ReadLines(dir + LineupFileName(n));
            QVERIFY2(file.ok, qPrintable(file.error));
            QCOMPARE(file.lines.size(), qsizetype(6));
            QList<int> heats(n + 1, 0);
            QList<QSet<int>> lanes(n + 1);
            for (const QString &line : file.lines) {
                const QList<std::int16_t> riders = ParseCommaList(line);
                QVERIFY(!riders.isEmpty());
                QVERIFY(riders.size() <= 10);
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
        const ReadResult drivers = ReadLines(dir + u"drivers.dat"_qs);
        QVERIFY(drivers.ok);
        QCOMPARE(drivers.lines.size(), qsizetype(12));
        const ReadResult config = ReadLines(QStringLiteral(GPZ_DEMO_DIR "/gp_zeva.dat"));
        QCOMPARE(config.lines, (QStringList{u"5"_qs, u"data/"_qs, u"3"_qs}));
    }
};

QTEST_GUILESS_MAIN(TestRaceFiles)
#include "tst_racefiles.moc"
