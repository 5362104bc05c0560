/*
 * Keeps the board's current content and numbers each accepted change by advancing seq before
 * emitting changed().
 */
#include "board/BoardFeed.h"

#include "race/board/BoardBuilders.h"

BoardFeed::BoardFeed(QObject *parent)
    : QObject(parent)
    , m_content(race::BoardIdle())
{
}

void BoardFeed::show(race::BoardContent content)
{
    if (content.sameShown(m_content))
        return;
    const bool tableChanged = !content.sameTable(m_content);
    // The number continues from the replaced content, whatever seq the caller's content carried.
    content.seq = m_content.seq + 1;
    m_content = std::move(content);
    emit changed(tableChanged);
}

void BoardFeed::showClock(const QString &clock)
{
    constexpr qint64 kClockStepMs = 100;
    if (clock == m_content.clock || (m_clockShown.isValid() && m_clockShown.elapsed() < kClockStepMs))
        return;
    m_clockShown.start();
    m_content.clock = clock;
    ++m_content.seq;
    emit changed(false);
}

