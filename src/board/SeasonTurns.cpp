/*
 * Switches the board between the day's standings and the season's. startFor reads the season and
 * starts a repeating timer. Each timeout flips m_seasonShown and shows one or the other. Held
 * stops the timer for as long as it lives, then restarts it so that the next turn shows the
 * season.
 */
#include "board/SeasonTurns.h"

#include "board/BoardFeed.h"
#include "race/RaceDay.h"
#include "race/board/SeasonBoard.h"
#include "race/season/SeasonStandings.h"

SeasonTurns::SeasonTurns(int turnMs, QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(turnMs);
    connect(&m_timer, &QTimer::timeout, this, &SeasonTurns::turn);
}

void SeasonTurns::startFor(BoardFeed *feed, const race::RaceDay &day, std::function<void()> showDay)
{
    // A season that cannot be read is told on the champion screen; the board
    // then keeps to the day.
    const race::season::DaySeason season = race::season::ReadSeasonOfDay(day.configPath(), day.seasonFile());
    if (!feed || !season.shown())
        return;
    m_feed = feed;
    m_season = race::BoardSeason(season.standings, day.configPath());
    m_showDay = std::move(showDay);
    // Reset because the day's standings are on the board already, so the first timeout, one turn
    // after start, shows the season.
    m_seasonShown = false;
    m_timer.start();
}

void SeasonTurns::turn()
{
    m_seasonShown = !m_seasonShown;
    if (m_seasonShown)
        m_feed->show(m_season);
    else
        m_showDay();
}

SeasonTurns::Held::Held(SeasonTurns &turns)
    : m_turns(turns)
    , m_wasTurning(turns.isTurning())
{
    m_turns.m_timer.stop();
}

SeasonTurns::Held::~Held()
{
    if (m_wasTurning) {
        m_turns.m_seasonShown = false;
        m_turns.m_timer.start();
    }
}
