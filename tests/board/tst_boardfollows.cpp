// The board follows the race day and what the screens report to it of the
// operator's screen: the draw's poster before the draw, the start list after
// it, the standings (or the final standings once decided) at start-up, a
// heat as its screen shows it, a ridden heat's result while the operator
// looks at it, the standings again after; the champion's moment while the
// champion screen is up, the final standings after it. Between heats each
// made from the results model, and only after the operator's own screen has
// been shown.

#include "board/BoardFeed.h"
#include "board/BoardFollower.h"
#include "race/board/BoardBuilders.h"
#include "race/heat/HeatHistory.h"
#include "race/results/ResultsModel.h"
#include "screens/main/MainScreen.h"
#include "support/FakeOutside.h"
#include "support/MainControls.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"

#include <QApplication>
#include <QTest>

using testsupport::RaceFolder;

class TestBoardFollows : public QObject
{
    Q_OBJECT

private slots:
    void mainScreenTellsTheBoard_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("phase");
        QTest::newRow("the draw's poster before the draw")
            << QStringLiteral("draw-blank-lines") << int(race::BoardPhase::Draw);
        QTest::newRow("start list before the first heat")
            << QStringLiteral("raceday-four") << int(race::BoardPhase::StartList);
        QTest::newRow("champion of a decided race")
            << QStringLiteral("results-final") << int(race::BoardPhase::Champion);
    }
    void mainScreenTellsTheBoard()
    {
        QFETCH(QString, fixture);
        QFETCH(int, phase);
        testsupport::UiTestMode ui;
        testsupport::FakeOutside world;
        RaceFolder folder;
        folder.copyFixture(fixture);
        BoardFeed feed;
        MainScreen screen(world.outside(), folder.configPath());
        const BoardFollower follower(screen.raceDay(), feed, world.clock);
        QVERIFY(screen.start());
        screen.show();
        QTRY_COMPARE(int(feed.content().phase), phase);
        QVERIFY(feed.content().sameShown(
            race::BoardBetweenHeats(race::BuildRaceResults(screen.raceDay()), world.clock.dateTime.date())));
        if (phase == int(race::BoardPhase::Draw))
            QCOMPARE(feed.content().date, QStringLiteral("13. 6. 2026"));
        if (phase != int(race::BoardPhase::Champion))
            return;

        // A ridden heat opened from the main screen: its result while the
        // operator's screen is up, made after that screen was shown.
        bool shownFirst = false;
        race::BoardContent duringHeat;
        ui::QueueModalHandler([&](ui::ModalScreen *) {
            shownFirst = feed.content().phase != race::BoardPhase::HeatResult;
            QTRY_COMPARE(feed.content().phase, race::BoardPhase::HeatResult);
            duringHeat = feed.content();
        });
        QTest::mouseClick(screen.heatIcon(2), Qt::LeftButton);
        QVERIFY(shownFirst);
        QVERIFY(duringHeat.sameShown(race::BoardHeatResult(race::BuildRaceResults(screen.raceDay()), 2)));
        QTRY_COMPARE(feed.content().phase, race::BoardPhase::Champion);
        screen.hide();
    }

    // The race closed instead of the run-off: the champion's name alone while
    // the champion screen is up, then the final standings.
    void championsMomentThenFinalStandings()
    {
        testsupport::UiTestMode ui;
        testsupport::FakeOutside world;
        RaceFolder folder;
        WriteLevelAfterSixHeats(folder);
        BoardFeed feed;
        MainScreen screen(world.outside(), folder.configPath());
        const BoardFollower follower(screen.raceDay(), feed, world.clock);
        QVERIFY(screen.start());
        screen.show();
        QTRY_COMPARE(feed.content().phase, race::BoardPhase::Standings);

        race::BoardContent duringChampion;
        ui::QueueModalHandler([&](ui::ModalScreen *) {
            QTRY_COMPARE(feed.content().phase, race::BoardPhase::Winner);
            duringChampion = feed.content();
        });
        ui::QueueAnswer(true);
        QTest::mouseDClick(maincontrols::CloseRaceLabel(&screen), Qt::LeftButton);
        QVERIFY(screen.raceDay().isFinished());
        // The champion, Eva Černá, is named as a woman.
        QCOMPARE(duringChampion.champion, QStringLiteral("Eva Černá"));
        QCOMPARE(duringChampion.title, QStringLiteral("Vítězka Grand Prix ZEVA"));
        QCOMPARE(duringChampion.champion, screen.raceDay().championName());
        QTRY_COMPARE(feed.content().phase, race::BoardPhase::Champion);
        QCOMPARE(feed.content().champion, screen.raceDay().championName());
        // A day of its own: the board stays with the day.
        QVERIFY(!follower.seasonTurns().isTurning());
        screen.hide();
    }

    // A day of a season: after the champion the board takes turns with the
    // season's standings, this day counted.
    void aSeasonTakesTurnsAfterTheChampion()
    {
        testsupport::UiTestMode ui;
        testsupport::FakeOutside world;
        RaceFolder folder;
        WriteLevelAfterSixHeats(folder);
        folder.writeLines(QStringLiteral("sezona.txt"),
                          {QStringLiteral("Pohár"), folder.configPath() + QStringLiteral(";Dnes")});
        BoardFeed feed;
        MainScreen screen(world.outside(), folder.configPath());
        const BoardFollower follower(screen.raceDay(), feed, world.clock);
        QVERIFY(screen.start());
        screen.show();
        ui::QueueModalHandler([](ui::ModalScreen *) {});
        ui::QueueAnswer(true);
        QTest::mouseDClick(maincontrols::CloseRaceLabel(&screen), Qt::LeftButton);
        QVERIFY(screen.raceDay().isFinished());
        QTRY_COMPARE(feed.content().phase, race::BoardPhase::Champion);
        QVERIFY(follower.seasonTurns().isTurning());
        const race::BoardContent &season = follower.seasonTurns().season();
        QCOMPARE(season.title, QStringLiteral("Pořadí sezóny Pohár"));
        // Closed level on points, the two share the day's first place and
        // the season's points of a win.
        QCOMPARE(season.rows.size(), 2);
        for (const race::BoardRow &row : season.rows) {
            QCOMPARE(row.cells.at(0), QStringLiteral("1-2."));
            QCOMPARE(row.cells.mid(2), (QStringList{QStringLiteral("1."), QStringLiteral("25")}));
        }

        // No turns while a heat's results are up; they go on afterwards.
        bool turningDuringResults = true;
        ui::QueueModalHandler([&](ui::ModalScreen *) {
            QTRY_COMPARE(feed.content().phase, race::BoardPhase::HeatResult);
            turningDuringResults = follower.seasonTurns().isTurning();
        });
        QTest::mouseClick(screen.heatIcon(2), Qt::LeftButton);
        QVERIFY(!turningDuringResults);
        QVERIFY(follower.seasonTurns().isTurning());
        QTRY_COMPARE(feed.content().phase, race::BoardPhase::Champion);
        screen.hide();
    }

    // A heat on its screen is on the board at once, press by press; stored,
    // it stays there until the operator leaves its screen. A heat shown
    // before the event loop runs (one recovered at start-up) is not pushed
    // aside by the standings its load asked for.
    void theHeatStaysUntilItsScreenIsLeft()
    {
        testsupport::FakeOutside world;
        RaceFolder folder;
        folder.copyFixture(QStringLiteral("raceday-four"));
        race::RaceDay day;
        BoardFeed feed;
        const BoardFollower follower(day, feed, world.clock);
        QString error;
        QVERIFY2(day.load(folder.configPath(), &error), qPrintable(error));
        race::HeatSetup setup;
        QVERIFY2(day.heatSetup(1, &setup, &error), qPrintable(error));
        race::HeatHistory heat{race::HeatRun(setup)};
        QVERIFY(heat.start(36000.0));
        day.showHeat(heat);
        QCOMPARE(feed.content().phase, race::BoardPhase::Running);
        QTest::qWait(20);
        QCOMPARE(feed.content().phase, race::BoardPhase::Running);
        // The race clock ticking on the heat's screen ticks on the board.
        heat.clockTick(61000);
        day.showHeat(heat, true);
        QCOMPARE(feed.content().clock, race::BoardClock(heat));
        QVERIFY(feed.content().clock != race::BoardClock(heat.run()));

        qint64 ms = 61000;
        for (int lap = 1; lap <= setup.lapCount; ++lap) {
            for (int lane = 1; lane <= setup.riders.size(); ++lane) {
                QVERIFY(heat.lapPress(lane, ms += 1000));
                day.showHeat(heat);
                QVERIFY(feed.content().sameShown(race::BoardFromHeat(heat)));
            }
        }
        QVERIFY(heat.isComplete());
        QVERIFY2(day.confirmHeat(heat.run(), &error), qPrintable(error));
        QTest::qWait(20);
        QVERIFY(feed.content().sameShown(race::BoardFromHeat(heat)));

        day.showOnScreen(race::OnScreen::HeatResults, 1);
        QTRY_COMPARE(feed.content().phase, race::BoardPhase::HeatResult);
        QCOMPARE(feed.content().heat, 1);
        day.showOnScreen(race::OnScreen::Main);
        QTRY_COMPARE(feed.content().phase, race::BoardPhase::Standings);
    }

private:
    // Two riders level on points after heat 6: the race can be closed.
    static void WriteLevelAfterSixHeats(const RaceFolder &folder)
    {
        const QStringList names{QStringLiteral("Eva Černá"), QStringLiteral("Jan Novák")};
        folder.writeLines(QStringLiteral("roster.dat"), names);
        folder.writeLines(QStringLiteral("table.dat"),
                          {names.at(0), QStringLiteral("30"), QStringLiteral("3"), QStringLiteral("1"),
                           QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), names.at(1),
                           QStringLiteral("30"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("2"),
                           QStringLiteral("2"), QStringLiteral("0")});
        for (int heat = 1; heat <= 6; ++heat)
            folder.writeLines(QStringLiteral("jizda%1.dat").arg(heat),
                              {names.at(0), QStringLiteral("80,5"), names.at(1), QStringLiteral("81")});
    }
};

QTEST_MAIN(TestBoardFollows)
#include "tst_boardfollows.moc"
