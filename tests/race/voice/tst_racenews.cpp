// What the announcer tells of a race: a heat's state as its screen shows
// it, with undo and a heat rebuilt after a crash, and the race day's stored
// changes.

#include "race/RaceDay.h"
#include "race/voice/RaceNews.h"
#include "support/FakeOutside.h"
#include "support/RaceFolder.h"
#include "race/voice/HeatOfThree.h"

#include <QtTest>

using namespace race;
using testsupport::RaceFolder;

namespace {

QStringList Texts(const News &news)
{
    QStringList texts;
    for (const Announcement &a : news.said)
        texts << a.text;
    return texts;
}

} // namespace

class TestRaceNews : public QObject
{
    Q_OBJECT
private slots:
    void wholeHeat();
    void rebuiltHeatIsNotToldAgain();
    void lastLapTakenBack();
    void withdrawnFinishIsToldAgainWhenRedone();
    void heatLeftWithoutConfirming();
    void storedHeatIsNotCut();
    void raceDecided();
};

void TestRaceNews::wholeHeat()
{
    HeatOfThree h(2);
    QVERIFY2(h.loaded, qPrintable(h.error));
    HeatHistory &history = h.history;
    RaceDay &day = h.day;
    RaceNews news;
    const auto shown = [&] { return news.heatShown(history.run()); };

    QVERIFY(Texts(shown()).isEmpty());   // the line-up
    QVERIFY(history.start(36000.0));
    QCOMPARE(Texts(shown()), QStringList{u"Jízda 2, start!"_qs});
    QVERIFY(history.lapPress(3, 30000));
    QCOMPARE(Texts(shown()), QStringList{u"Poslední kolo!"_qs});
    QVERIFY(history.lapPress(2, 30500));
    QVERIFY(Texts(shown()).isEmpty());   // laps are not told
    QVERIFY(history.retire(1, 40000));
    News told = shown();
    QCOMPARE(Texts(told), QStringList{u"Číslo 3, Eva Černá, odstoupila."_qs});
    QCOMPARE(told.said.first().kind, Announcement::Kind::Retirement);
    QVERIFY(history.lapPress(2, 61000));
    told = shown();
    QCOMPARE(Texts(told), QStringList{u"Číslo 1, Jan Novák, první."_qs});
    QCOMPARE(told.said.first().key, u"finish:1:1"_qs);

    // Jan's finish taken back, Petr finishes first instead.
    QVERIFY(history.undo());
    told = shown();
    QVERIFY(told.said.isEmpty());
    QCOMPARE(told.withdrawn, QStringList{u"finish:1:1"_qs});
    QVERIFY(history.lapPress(3, 62000));
    QCOMPARE(Texts(shown()), QStringList{u"Číslo 2, Petr Dvořák, první."_qs});
    QVERIFY(history.lapPress(2, 64500));
    QCOMPARE(Texts(shown()), QStringList{u"Číslo 1, Jan Novák, druhý."_qs});

    QString error;
    QVERIFY2(day.confirmHeat(history.run(), &error), qPrintable(error));
    QCOMPARE(Texts(news.raceChanged(day, RaceChange::HeatStored, 2)),
             (QStringList{u"Jízdu 2 vyhrál Petr Dvořák, druhý Jan Novák."_qs, u"Vede Petr Dvořák s 10 body."_qs}));
    // Confirmed, its screen left: what is still to be said of the heat
    // stays; the heat is no longer followed.
    news.heatStored(2);
    const News confirmed = news.heatLeft();
    QVERIFY(!confirmed.heatLeft);
    QVERIFY(confirmed.said.isEmpty() && confirmed.withdrawn.isEmpty());
    QVERIFY(!news.heatLeft().heatLeft);
}

void TestRaceNews::rebuiltHeatIsNotToldAgain()
{
    HeatOfThree h(2);
    QVERIFY2(h.loaded, qPrintable(h.error));
    const HeatSetup &setup = h.setup;
    HeatHistory &before = h.history;
    QVERIFY(before.start(36000.0));
    QVERIFY(before.lapPress(3, 30000));
    QVERIFY(before.lapPress(3, 60000));
    QVERIFY(before.retire(1, 61000));

    // The heat rebuilt after a crash: first seen running, with its last lap,
    // a finish and a retirement behind it.
    HeatHistory history{HeatRun::Replayed(setup, before.run().actions())};
    RaceNews news;
    const News first = news.heatShown(history.run());
    QVERIFY(first.said.isEmpty() && first.withdrawn.isEmpty() && !first.heatLeft);
    // Taking back the retirement and doing it again tells nothing: it was
    // told before the crash.
    QVERIFY(history.undo());
    QCOMPARE(news.heatShown(history.run()).withdrawn, QStringList{u"dnf:3"_qs});
    QVERIFY(history.redo());
    QVERIFY(news.heatShown(history.run()).said.isEmpty());
    QVERIFY(history.lapPress(2, 62000));
    QVERIFY(history.lapPress(2, 63000));
    QCOMPARE(Texts(news.heatShown(history.run())), QStringList{u"Číslo 1, Jan Novák, druhý."_qs});
}

