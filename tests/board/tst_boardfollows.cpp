// The board between heats follows the main screen: the standings (or the
// champion once decided) at start-up, a ridden heat's result while the
// operator looks at it, the standings again after. Each made from the results
// model, and only after the operator's own screen has been shown.

#include "board/BoardFeed.h"
#include "race/board/BoardBuilders.h"
#include "race/results/ResultsModel.h"
#include "screens/main/MainScreen.h"
#include "support/FakeOutside.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"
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
        QTest::newRow("standings before the first heat")
            << QStringLiteral("raceday-four") << int(race::BoardPhase::Standings);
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
        screen.setBoardFeed(&feed);
        QVERIFY(screen.start());
        screen.show();
        QTRY_COMPARE(int(feed.content().phase), phase);
        QVERIFY(feed.content().sameShown(race::BoardStandings(race::BuildRaceResults(screen.raceDay()))));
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
};

QTEST_MAIN(TestBoardFollows)
#include "tst_boardfollows.moc"
