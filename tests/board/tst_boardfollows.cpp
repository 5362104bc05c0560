// The board follows the race day and what the screens tell of the operator's
// screen: the draw's poster before the draw, the start list after
// it, the standings (or the final standings once decided) at start-up, a
// heat as its screen shows it, a ridden heat's result while the operator
// looks at it, the standings again after; the champion's moment while the
// champion screen is up, the final standings after it. Between heats each
// made from the results model, and only after the operator's own screen has
// been shown.

#include "board/BoardFeed.h"
#include "board/BoardFollower.h"
#include "board/ScreenState.h"
#include "race/heat/HeatHistory.h"
#include "screens/main/MainScreen.h"
#include "support/FakeOutside.h"
#include "support/MainControls.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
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
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("firstRow");
        QTest::addColumn<int>("rows");
        QTest::newRow("the draw's poster before the draw")
            << QStringLiteral("draw-blank-lines") << int(race::BoardPhase::Draw) << u"Grand Prix ZEVA"_qs
            << u"13. 6. 2026"_qs << QStringList() << 0;
        QTest::newRow("start list before the first heat")
            << QStringLiteral("raceday-four") << int(race::BoardPhase::StartList) << u"Startovní listina"_qs
            << QString() << QStringList{u"1"_qs, u"Jan Novák"_qs} << 4;
        QTest::newRow("champion of a decided race")
            << QStringLiteral("results-final") << int(race::BoardPhase::Champion) << u"Konečné pořadí"_qs
            << QString() << QStringList{u"1."_qs, u"2"_qs, u"<i>Ivan Král"_qs, u"30"_qs} << 4;
    }
    void mainScreenTellsTheBoard()
    {
        QFETCH(QString, fixture);
        QFETCH(int, phase);
        QFETCH(QString, title);
        QFETCH(QString, date);
        QFETCH(QStringList, firstRow);
        QFETCH(int, rows);
        testsupport::UiTestMode ui;
        testsupport::FakeOutside world;
        RaceFolder folder;
        folder.copyFixture(fixture);
        BoardFeed feed;
        MainScreen screen(world.outside(), folder.configPath());
        ScreenState screens;
        screens.follow(screen);
        const BoardFollower follower(screen.raceDay(), screens, feed, world.clock);
        QVERIFY(screen.start());
        screen.show();
        QTRY_COMPARE(int(feed.content().phase), phase);
        QCOMPARE(feed.content().title, title);
        QCOMPARE(feed.content().date, date);
        QCOMPARE(feed.content().rows.size(), rows);
        if (rows > 0)
            QCOMPARE(feed.content().rows.first().cells, firstRow);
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
        QCOMPARE(duringHeat.heat, 2);
        QCOMPARE(duringHeat.title, u"Výsledky 2. jízdy"_qs);
        QCOMPARE(duringHeat.rows.size(), 2);
        QCOMPARE(duringHeat.rows.at(0).cells,
                 (QStringList{u"1."_qs, u"1"_qs, u"Jiří Dvořák"_qs, u"1:10,02"_qs, u"10"_qs}));
        QCOMPARE(duringHeat.rows.at(1).cells,
                 (QStringList{u"DNF"_qs, u"3"_qs, u"Tomáš Černý"_qs, u"DNF, 2. kolo"_qs, u"7"_qs}));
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
        ScreenState screens;
        screens.follow(screen);
        const BoardFollower follower(screen.raceDay(), screens, feed, world.clock);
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
        ScreenState screens;
        screens.follow(screen);
        const BoardFollower follower(screen.raceDay(), screens, feed, world.clock);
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
        ScreenState screens;
        BoardFeed feed;
        const BoardFollower follower(day, screens, feed, world.clock);
        QString error;
        QVERIFY2(day.load(folder.configPath(), &error), qPrintable(error));
        race::HeatSetup setup;
        QVERIFY2(day.heatSetup(1, &setup, &error), qPrintable(error));
        race::HeatHistory heat{race::HeatRun(setup)};
        QVERIFY(heat.start(36000.0));
        screens.showHeat(heat);
        QCOMPARE(feed.content().phase, race::BoardPhase::Running);
        QTest::qWait(20);
        QCOMPARE(feed.content().phase, race::BoardPhase::Running);
        // The race clock ticking on the heat's screen ticks on the board.
        screens.tickClock(61000);
        QCOMPARE(feed.content().clock, u"01:01:00"_qs);

        // Lane 1 Jan Novák (1), lane 2 Eva Černá (2), five laps.
        qint64 ms = 61000;
        for (int lap = 1; lap <= 5; ++lap) {
            for (int lane = 1; lane <= 2; ++lane) {
                QVERIFY(heat.lapPress(lane, ms += 1000));
                screens.showHeat(heat);
                QCOMPARE(feed.content().rows.at(lane - 1).cells.at(3), QString::number(lap));
            }
            QCOMPARE(feed.content().lap, lap < 5 ? u"Kolo %1/5"_qs.arg(lap + 1) : u"FINISH"_qs);
        }
        QVERIFY(heat.isComplete());
        QVERIFY2(day.confirmHeat(heat.run(), &error), qPrintable(error));
        QTest::qWait(20);
        const QList<race::BoardRow> finished{
            {{u"1."_qs, u"1"_qs, u"Jan Novák"_qs, u"5"_qs, u"1:10,00"_qs}, race::BoardRow::State::Finished},
            {{u"2."_qs, u"2"_qs, u"Eva Černá"_qs, u"5"_qs, u"1:11,00"_qs}, race::BoardRow::State::Finished}};
        QCOMPARE(feed.content().phase, race::BoardPhase::Running);
        QCOMPARE(feed.content().rows, finished);
        QCOMPARE(feed.content().clock, u"01:10:00"_qs);

        screens.showScreen(OnScreen::HeatResults, 1);
        QTRY_COMPARE(feed.content().phase, race::BoardPhase::HeatResult);
        QCOMPARE(feed.content().heat, 1);
        screens.showScreen(OnScreen::Main);
        QTRY_COMPARE(feed.content().phase, race::BoardPhase::Standings);
    }

    // What the screens tell is kept: a heat's screen coming up, its presses,
    // its clock alone, the results of a heat, the champion, the main screen
    // again; nothing of it reaches the race day or its data folder.
    void whatIsOnScreen()
    {
        RaceFolder folder;
        folder.copyFixture(QStringLiteral("raceday-four"));
        race::RaceDay day;
        QString error;
        QVERIFY2(day.load(folder.configPath(), &error), qPrintable(error));
        const QStringList filesBefore = QDir(folder.path()).entryList(QDir::Files);
        QSignalSpy stored(&day, &race::RaceDay::changed);
        ScreenState screens;
        QStringList told;
        connect(&screens, &ScreenState::screenChanged, [&] { told << u"screen"_qs; });
        connect(&screens, &ScreenState::heatChanged, [&] { told << u"heat"_qs; });
        connect(&screens, &ScreenState::clockTicked, [&] { told << u"clock"_qs; });
        QCOMPARE(screens.screen(), OnScreen::Main);
        QVERIFY(!screens.heatShown());

        race::HeatSetup setup;
        QVERIFY2(day.heatSetup(2, &setup, &error), qPrintable(error));
        race::HeatHistory heat{race::HeatRun(setup)};
        screens.showHeat(heat);
        QVERIFY(heat.start(36000.0));
        screens.showHeat(heat);
        screens.tickClock(1234);
        QCOMPARE(screens.screen(), OnScreen::Heat);
        QCOMPARE(screens.heat(), 2);
        QVERIFY(screens.heatShown());
        QCOMPARE(screens.heatShown()->actions(), heat.actions());
        QCOMPARE(screens.heatShown()->display().clockMs, 1234);

        screens.showScreen(OnScreen::Main);
        QVERIFY(!screens.heatShown());
        screens.showScreen(OnScreen::HeatResults, 1);
        QCOMPARE(screens.heat(), 1);
        screens.showScreen(OnScreen::Champion);
        QCOMPARE(screens.heat(), 0);
        QCOMPARE(told, (QStringList{u"screen"_qs, u"heat"_qs, u"clock"_qs, u"screen"_qs, u"screen"_qs,
                                    u"screen"_qs}));
        QCOMPARE(stored.size(), 0);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), filesBefore);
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
