// The announcer's Czech sentences: ordinals, the case after "s" and the forms
// of a woman rider.

#include "race/voice/Announcements.h"

#include <QtTest>

using namespace race;

// The slots are declared here and defined below the class. Each _data slot fills a table, and its
// namesake runs once for every row of that table.
class TestAnnouncements : public QObject
{
    Q_OBJECT
private slots:
    void sentences_data();
    void sentences();
    void ordinals_data();
    void ordinals();
    void gender_data();
    void gender();
};

// The sentences are produced while the table is built, so each row holds the generated text next
// to the expected one. The comparing slot only checks the two for equality.
void TestAnnouncements::sentences_data()
{
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("expected");

    QTest::newRow("start") << SayHeatStart(3) << QStringLiteral("Jízda 3, start!");
    // Heat 7 is spoken as the run-off for the winner rather than by its number, both at the start
    // and in the winners sentence.
    QTest::newRow("start of the run-off") << SayHeatStart(7) << QStringLiteral("Rozjížďka o vítěze, start!");
    QTest::newRow("last lap") << SayLastLap() << QStringLiteral("Poslední kolo!");
    QTest::newRow("finish, first") << SayFinish(7, QStringLiteral("Jiří Dvořák"), 1)
                                   << QStringLiteral("Číslo 7, Jiří Dvořák, první.");
    // Places up to ten use ordinal words whose ending follows the gender read from the rider's
    // name. "první" and "třetí" stay the same for both genders.
    QTest::newRow("finish, tenth") << SayFinish(12, QStringLiteral("Petr Malý"), 10)
                                   << QStringLiteral("Číslo 12, Petr Malý, desátý.");
    QTest::newRow("finish of a woman, second") << SayFinish(3, QStringLiteral("Jana Nováková"), 2)
                                               << QStringLiteral("Číslo 3, Jana Nováková, druhá.");
    QTest::newRow("finish of a woman, third") << SayFinish(5, QStringLiteral("Eva Černá"), 3)
                                              << QStringLiteral("Číslo 5, Eva Černá, třetí.");
    QTest::newRow("retirement") << SayRetirement(4, QStringLiteral("Jan Novák"))
                                << QStringLiteral("Číslo 4, Jan Novák, odstoupil.");
    QTest::newRow("retirement of a woman") << SayRetirement(4, QStringLiteral("Jana Nováková"))
                                           << QStringLiteral("Číslo 4, Jana Nováková, odstoupila.");
    // Only the first three names are spoken, so the fourth rider in this row is dropped. The verb
    // follows the winner's gender, and each later ordinal follows the gender of its own rider.
    QTest::newRow("heat winners")
        << SayHeatWinners(3, {QStringLiteral("Jiří Dvořák"), QStringLiteral("Jan Novák"), QStringLiteral("Petr Malý"),
                              QStringLiteral("Karel Hruby")})
        << QStringLiteral("Jízdu 3 vyhrál Jiří Dvořák, druhý Jan Novák, třetí Petr Malý.");
    QTest::newRow("heat winners, women")
        << SayHeatWinners(2, {QStringLiteral("Eva Černá"), QStringLiteral("Jana Nováková"), QStringLiteral("Jan Novák")})
        << QStringLiteral("Jízdu 2 vyhrála Eva Černá, druhá Jana Nováková, třetí Jan Novák.");
    QTest::newRow("heat winners, two finishers") << SayHeatWinners(5, {QStringLiteral("Jan Novák"), QStringLiteral("Petr Malý")})
                                                 << QStringLiteral("Jízdu 5 vyhrál Jan Novák, druhý Petr Malý.");
    QTest::newRow("heat winners, one finisher") << SayHeatWinners(1, {QStringLiteral("Jan Novák")})
                                                << QStringLiteral("Jízdu 1 vyhrál Jan Novák.");
    // With no finishers the sentence is empty rather than a bare heat number.
    QTest::newRow("heat winners, nobody finished") << SayHeatWinners(1, {}) << QString();
    QTest::newRow("run-off winners") << SayHeatWinners(7, {QStringLiteral("Jiří Dvořák"), QStringLiteral("Jan Novák")})
                                     << QStringLiteral("Rozjížďku o vítěze vyhrál Jiří Dvořák, druhý Jan Novák.");
    // After "s" the points take the instrumental case: 1 gives "bodem", while every other count
    // tested here (0, 2, 5, 21 and 27) gives "body".
    QTest::newRow("leader with 27 points") << SayLeaders({QStringLiteral("Jiří Dvořák")}, 27)
                                           << QStringLiteral("Vede Jiří Dvořák s 27 body.");
    QTest::newRow("leader with 1 point") << SayLeaders({QStringLiteral("Jiří Dvořák")}, 1)
                                         << QStringLiteral("Vede Jiří Dvořák s 1 bodem.");
    QTest::newRow("leader with 0 points") << SayLeaders({QStringLiteral("Jiří Dvořák")}, 0)
                                          << QStringLiteral("Vede Jiří Dvořák s 0 body.");
    QTest::newRow("leader with 2 points") << SayLeaders({QStringLiteral("Jana Nováková")}, 2)
                                          << QStringLiteral("Vede Jana Nováková s 2 body.");
    QTest::newRow("leader with 5 points") << SayLeaders({QStringLiteral("Jan Novák")}, 5)
                                          << QStringLiteral("Vede Jan Novák s 5 body.");
    QTest::newRow("leader with 21 points") << SayLeaders({QStringLiteral("Jan Novák")}, 21)
                                           << QStringLiteral("Vede Jan Novák s 21 body.");
    // Several leaders switch the verb to the plural "Vedou". Their names are joined with commas,
    // and the last one with "a".
    QTest::newRow("two leaders") << SayLeaders({QStringLiteral("Jiří Dvořák"), QStringLiteral("Jan Novák")}, 20)
                                 << QStringLiteral("Vedou Jiří Dvořák a Jan Novák s 20 body.");
    QTest::newRow("three leaders")
        << SayLeaders({QStringLiteral("Jiří Dvořák"), QStringLiteral("Jan Novák"), QStringLiteral("Eva Černá")}, 10)
        << QStringLiteral("Vedou Jiří Dvořák, Jan Novák a Eva Černá s 10 body.");
    // The champion sentence uses "Vítězem" or "Vítězkou" according to the gender of the name.
    QTest::newRow("champion") << SayChampion(QStringLiteral("Jiří Dvořák"))
                              << QStringLiteral("Vítězem Grand Prix ZEVA je Jiří Dvořák!");
    QTest::newRow("champion, a woman") << SayChampion(QStringLiteral("Jana Nováková"))
                                       << QStringLiteral("Vítězkou Grand Prix ZEVA je Jana Nováková!");
    QTest::newRow("voice on") << SayVoiceOn() << QStringLiteral("Hlas zapnut");
    QTest::newRow("voice off") << SayVoiceOff() << QStringLiteral("Hlas vypnut");
}

