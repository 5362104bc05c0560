// The champion screen of a day that belongs to a season shows the season's
// standings with the day counted; a day of its own shows the champion alone.

#include "../../race/season/SeasonDays.h"
#include "ResultsTestHelpers.h"
#include "screens/results/ChampionScreen.h"
#include "ui/Twips.h"

#include <QTableWidget>

class TestChampionScreen : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_ui = std::make_unique<testsupport::UiTestMode>(); }
    void cleanup() { m_ui.reset(); }

    void theSeasonUnderTheChampion()
    {
        seasontest::ThreeDays days;
        QString error;
        QVERIFY2(days.make(&error), qPrintable(error));
        race::RaceDay day;
        QVERIFY2(days.horice.load(&day, &error), qPrintable(error));

        {
            // The season file lies elsewhere and is not named: the screen as ever.
            ChampionScreen alone(nullptr, day);
            QCOMPARE(championcontrols::NameLabel(&alone)->text(), QStringLiteral("Adam"));
            QVERIFY(!championcontrols::SeasonPanelOf(&alone));
            QCOMPARE(alone.size(), QSize(ui::Tw(9465), ui::Tw(5040)));
        }

        day.setSeasonFile(days.seasonPath);
        ChampionScreen screen(nullptr, day);
        QCOMPARE(championcontrols::NameLabel(&screen)->text(), QStringLiteral("Adam"));
        QVERIFY(screen.height() > ui::Tw(5040));
        QCOMPARE(championcontrols::SeasonTitle(&screen)->text(),
                 QStringLiteral("Pořadí sezóny Pohár ZEVA 2026"));
        auto *table = championcontrols::SeasonTable(&screen);
        QCOMPARE(table->rowCount(), 5);
        QCOMPARE(table->horizontalHeaderItem(5)->text(), QStringLiteral("Cheb (probíhá)"));
        QStringList first;
        for (int column = 0; column < table->columnCount(); ++column)
            first << table->item(0, column)->text();
        QCOMPARE(first, (QStringList{QStringLiteral("1."), QStringLiteral("Adam"), QStringLiteral("50"),
                                     QStringLiteral("1"), QStringLiteral("1"), QString()}));
        resultstest::SavePicture(&screen, QStringLiteral("champion-season"));
    }

    // A season file beside the day that cannot be read is told on the screen,
    // and the champion is named all the same.
    void aBrokenSeasonIsTold()
    {
        testsupport::RaceFolder folder(2);
        QString error;
        QVERIFY2(seasontest::MakeDay(folder, {QStringLiteral("Adam"), QStringLiteral("Bára"), QStringLiteral("Cyril"),
                                              QStringLiteral("Dan")},
                                     {1, 1, 1, 1, 1, 2}, 0, &error),
                 qPrintable(error));
        seasontest::WriteSeasonFile(QFileInfo(folder.configPath()).absolutePath(),
                                    {QStringLiteral("Sezóna"), QStringLiteral("body: x"), folder.configPath()});
        race::RaceDay day;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        ChampionScreen screen(nullptr, day);
        QCOMPARE(championcontrols::NameLabel(&screen)->text(), QStringLiteral("Adam"));
        const QString message = championcontrols::SeasonMessage(&screen)->text();
        QVERIFY2(message.startsWith(QStringLiteral("Pořadí sezóny nelze ukázat.")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("řádek 2")), qPrintable(message));
        resultstest::SavePicture(&screen, QStringLiteral("champion-season-broken"));
    }

private:
    std::unique_ptr<testsupport::UiTestMode> m_ui;
};

QTEST_MAIN(TestChampionScreen)
#include "tst_championscreen.moc"
