// The ranking of the riders, the heat status of the data folder and the draw
// of the run-off line-up.

#include "race/DataFiles.h"
#include "race/Ranking.h"
#include "support/FakeOutside.h"
#include "support/RaceFolder.h"

#include <QTest>
#include <algorithm>

using namespace race;
using testsupport::FixedRandom;
using testsupport::RaceFolder;

namespace {

// Score rows of riders 1..n with these points and fourth places (the run-off
// column).
QList<ScoreRow> Scores(const QList<int> &points, const QList<int> &fourth = {})
{
    QList<ScoreRow> scores;
    for (qsizetype i = 0; i < points.size(); ++i) {
        ScoreRow row;
        row.points = points.at(i);
        row.places[3] = fourth.value(i);
        scores.append(row);
    }
    return scores;
}

} // namespace

class TestRanking : public QObject
{
    Q_OBJECT
private slots:
    void rank_data()
    {
        QTest::addColumn<QList<int>>("points");
        QTest::addColumn<QList<int>>("fourth");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<int>("t");
        QTest::newRow("no riders") << QList<int>{} << QList<int>{} << QList<int>{} << 0;
        QTest::newRow("all zero keeps start order") << QList<int>{0, 0, 0, 0} << QList<int>{} << QList<int>{1, 2, 3, 4} << 4;
        QTest::newRow("stable among equals") << QList<int>{10, 20, 10, 20, 5} << QList<int>{} << QList<int>{2, 4, 1, 3, 5} << 2;
        QTest::newRow("single leader") << QList<int>{7, 30, 27, 27} << QList<int>{} << QList<int>{2, 3, 4, 1} << 1;
        QTest::newRow("two leaders before run-off") << QList<int>{0, 20, 0, 20} << QList<int>{} << QList<int>{2, 4, 1, 3} << 2;
        QTest::newRow("run-off decides") << QList<int>{0, 20, 0, 20} << QList<int>{0, 2, 0, 1} << QList<int>{4, 2, 1, 3} << 2;
        QTest::newRow("three leaders run-off") << QList<int>{25, 25, 25, 3} << QList<int>{3, 1, 2, 0} << QList<int>{2, 3, 1, 4} << 3;
        QTest::newRow("fourth place below the top ignored") << QList<int>{30, 10, 10} << QList<int>{0, 2, 1} << QList<int>{1, 2, 3} << 1;
        QTest::newRow("one rider") << QList<int>{0} << QList<int>{} << QList<int>{1} << 1;
    }
    void rank()
    {
        QFETCH(QList<int>, points);
        QFETCH(QList<int>, fourth);
        QFETCH(QList<int>, order);
        QFETCH(int, t);
        // The run-off places given are the fourth places here.
        const Ranking ranking = RankRiders(Scores(points, fourth), fourth);
        // Every rider exactly once, and no position beyond the riders.
        QCOMPARE(ranking.order, order);
        QCOMPARE(ranking.leaders, t);
    }

