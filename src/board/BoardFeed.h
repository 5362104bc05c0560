#pragma once
// What the spectators' board shows now. The screens hand it the board's
// content whenever what they show changes; it keeps the content, numbers each
// change and tells the board window (and anyone else showing the board) by
// changed(). Content equal to the current one changes nothing.

#include "race/board/BoardContent.h"

#include <QObject>

class BoardFeed : public QObject
{
    Q_OBJECT
public:
    explicit BoardFeed(QObject *parent = nullptr);

    const race::BoardContent &content() const { return m_content; }
    // content() as JSON, made again only after it changed: asked for by the
    // spectators' page at its requests, not at every tick of the clock.
    QByteArray json() const;

    // The new content; changed() when it shows anything else than the last.
    void show(race::BoardContent content);
    // The same content with the heat clock moved on: changed(false) when it
    // shows another time.
    void showClock(const QString &clock);

signals:
    // tableChanged is false when only the clock or the lap moved on.
    void changed(bool tableChanged = true);

private:
    race::BoardContent m_content;
    mutable QByteArray m_json;
    mutable qint64 m_jsonSeq = -1;
};