void TestRaceNews::lastLapTakenBack()
{
    HeatOfThree h(2);
    QVERIFY2(h.loaded, qPrintable(h.error));
    HeatHistory &history = h.history;
    RaceDay &day = h.day;
    RaceNews news;
    news.heatShown(history.run());
    QVERIFY(history.start(36000.0));
    news.heatShown(history.run());
    QVERIFY(history.lapPress(3, 30000));
    QCOMPARE(Texts(news.heatShown(history.run())), QStringList{u"Poslední kolo!"_qs});
    QVERIFY(history.undo());
    QCOMPARE(news.heatShown(history.run()).withdrawn, QStringList{u"lastlap"_qs});
    // Said already (not unsaid): once per heat.
    QVERIFY(history.lapPress(2, 31000));
    QVERIFY(Texts(news.heatShown(history.run())).isEmpty());
    // A leader who finishes ends the last lap without taking it back.
    QVERIFY(history.lapPress(2, 61000));
    const News finish = news.heatShown(history.run());
    QVERIFY(finish.withdrawn.isEmpty());
    QCOMPARE(Texts(finish), QStringList{u"Číslo 1, Jan Novák, první."_qs});
}

void TestRaceNews::withdrawnFinishIsToldAgainWhenRedone()
{
    HeatOfThree h(1);
    QVERIFY2(h.loaded, qPrintable(h.error));
    HeatHistory &history = h.history;
    RaceDay &day = h.day;
    RaceNews news;
    news.heatShown(history.run());
    QVERIFY(history.start(36000.0));
    // One lap: the last lap from START on.
    QCOMPARE(Texts(news.heatShown(history.run())),
             (QStringList{u"Jízda 2, start!"_qs, u"Poslední kolo!"_qs}));
    QVERIFY(history.lapPress(1, 30000));
    QCOMPARE(Texts(news.heatShown(history.run())), QStringList{u"Číslo 3, Eva Černá, první."_qs});
    QVERIFY(history.undo());
    QCOMPARE(news.heatShown(history.run()).withdrawn, QStringList{u"finish:3:1"_qs});
    news.unsay(u"finish:3:1"_qs);   // it had not been said yet
    QVERIFY(history.redo());
    QCOMPARE(Texts(news.heatShown(history.run())), QStringList{u"Číslo 3, Eva Černá, první."_qs});
    QVERIFY(history.undo());
    news.heatShown(history.run());
    QVERIFY(history.redo());   // said this time: not again
    QVERIFY(Texts(news.heatShown(history.run())).isEmpty());
}

void TestRaceNews::heatLeftWithoutConfirming()
{
    HeatOfThree h(2);
    QVERIFY2(h.loaded, qPrintable(h.error));
    HeatHistory &history = h.history;
    RaceNews news;
    QVERIFY(!news.heatLeft().heatLeft);
    news.heatShown(history.run());
    QVERIFY(history.start(36000.0));
    news.heatShown(history.run());
    // Another heat's result stored cuts all the same.
    news.heatStored(3);
    // Cancelled: the main screen is up again.
    QVERIFY(news.heatLeft().heatLeft);
    // The same heat again from its line-up starts afresh.
    HeatHistory again{HeatRun(h.setup)};
    QVERIFY(!news.heatShown(again.run()).heatLeft);
    QVERIFY(again.start(37000.0));
    QCOMPARE(Texts(news.heatShown(again.run())), QStringList{u"Jízda 2, start!"_qs});
}

// A heat stored keeps what is still to be said of it, also when the next
// heat's screen comes up straight away.
void TestRaceNews::storedHeatIsNotCut()
{
    HeatOfThree h(2);
    QVERIFY2(h.loaded, qPrintable(h.error));
    RaceNews news;
    news.heatShown(h.history.run());
    QVERIFY(h.history.start(36000.0));
    news.heatShown(h.history.run());
    news.heatStored(2);
    HeatSetup next = h.setup;
    next.heat = 3;
    const News told = news.heatShown(HeatRun(next));
    QVERIFY(!told.heatLeft);
    QVERIFY(told.said.isEmpty() && told.withdrawn.isEmpty());
}

void TestRaceNews::raceDecided()
{
    RaceFolder folder;
    folder.copyFixture(QStringLiteral("results-final"));
    RaceDay day;
    QString error;
    QVERIFY2(folder.load(&day, &error), qPrintable(error));
    day.refresh();
    RaceNews news;
    QVERIFY(Texts(news.raceChanged(day, RaceChange::Drawn, 0)).isEmpty());
    QVERIFY(Texts(news.raceChanged(day, RaceChange::Reset, 0)).isEmpty());
    testsupport::FixedRandom random;
    QVERIFY(!day.decide(random).runoff);   // one leader after heat 6
    QVERIFY(day.isFinished());
    const QStringList said = Texts(news.raceChanged(day, RaceChange::Decided, 0));
    QCOMPARE(said, QStringList{QStringLiteral("Vítězem Grand Prix ZEVA je %1!").arg(day.championName())});
    QCOMPARE(Texts(news.raceChanged(day, RaceChange::Closed, 0)), said);
}

QTEST_GUILESS_MAIN(TestRaceNews)
#include "tst_racenews.moc"
