#include "board/BoardFollower.h"

#include "board/BoardFeed.h"
#include "race/Outside.h"
#include "race/board/BoardBuilders.h"
#include "race/results/ResultsModel.h"

#include <QTimer>

BoardFollower::BoardFollower(const race::RaceDay &day, const ScreenState &screens, BoardFeed &feed,
                             race::Clock &clock, int seasonTurnMs, QObject *parent)
    : QObject(parent)
    , m_day(day)
    , m_screens(screens)
    , m_feed(feed)
    , m_clock(clock)
    , m_turns(seasonTurnMs)
{
    connect(&day, &race::RaceDay::changed, this, [this](race::RaceChange change) {
        // The program starts anew on the cleared folder.
        if (change != race::RaceChange::Reset)
            raceChanged();
    });
    connect(&day, &race::RaceDay::loaded, this, &BoardFollower::raceChanged);
    connect(&screens, &ScreenState::screenChanged, this, &BoardFollower::screenChanged);
    connect(&screens, &ScreenState::heatChanged, this, &BoardFollower::heatChanged);
    connect(&screens, &ScreenState::clockTicked, this, &BoardFollower::clockTicked);
}

void BoardFollower::raceChanged()
{
    // A heat stored stays on the board as its screen shows it until the
    // operator leaves that screen.
    if (m_screens.screen() != OnScreen::Heat)
        showSoon();
}

void BoardFollower::heatChanged()
{
    if (const race::HeatHistory *heat = m_screens.heatShown())
        m_feed.show(race::BoardFromHeat(*heat));
}

void BoardFollower::clockTicked()
{
    if (const race::HeatHistory *heat = m_screens.heatShown(); heat && heat->isStarted())
        m_feed.showClock(race::BoardClock(*heat));
}

void BoardFollower::screenChanged()
{
    const OnScreen was = m_screen;
    m_screen = m_screens.screen();
    if (m_screen != OnScreen::Main) {
        if (!m_turnsHeld)
            m_turnsHeld.emplace(m_turns);
    } else {
        m_turnsHeld.reset();
        // After the champion's moment, the day's final standings; for a day
        // of a season, in turns with the season's standings.
        if (was == OnScreen::Champion)
            m_turns.startFor(&m_feed, m_day, [this] { showSoon(); });
    }
    // The heat itself at once: it is what the spectators are watching.
    if (m_screen == OnScreen::Heat) {
        heatChanged();
        return;
    }
    showSoon();
}

// What takes reading the race's files is made once the event loop runs
// again, so that the screen the operator is shown comes first; changes told
// meanwhile are shown together, as they stand then.
void BoardFollower::showSoon()
{
    if (m_showPending)
        return;
    m_showPending = true;
    QTimer::singleShot(0, this, [this] {
        m_showPending = false;
        if (m_screens.screen() != OnScreen::Heat)
            m_feed.show(contentBesideTheHeat());
    });
}

race::BoardContent BoardFollower::contentBesideTheHeat() const
{
    switch (m_screens.screen()) {
    case OnScreen::HeatResults:
        return race::BoardHeatResult(race::BuildRaceResults(m_day), m_screens.heat());
    case OnScreen::Champion:
        return race::BoardWinner(m_day.championName());
    case OnScreen::Main:
    case OnScreen::Heat:
        break;
    }
    return race::BoardBetweenHeats(race::BuildRaceResults(m_day), m_clock.now().date());
}
