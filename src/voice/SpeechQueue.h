#pragma once
// The sentences waiting to be said, in the order they came. Finishes and
// retirements are never dropped; when more than about ten seconds of speech
// waits, the oldest waiting standings and heat summaries go first, then
// starts and last laps (stale by then). A finish or retirement taken back is
// taken out while it waits. The sentence being said is not waiting.

#include "race/voice/RaceNews.h"

#include <QList>
#include <optional>

class SpeechQueue
{
public:
    static constexpr qint64 kWaitLimitMs = 10000;

    // About how long the engine takes to say text (Czech, normal rate).
    static qint64 SpeechMs(const QString &text);

    void add(race::Announcement announcement);
    // Takes out the waiting announcement with this key; false when none waits.
    bool withdraw(const QString &key);
    // Takes out every waiting sentence of the heat (the heat screen was left).
    void dropHeat();
    void clear() { m_waiting.clear(); }
    // The first waiting announcement, taken out of the queue.
    std::optional<race::Announcement> next();

    const QList<race::Announcement> &waiting() const { return m_waiting; }
    qint64 waitingMs() const;

private:
    bool dropOldest(bool (*droppable)(race::Announcement::Kind));

    QList<race::Announcement> m_waiting;
};
