#pragma once
// Helpers of the board tests: board contents of the phases at their largest,
// and a heat screen of three riders that tells a board feed.

#include "board/BoardFeed.h"
#include "board/BoardFollower.h"
#include "board/ScreenState.h"
#include "board/BoardSwitch.h"
#include "race/RaceDay.h"
#include "race/board/BoardBuilders.h"
#include "race/board/BoardContent.h"
#include "support/DayResults.h"
#include "screens/heat/HeatTestSupport.h"

#include <QApplication>

#include <memory>

namespace boardtest {

// The running order of a full heat on its last lap, a long name among them.
inline race::BoardContent RunningLastLap()
{
    race::BoardContent content;
    content.phase = race::BoardPhase::Running;
    content.title = QStringLiteral("3. jízda");
    content.clock = QStringLiteral("03:31:25");
    content.lap = QStringLiteral("Kolo 5/5");
    content.banner = QStringLiteral("POSLEDNÍ KOLO");
    content.columns = {QStringLiteral("Poř."), QStringLiteral("Č."), QStringLiteral("Jezdec"),
                       QStringLiteral("Kola"), QStringLiteral("Čas")};
    for (int i = 1; i <= 10; ++i) {
        const bool finished = i == 1;
        const bool retired = i == 10;
        const QString name = i == 4 ? QStringLiteral("Maximilián Ondřej Wolfgang Šťastný-Dvořáček z Lipé")
                                    : QStringLiteral("Jezdec Příjmení %1").arg(i);
        content.rows.append({{retired ? QStringLiteral("DNF") : QStringLiteral("%1.").arg(i),
                              QString::number(i + 7), name, QString::number(finished ? 5 : retired ? 2 : 4),
                              finished ? QStringLiteral("03:30:12") : QString()},
                             finished  ? race::BoardRow::State::Finished
                             : retired ? race::BoardRow::State::Retired
                                       : race::BoardRow::State::Normal});
    }
    return content;
}

// The standings of twenty riders; with champion, the final ones.
inline race::BoardContent Standings(bool champion)
{
    race::BoardContent content;
    content.phase = champion ? race::BoardPhase::Champion : race::BoardPhase::Standings;
    content.title = champion ? QStringLiteral("Konečné pořadí") : QStringLiteral("Průběžné pořadí");
    content.champion = champion ? QStringLiteral("Jan Novák") : QString();
    content.columns = {QStringLiteral("Poř."), QStringLiteral("Č."), QStringLiteral("Jezdec"),
                       QStringLiteral("Body")};
    for (int i = 1; i <= 20; ++i)
        content.rows.append({{QStringLiteral("%1.").arg(i), QString::number(21 - i),
                              i == 1 ? QStringLiteral("Jan Novák")
                              : i == 7 ? QStringLiteral("<b>Ivan</b> Žluťoučký-Koňíčková")
                                       : QStringLiteral("Jezdec Příjmení %1").arg(i),
                              QString::number(61 - 3 * i)},
                             race::BoardRow::State::Normal});
    return content;
}

using testsupport::DayResults;

// Heat 2 of the three riders of tests/data/heat-three (lanes: Eva Černá,
// Jan Novák, Petr Dvořák) on the heat screen, shown, telling feed.
struct HeatWithBoard {
    heattest::RaceFolder folder{3};
    race::RaceDay day;
    testsupport::FakeClock clock;
    ScreenState screens;
    std::unique_ptr<BoardFollower> follower;
    std::unique_ptr<HeatScreen> screen;

    // As the main screen opens a heat: the screen tells what it shows from
    // the moment it is loaded.
    bool open(BoardFeed *feed)
    {
        folder.copyFixture(QStringLiteral("heat-three"));
        if (!folder.load(&day))
            return false;
        follower = std::make_unique<BoardFollower>(day, screens, *feed, clock);
        screen = std::make_unique<HeatScreen>(nullptr, day, heattest::ClockOnly(clock), 2);
        QObject::connect(screen.get(), &HeatScreen::heatChanged, &screens, &ScreenState::showHeat);
        QObject::connect(screen.get(), &HeatScreen::clockTicked, &screens, &ScreenState::tickClock);
        screens.showHeat(screen->heat());
        screen->show();
        return !screen->loadAborted();
    }
};

// The heat screen above with the board's switch taking F2 from every window,
// as the program has it.
struct HeatWithSwitch {
    BoardFeed feed;
    BoardSwitch board{feed};
    HeatWithBoard heat;

    HeatWithSwitch() { qApp->installEventFilter(&board); }
    ~HeatWithSwitch() { qApp->removeEventFilter(&board); }
    HeatWithSwitch(const HeatWithSwitch &) = delete;
    HeatWithSwitch &operator=(const HeatWithSwitch &) = delete;

    bool open() { return heat.open(&feed); }
};

} // namespace boardtest
