#include "board/BoardFollower.h"

#include "board/BoardFeed.h"
#include "race/Outside.h"
#include "race/board/BoardBuilders.h"
#include "race/results/ResultsModel.h"

#include <QTimer>

BoardFollower::BoardFollower(const race::RaceDay &day, BoardFeed &feed, race::Clock &clock, int seasonTurnMs,
                             QObject *parent)
    : QObject(parent)
    , m_day(day)
    , m_feed(feed)
    , m_clock(clock)
    , m_turns(seasonTurnMs)
{
    m_listener = day.addChangeListener([this](race::RaceChange change, int) { raceChanged(change); });
}

BoardFollower::~BoardFollower()
{
    m_day.removeChangeListener(m_listener);
}

void BoardFollower::raceChanged(race::RaceChange change)
{
    using race::RaceChange;
    switch (change) {
    case RaceChange::ScreenShown:
        screenChanged();
        return;
    case RaceChange::HeatShown:
        if (const race::HeatHistory *heat = m_day.heatShown())
            m_feed.show(race::BoardFromHeat(*heat));
        return;
    case RaceChange::HeatClock:
        if (const race::HeatHistory *heat = m_day.heatShown(); heat && heat->isStarted())
            m_feed.showClock(race::BoardClock(*heat));
        return;
    case RaceChange::Reset:
        // The program starts anew on the cleared folder.
        return;
    case RaceChange::Loaded:
    case RaceChange::Drawn:
    case RaceChange::HeatStored:
    case RaceChange::Decided:
    case RaceChange::Closed:
        // A heat stored stays on the board as its screen shows it until the
        // operator leaves that screen.
        if (m_day.onScreen() != race::OnScreen::Heat)
            showSoon();
        return;
    }
}

void BoardFollower::screenChanged()
{
    const race::OnScreen was = m_screen;
    m_screen = m_day.onScreen();
    if (m_screen != race::OnScreen::Main) {
        if (!m_turnsHeld)
            m_turnsHeld.emplace(m_turns);
    } else {
        m_turnsHeld.reset();
        // After the champion's moment, the day's final standings; for a day
        // of a season, in turns with the season's standings.
        if (was == race::OnScreen::Champion)
            m_turns.startFor(&m_feed, m_day, [this] { showSoon(); });
    }
    // The heat itself at once: it is what the spectators are watching.
    if (m_screen == race::OnScreen::Heat) {
        if (const race::HeatHistory *heat = m_day.heatShown())
            m_feed.show(race::BoardFromHeat(*heat));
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
        if (m_day.onScreen() != race::OnScreen::Heat)
            m_feed.show(contentBesideTheHeat());
    });
}

race::BoardContent BoardFollower::contentBesideTheHeat() const
{
    switch (m_day.onScreen()) {
    case race::OnScreen::HeatResults:
        return race::BoardHeatResult(race::BuildRaceResults(m_day), m_day.heatOnScreen());
    case race::OnScreen::Champion:
        return race::BoardWinner(m_day.championName());
    case race::OnScreen::Main:
    case race::OnScreen::Heat:
        break;
    }
    return race::BoardBetweenHeats(race::BuildRaceResults(m_day), m_clock.now().date());
}
