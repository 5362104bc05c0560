#pragma once
// What the spectators' board shows now. The board follower (and the season's
// turns) hand it the board's content whenever the race day tells of a change;
// it keeps the content, numbers each change and tells the board window (and
// anyone else showing the board) by changed(). Content equal to the current
// one changes nothing.

#include "race/board/BoardContent.h"

#include <QElapsedTimer>
#include <QObject>

class BoardFeed : public QObject
{
    Q_OBJECT
public:
    explicit BoardFeed(QObject *parent = nullptr);

    const race::BoardContent &content() const { return m_content; }

    // The new content; changed() when it shows anything else than the last.
    void show(race::BoardContent content);
    // The same content with the heat clock moved on: changed(false) when it
    // shows another time, at most ten times a second (the heat screen ticks
    // fifty times; spectators need no more, and the presses keep the time).
    // show() always takes its clock as it is.
    void showClock(const QString &clock);

signals:
    // tableChanged is false when only the clock or the lap moved on.
    void changed(bool tableChanged = true);

private:
    race::BoardContent m_content;
    QElapsedTimer m_clockShown;
};
