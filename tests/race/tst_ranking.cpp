#include "race/Module1.h"
#include "race/Numbers.h"
#include "race/Ranking.h"
#include "support/RaceFolder.h"

#include <QTest>

using namespace race;
using testsupport::RaceFolder;

namespace {

// Sets points (column 1) and fourth places (column 6) for riders 1..n.
void SetScores(const QList<int> &points, const QList<int> &fourth = {})
{
    ResetRaceState();
    Module1::RiderCount = std::int16_t(points.size());
    for (int i = 0; i < points.size(); ++i) {
        Module1::RiderNames[i + 1] = QStringLiteral("R%1").arg(i + 1);
        Module1::ScoreTable[i + 1][1] = std::int16_t(points.at(i));
        Module1::ScoreTable[i + 1][6] = std::int16_t(i < fourth.size() ? fourth.at(i) : 0);
    }
}

QList<int> Order()
{
    QList<int> order;
    for (int p = 1; p <= Module1::RiderCount; ++p)
        order << Module1::RankOrder[p];
    return order;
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
    }
    void rank()
    {
        QFETCH(QList<int>, points);
        QFETCH(QList<int>, fourth);
        QFETCH(QList<int>, order);
        QFETCH(int, t);
        SetScores(points, fourth);
        QCOMPARE(RankRiders(), t);
        QCOMPARE(Order(), order);
        for (int p = Module1::RiderCount + 1; p <= 20; ++p)
            QCOMPARE(int(Module1::RankOrder[p]), p);
    }

    void runoffDrawFollowsTheRandomNumbers()
    {
        SetScores({20, 20, 20});
        Module1::RankOrder[1] = 5;
        Module1::RankOrder[2] = 2;
        Module1::RankOrder[3] = 9;
        QList<double> numbers{0.9, 0.95, 0.1, 0.5};
        const QList<std::int16_t> lineup = DrawRunoffLineup(3, [&] { return numbers.takeFirst(); });
        QCOMPARE(lineup, (QList<std::int16_t>{2, 9, 5}));
        QVERIFY(numbers.isEmpty());
    }

    void runoffDrawIsAPermutation()
    {
        SetScores({30, 30, 30, 30, 30, 30, 30});
        RankRiders();
        for (int round = 0; round < 50; ++round) {
            std::uint32_t state = 12345u + round;
            const QList<std::int16_t> lineup = DrawRunoffLineup(7, [&] {
                state = state * 1664525u + 1013904223u;
                return (state >> 8) / double(1u << 24);
            });
            QList<std::int16_t> sorted = lineup;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(sorted, (QList<std::int16_t>{1, 2, 3, 4, 5, 6, 7}));
        }
    }

    // A tie at the top draws extra.dat once; a later decision leaves the
    // drawn line-up byte for byte as it was.
    void decideFinalWritesExtraOnce()
    {
        RaceFolder folder;
        QVERIFY(folder.load());
        SetScores({20, 25, 25, 25, 3});
        Module1::DataDir = folder.dataDir();
        const int t = RankRiders();
        QCOMPARE(t, 3);
        FinalDecision d = DecideFinal(t);
        QVERIFY(d.runoff && d.ok && d.wroteExtra);
        QCOMPARE(int(Module1::RaceFinished), 0);
        const QByteArray first = folder.readBytes(u"extra.dat"_qs);
        QVERIFY(first.endsWith(",\r\n"));
        QList<std::int16_t> riders = ParseCommaList(folder.readLines(u"extra.dat"_qs).value(0));
        std::sort(riders.begin(), riders.end());
        QCOMPARE(riders, (QList<std::int16_t>{2, 3, 4}));
        folder.writeBytes(u"extra.dat"_qs, "4,3,2,\r\n");
        d = DecideFinal(t);
        QVERIFY(d.runoff && !d.wroteExtra);
        QCOMPARE(folder.readBytes(u"extra.dat"_qs), QByteArray("4,3,2,\r\n"));
    }

    void decideFinalSingleLeader()
    {
        RaceFolder folder;
        SetScores({20, 30, 25});
        Module1::DataDir = folder.dataDir();
        const FinalDecision d = DecideFinal(RankRiders());
        QVERIFY(!d.runoff);
        QCOMPARE(int(Module1::RaceFinished), 1);
        QVERIFY(!folder.exists(u"extra.dat"_qs));
    }

    void decideFinalCannotWrite()
    {
        RaceFolder folder;
        QDir(folder.path()).mkdir(u"extra.dat"_qs);
        SetScores({20, 20});
        Module1::DataDir = folder.dataDir();
        const FinalDecision d = DecideFinal(RankRiders());
        QVERIFY(d.runoff);
        QVERIFY(!d.ok);
        QVERIFY(d.error.contains(u"extra.dat"_qs));
    }
};

QTEST_GUILESS_MAIN(TestRanking)
#include "tst_ranking.moc"
