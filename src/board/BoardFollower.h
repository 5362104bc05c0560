#pragma once
// Feeds the spectators' board from the race day's notifications, as the
// result files follow them: between heats the draw's poster, the start list
// or the standings; a heat as its screen shows it, press by press; a ridden
// heat's results while the operator looks at them; the champion's own moment
// while the champion screen is up, then the final standings, taking turns
// with the season's standings when the day belongs to a season.

#include "board/SeasonTurns.h"
#include "race/RaceDay.h"
#include "race/board/BoardContent.h"

#include <QObject>
#include <optional>

class BoardFeed;
namespace race {
class Clock;
} // namespace race

class BoardFollower : public QObject
{
    Q_OBJECT
public:
    // Follows day from now on, until it is destroyed; day and feed must
    // outlive it. The clock gives the day on the draw's poster.
    BoardFollower(const race::RaceDay &day, BoardFeed &feed, race::Clock &clock,
                  int seasonTurnMs = SeasonTurns::kTurnMs, QObject *parent = nullptr);
    ~BoardFollower() override;

    const SeasonTurns &seasonTurns() const { return m_turns; }

private:
    void raceChanged(race::RaceChange change);
    void screenChanged();
    void showSoon();
    race::BoardContent contentBesideTheHeat() const;

    const race::RaceDay &m_day;
    BoardFeed &m_feed;
    race::Clock &m_clock;
    int m_listener = 0;
    race::OnScreen m_screen = race::OnScreen::Main;
    bool m_showPending = false;
    SeasonTurns m_turns;
    // No turns while another screen than the main one is up.
    std::optional<SeasonTurns::Held> m_turnsHeld;
};
