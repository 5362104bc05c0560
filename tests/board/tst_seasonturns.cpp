// After the champion of a day of a season the board takes turns between the
// day's final standings and the season's; a heat's results looked at hold
// the turns, which go on from the day's standings afterwards.

#include "board/BoardFeed.h"
#include "board/BoardWindow.h"
#include "board/SeasonTurns.h"
#include "race/RaceDay.h"
#include "race/board/BoardBuilders.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTest>

#include <optional>

using testsupport::RaceFolder;

class TestSeasonTurns : public QObject
{
    Q_OBJECT
private slots:
    void turnsBetweenTheDayAndTheSeason()
    {
        RaceFolder folder;
        folder.copyFixture(QStringLiteral("results-final"));
        folder.writeLines(QStringLiteral("sezona.txt"), {QStringLiteral("Pohár"), folder.configPath()});
        race::RaceDay day;
        QString error;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));

        BoardFeed feed;
        QStringList shown;   // the titles, in the order shown
        SeasonTurns turns(100);
        // The turns are held as soon as holdAt titles are shown, so that a
        // busy machine cannot run past the count looked for.
        std::optional<SeasonTurns::Held> held;
        qsizetype holdAt = 2;
        connect(&feed, &BoardFeed::changed, this, [&] {
            shown << feed.content().title;
            if (shown.size() == holdAt)
                held.emplace(turns);
        });
        // What the feed shows already: the day's standings in this test.
        const race::BoardContent standings = feed.content();
        turns.startFor(&feed, day, [&] { feed.show(standings); });
        QVERIFY(turns.isTurning());
        const QString season = QStringLiteral("Pořadí sezóny Pohár");
        const QString dayTitle = standings.title;
        QTRY_COMPARE(shown.size(), 2);
        QVERIFY(!turns.isTurning());
        QTest::qWait(300);
        QCOMPARE(shown, (QStringList{season, dayTitle}));
        // Going on (from the day's standings, which the screens show again):
        // the season comes next.
        holdAt = 3;
        held.reset();
        QVERIFY(turns.isTurning());
        QTRY_COMPARE(shown.size(), 3);
        QCOMPARE(shown.last(), season);

        // A picture of the season on the board, for a person to look at.
        BoardWindow window(feed);
        window.resize(1920, 1080);
        QVERIFY(QDir().mkpath(QStringLiteral(GPZ_BUILD_DIR "/screenshots")));
        QVERIFY(window.grab().save(QStringLiteral(GPZ_BUILD_DIR "/screenshots/board-season.png")));
    }

    void noTurnsWithoutASeasonToShow_data()
    {
        QTest::addColumn<QStringList>("seasonFile");   // empty: none
        QTest::newRow("no season file") << QStringList{};
        QTest::newRow("a season file that cannot be read") << QStringList{QStringLiteral("Pohár")};
    }
    void noTurnsWithoutASeasonToShow()
    {
        QFETCH(QStringList, seasonFile);
        RaceFolder folder;
        folder.copyFixture(QStringLiteral("results-final"));
        if (!seasonFile.isEmpty())
            folder.writeLines(QStringLiteral("sezona.txt"), seasonFile);
        race::RaceDay day;
        QString error;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        BoardFeed feed;
        SeasonTurns turns(20);
        turns.startFor(&feed, day, [] {});
        QVERIFY(!turns.isTurning());
        const SeasonTurns::Held held(turns);
        QVERIFY(!turns.isTurning());
    }
};

QTEST_MAIN(TestSeasonTurns)
#include "tst_seasonturns.moc"
