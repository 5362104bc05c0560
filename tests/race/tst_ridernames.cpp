// The same rider written twice: names compared without regard to capitals,
// accents and blanks.

#include "race/RiderNames.h"

#include <QTest>

using namespace race;

class TestRiderNames : public QObject
{
    Q_OBJECT
private slots:
    // A pair counts as one rider when the two names differ only in capitals, in diacritics
    // (precomposed or as combining marks), or in whitespace of any kind or amount, even none. A
    // different first name or an added suffix keeps the names apart.
    void sameRider_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("identical") << u"Jan Novák"_qs << u"Jan Novák"_qs << true;
        QTest::newRow("capitals") << u"Jan Novák"_qs << u"JAN NOVÁK"_qs << true;
        QTest::newRow("accents left out") << u"Jan Novák"_qs << u"Jan Novak"_qs << true;
        QTest::newRow("háčky") << u"Šárka Žižková"_qs << u"sarka zizkova"_qs << true;
        QTest::newRow("two blanks") << u"Jan Novák"_qs << u"Jan  Novák"_qs << true;
        QTest::newRow("blank at the end") << u"Jan Novák"_qs << u"Jan Novák "_qs << true;
        QTest::newRow("no blank") << u"Jan Novák"_qs << u"JanNovák"_qs << true;
        QTest::newRow("tab") << u"Jan Novák"_qs << u"Jan\tNovák"_qs << true;
        QTest::newRow("decomposed accent") << u"Tomáš"_qs << u"Toma\u0301s\u030C"_qs << true;
        QTest::newRow("other first name") << u"Jan Novák"_qs << u"Petr Novák"_qs << false;
        QTest::newRow("one letter more") << u"Jan Novák"_qs << u"Jan Nováková"_qs << false;
        QTest::newRow("ů and u") << u"Růžena"_qs << u"Ruzena"_qs << true;
    }
    void sameRider()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(SameRider(a, b), same);
        // Swapping the arguments requires SameRider to give the same answer either way round.
        QCOMPARE(SameRider(b, a), same);
    }

    void key()
    {
        // The key drops every blank, even the one between first name and surname, and it
        // lower-cases and strips accents. That is why "JanNovák" in the table above counts as the
        // same rider.
        QCOMPARE(RiderKey(u" Šárka  Žižková "_qs), u"sarkazizkova"_qs);
    }

    // Each group lists, in ascending order, the indexes of the names that share a key. Groups are
    // ordered by their first index, and a name seen only once forms no group. In the last row,
    // indexes 0, 2 and 4 all reduce to the same key.
    void repeated_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<QList<qsizetype>>>("groups");
        QTest::newRow("none") << QStringList{u"Jan"_qs, u"Petr"_qs} << QList<QList<qsizetype>>{};
        QTest::newRow("empty list") << QStringList{} << QList<QList<qsizetype>>{};
        QTest::newRow("one pair") << QStringList{u"Jan Novák"_qs, u"Petr"_qs, u"jan novak"_qs}
                                  << QList<QList<qsizetype>>{{0, 2}};
        QTest::newRow("three times and a pair")
            << QStringList{u"Eva"_qs, u"Jan"_qs, u"EVA"_qs, u"Jan "_qs, u"Éva"_qs}
            << QList<QList<qsizetype>>{{0, 2, 4}, {1, 3}};
    }
    void repeated()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<QList<qsizetype>>, groups);
        QCOMPARE(RepeatedRiders(names), groups);
    }
};

QTEST_GUILESS_MAIN(TestRiderNames)
#include "tst_ridernames.moc"