    // The run-off's place is the place of each of its riders' last heat
    // ridden, whichever column that is; riders not in its line-up, and a
    // run-off not ridden, give none.
    void runoffPlaces_data()
    {
        QTest::addColumn<QList<int>>("heatsRidden");
        QTest::addColumn<QList<int>>("lastPlaces");
        QTest::addColumn<QList<int>>("runoffRiders");
        QTest::addColumn<bool>("ridden");
        QTest::addColumn<QList<int>>("places");
        QTest::newRow("fourth heats") << QList<int>{4, 4, 3} << QList<int>{2, 1, 5} << QList<int>{1, 2} << true << QList<int>{2, 1, 0};
        QTest::newRow("two regular heats and the run-off") << QList<int>{4, 3, 3} << QList<int>{2, 1, 5} << QList<int>{1, 2} << true << QList<int>{2, 1, 0};
        QTest::newRow("not ridden yet") << QList<int>{3, 2, 3} << QList<int>{2, 1, 5} << QList<int>{1, 2} << false << QList<int>{0, 0, 0};
        QTest::newRow("start number outside") << QList<int>{4, 4, 3} << QList<int>{2, 1, 5} << QList<int>{9, 0} << true << QList<int>{0, 0, 0};
    }
    void runoffPlaces()
    {
        QFETCH(QList<int>, heatsRidden);
        QFETCH(QList<int>, lastPlaces);
        QFETCH(QList<int>, runoffRiders);
        QFETCH(bool, ridden);
        QFETCH(QList<int>, places);
        QList<ScoreRow> scores;
        for (qsizetype i = 0; i < heatsRidden.size(); ++i) {
            ScoreRow row;
            row.heatsRidden = heatsRidden.at(i);
            for (int k = 0; k < row.heatsRidden; ++k)
                row.places[size_t(k)] = k + 1 == row.heatsRidden ? lastPlaces.at(i) : 3;
            scores << row;
        }
        QCOMPARE(RunoffPlaces(scores, runoffRiders, ridden), places);
    }

    // Which heats have a result file, read from the data folder (its prefix
    // glued to the names as everywhere).
    void heatStatus_data()
    {
        QTest::addColumn<QList<int>>("ridden");
        QTest::addColumn<bool>("someRegularOpen");
        QTest::newRow("none") << QList<int>{} << true;
        QTest::newRow("heats 1 to 5") << QList<int>{1, 2, 3, 4, 5} << true;
        QTest::newRow("heat 6 missing, 7 ridden") << QList<int>{1, 2, 3, 4, 5, 7} << true;
        QTest::newRow("heats 1 to 6") << QList<int>{1, 2, 3, 4, 5, 6} << false;
        QTest::newRow("all seven") << QList<int>{1, 2, 3, 4, 5, 6, 7} << false;
    }
    void heatStatus()
    {
        QFETCH(QList<int>, ridden);
        QFETCH(bool, someRegularOpen);
        RaceFolder folder;
        for (int heat : ridden)
            folder.writeLines(files::Heat(heat), {u"A"_qs, u"80"_qs});
        // A run file or a backup is no result.
        folder.writeLines(files::Run(6), {u"JIZDA 6"_qs});
        folder.writeLines(files::Backup(files::Heat(6)), {u"A"_qs, u"80"_qs});
        const HeatStatus status = ScanHeatStatus(folder.data());
        for (int heat = 1; heat <= 7; ++heat)
            QCOMPARE(status.ridden[size_t(heat)], ridden.contains(heat));
        QCOMPARE(status.someRegularOpen, someRegularOpen);
        QCOMPARE(status.heat7Ridden, ridden.contains(7));
        // A result file under another prefix does not count.
        QVERIFY(!ScanHeatStatus(DataFolder(folder.dataDir() + u"x"_qs)).ridden[1]);
    }

    void runoffDrawFollowsTheRandomNumbers()
    {
        FixedRandom random({0.9, 0.95, 0.1, 0.5});
        const QList<std::int16_t> lineup = DrawRunoffLineup({5, 2, 9}, random);
        QCOMPARE(lineup, (QList<std::int16_t>{2, 9, 5}));
        QCOMPARE(random.position, qsizetype(4));   // every number used, none more
    }

    void runoffDrawIsAPermutation()
    {
        for (int round = 0; round < 50; ++round) {
            std::uint32_t state = 12345u + round;
            FixedRandom random;
            random.function = [&] {
                state = state * 1664525u + 1013904223u;
                return (state >> 8) / double(1u << 24);
            };
            const QList<std::int16_t> lineup = DrawRunoffLineup({1, 2, 3, 4, 5, 6, 7}, random);
            QList<std::int16_t> sorted = lineup;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(sorted, (QList<std::int16_t>{1, 2, 3, 4, 5, 6, 7}));
        }
    }
};

QTEST_GUILESS_MAIN(TestRanking)
#include "tst_ranking.moc"