void TestAnnouncements::sentences()
{
    QFETCH(QString, said);
    QFETCH(QString, expected);
    QCOMPARE(said, expected);
}

void TestAnnouncements::ordinals_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("male");
    QTest::addColumn<QString>("female");
    const QStringList male = {QStringLiteral("první"), QStringLiteral("druhý"),  QStringLiteral("třetí"),
                              QStringLiteral("čtvrtý"), QStringLiteral("pátý"),  QStringLiteral("šestý"),
                              QStringLiteral("sedmý"),  QStringLiteral("osmý"),  QStringLiteral("devátý"),
                              QStringLiteral("desátý")};
    const QStringList female = {QStringLiteral("první"), QStringLiteral("druhá"),  QStringLiteral("třetí"),
                                QStringLiteral("čtvrtá"), QStringLiteral("pátá"),  QStringLiteral("šestá"),
                                QStringLiteral("sedmá"),  QStringLiteral("osmá"),  QStringLiteral("devátá"),
                                QStringLiteral("desátá")};
    // Rows 1 to 10 are named by their number through addRow's printf-style format. Each row takes
    // the entry at index place − 1 from both lists.
    for (int place = 1; place <= 10; ++place)
        QTest::addRow("%d", place) << place << male.at(place - 1) << female.at(place - 1);
    // Past ten the lists have no word, so the expected text is the number followed by a dot, the
    // same for both genders.
    QTest::newRow("beyond ten") << 11 << QStringLiteral("11.") << QStringLiteral("11.");
}

void TestAnnouncements::ordinals()
{
    QFETCH(int, place);
    QFETCH(QString, male);
    QFETCH(QString, female);
    QCOMPARE(OrdinalWord(place, Gender::Male), male);
    QCOMPARE(OrdinalWord(place, Gender::Female), female);
}

// A name counts as female only when its last word ends in an accented á. This is judged after
// trimming blanks, ignoring capitals, and treating a decomposed accent like the precomposed
// letter. A plain "a", a first name in -á and an empty name all count as male.
void TestAnnouncements::gender_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("female");
    QTest::newRow("-ová") << QStringLiteral("Jana Nováková") << true;
    QTest::newRow("-á") << QStringLiteral("Eva Černá") << true;
    QTest::newRow("capitals") << QStringLiteral("EVA ČERNÁ") << true;
    QTest::newRow("surname alone") << QStringLiteral("Svobodová") << true;
    QTest::newRow("blanks around") << QStringLiteral("  Eva  Malá ") << true;
    QTest::newRow("decomposed á") << QStringLiteral("Eva Mala\u0301") << true;
    QTest::newRow("-ý") << QStringLiteral("Tomáš Černý") << false;
    QTest::newRow("first name in -á") << QStringLiteral("Olgá Novák") << false;
    QTest::newRow("-a without accent") << QStringLiteral("Jan Skála Kopta") << false;
    QTest::newRow("-ák") << QStringLiteral("Jiří Dvořák") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestAnnouncements::gender()
{
    QFETCH(QString, name);
    QFETCH(bool, female);
    // Comparing with Gender::Female keeps the check a plain yes or no, however many other values
    // Gender has.
    QCOMPARE(GenderOfName(name) == Gender::Female, female);
}

// The APPLESS main runs the tests without creating a QApplication object, which is enough here
// because only strings are built.
QTEST_APPLESS_MAIN(TestAnnouncements)
#include "tst_announcements.moc"
