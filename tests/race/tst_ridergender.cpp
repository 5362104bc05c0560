// The words that follow a rider's gender in what the program writes for
// spectators and paper.

#include "race/RiderGender.h"

#include <QTest>

using namespace race;

class TestRiderGender : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a name with the winner's title and the retirement phrase that ChampionWord
    // and RetiredInLap must give. Only the surname's ending decides the gender, so a first name in
    // -á, as in the last row, still gets the masculine forms.
    void words_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("champion");
        QTest::addColumn<QString>("retired");
        QTest::newRow("-ová") << u"Jana Nováková"_qs << u"Vítězka"_qs << u"Odstoupila v 3. kole"_qs;
        QTest::newRow("-á") << u"Eva Černá"_qs << u"Vítězka"_qs << u"Odstoupila v 3. kole"_qs;
        QTest::newRow("capitals") << u"EVA ČERNÁ"_qs << u"Vítězka"_qs << u"Odstoupila v 3. kole"_qs;
        QTest::newRow("-ý") << u"Tomáš Černý"_qs << u"Vítěz"_qs << u"Odstoupil v 3. kole"_qs;
        QTest::newRow("-ák") << u"Jiří Dvořák"_qs << u"Vítěz"_qs << u"Odstoupil v 3. kole"_qs;
        QTest::newRow("first name in -á") << u"Olgá Novák"_qs << u"Vítěz"_qs << u"Odstoupil v 3. kole"_qs;
    }
    void words()
    {
        QFETCH(QString, name);
        QFETCH(QString, champion);
        QFETCH(QString, retired);
        QCOMPARE(ChampionWord(name), champion);
        // Lap 3 is passed for every row, so only the verb's ending changes from row to row.
        QCOMPARE(RetiredInLap(name, 3), retired);
    }
};

QTEST_APPLESS_MAIN(TestRiderGender)
#include "tst_ridergender.moc"
