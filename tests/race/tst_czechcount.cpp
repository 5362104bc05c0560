// Czech number forms: the word that goes with a count, as the operator's
// messages use it.

#include "race/CzechCount.h"

#include <QTest>

using namespace race;

class TestCzechCount : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a count and the phrase expected for three word sets, with the number written
    // before the word as given, sign included.
    void forms_data()
    {
        QTest::addColumn<long long>("n");
        QTest::addColumn<QString>("heats");    // accusative: "odjel jen 3 jízdy"
        QTest::addColumn<QString>("ridden");   // "za 1 odjetou jízdu"
        QTest::addColumn<QString>("laps");
        QTest::newRow("0") << 0LL << u"0 jízd"_qs << u"0 odjetých jízd"_qs << u"0 kol"_qs;
        QTest::newRow("1") << 1LL << u"1 jízdu"_qs << u"1 odjetou jízdu"_qs << u"1 kolo"_qs;
        QTest::newRow("2") << 2LL << u"2 jízdy"_qs << u"2 odjeté jízdy"_qs << u"2 kola"_qs;
        QTest::newRow("3") << 3LL << u"3 jízdy"_qs << u"3 odjeté jízdy"_qs << u"3 kola"_qs;
        QTest::newRow("4") << 4LL << u"4 jízdy"_qs << u"4 odjeté jízdy"_qs << u"4 kola"_qs;
        QTest::newRow("5") << 5LL << u"5 jízd"_qs << u"5 odjetých jízd"_qs << u"5 kol"_qs;
        QTest::newRow("11") << 11LL << u"11 jízd"_qs << u"11 odjetých jízd"_qs << u"11 kol"_qs;
        QTest::newRow("12") << 12LL << u"12 jízd"_qs << u"12 odjetých jízd"_qs << u"12 kol"_qs;
        // 21 and 22 take the third form, so the form follows the whole count and not its last
        // digit: here only 1 takes the first form and only 2 to 4 the second.
        QTest::newRow("21") << 21LL << u"21 jízd"_qs << u"21 odjetých jízd"_qs << u"21 kol"_qs;
        QTest::newRow("22") << 22LL << u"22 jízd"_qs << u"22 odjetých jízd"_qs << u"22 kol"_qs;
        // Negative counts take the form of their absolute value, so -1 reads as 1 and -3 as 3.
        QTest::newRow("-1") << -1LL << u"-1 jízdu"_qs << u"-1 odjetou jízdu"_qs << u"-1 kolo"_qs;
        QTest::newRow("-3") << -3LL << u"-3 jízdy"_qs << u"-3 odjeté jízdy"_qs << u"-3 kola"_qs;
    }
    void forms()
    {
        QFETCH(long long, n);
        QFETCH(QString, heats);
        QFETCH(QString, ridden);
        QFETCH(QString, laps);
        // The three forms are passed in the order for one, for two to four, and for every other
        // count, as the rows bear out.
        QCOMPARE(CzechCount(n, {u"jízdu"_qs, u"jízdy"_qs, u"jízd"_qs}), heats);
        QCOMPARE(CzechCount(n, {u"odjetou jízdu"_qs, u"odjeté jízdy"_qs, u"odjetých jízd"_qs}), ridden);
        QCOMPARE(CzechCount(n, {u"kolo"_qs, u"kola"_qs, u"kol"_qs}), laps);
    }
};

QTEST_GUILESS_MAIN(TestCzechCount)
#include "tst_czechcount.moc"
