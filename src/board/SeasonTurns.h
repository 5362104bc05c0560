#pragma once
// After the champion of a day that belongs to a season, the board takes
// turns: the day's final standings, then the season's standings with the
// day counted, each for a while.

#include "race/board/BoardContent.h"

#include <QObject>
#include <QTimer>
#include <functional>

class BoardFeed;
namespace race {
class RaceDay;
} // namespace race

class SeasonTurns : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTurnMs = 15000;

    explicit SeasonTurns(int turnMs = kTurnMs, QObject *parent = nullptr);

    // With the day's final standings on the board now: when the day belongs
    // to a season that can be read, the turns start, showDay() putting the
    // day's standings back at their turn. Nothing otherwise.
    void startFor(BoardFeed *feed, const race::RaceDay &day, std::function<void()> showDay);
    bool isTurning() const { return m_timer.isActive(); }
    const race::BoardContent &season() const { return m_season; }

    // No turns while it lives (a heat's results on the board): they go on
    // from the day's standings afterwards.
    class Held
    {
    public:
        explicit Held(SeasonTurns &turns);
        ~Held();
        Held(const Held &) = delete;
        Held &operator=(const Held &) = delete;

    private:
        SeasonTurns &m_turns;
        bool m_wasTurning;
    };

private:
    void turn();

    QTimer m_timer;
    BoardFeed *m_feed = nullptr;
    race::BoardContent m_season;
    std::function<void()> m_showDay;
    bool m_seasonShown = false;
};
