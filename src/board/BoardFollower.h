#pragma once
// Feeds the spectators' board from the race day's stored changes, as the
// result files follow them, and from what the operator has on screen: between
// heats the draw's poster, the start list or the standings; a heat as its
// screen shows it, press by press; a ridden heat's results while the operator
// looks at them; the champion's own moment while the champion screen is up,
// then the final standings, taking turns with the season's standings when the
// day belongs to a season.

#include "board/ScreenState.h"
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
    // Follows day and screens from now on, until it is destroyed; day,
    // screens and feed must outlive it. The clock gives the day on the
    // draw's poster.
    BoardFollower(const race::RaceDay &day, const ScreenState &screens, BoardFeed &feed, race::Clock &clock,
                  int seasonTurnMs = SeasonTurns::kTurnMs, QObject *parent = nullptr);

    const SeasonTurns &seasonTurns() const { return m_turns; }

private:
    void raceChanged();
    void screenChanged();
    void heatChanged();
    void clockTicked();
    void showSoon();
    race::BoardContent contentBesideTheHeat() const;

    const race::RaceDay &m_day;
    const ScreenState &m_screens;
    BoardFeed &m_feed;
    race::Clock &m_clock;
    OnScreen m_screen = OnScreen::Main;
    bool m_showPending = false;
    SeasonTurns m_turns;
    // No turns while another screen than the main one is up.
    std::optional<SeasonTurns::Held> m_turnsHeld;
};
