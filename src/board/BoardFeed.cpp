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
    content.seq = m_content.seq + 1;
    m_content = std::move(content);
    emit changed(tableChanged);
}

void BoardFeed::showClock(const QString &clock)
{
    if (clock == m_content.clock)
        return;
    m_content.clock = clock;
    ++m_content.seq;
    emit changed(false);
}

QByteArray BoardFeed::json() const
{
    if (m_jsonSeq != m_content.seq) {
        m_json = m_content.toJson();
        m_jsonSeq = m_content.seq;
    }
    return m_json;
}
