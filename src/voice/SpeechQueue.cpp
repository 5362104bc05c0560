/*
 * Keeps the announcements waiting to be spoken and bounds how long saying them would take. add()
 * appends, then drops the oldest summaries or standings, falling back to the oldest starts or last
 * laps, while the estimate exceeds kWaitLimitMs; other kinds stay even past the limit. withdraw()
 * and dropHeat() remove sentences that no longer hold, and next() takes the front one.
 */
#include "voice/SpeechQueue.h"

using race::Announcement;

namespace {

// Measured with espeak-ng's Czech voice: about half a second for the start
// and the pause after, then some 60 ms a character.
constexpr qint64 kSentenceMs = 600;
constexpr qint64 kCharacterMs = 60;

bool SummaryOrStandings(Announcement::Kind kind)
{
    return kind == Announcement::Kind::HeatWinners || kind == Announcement::Kind::Standings;
}

bool StartOrLastLap(Announcement::Kind kind)
{
    return kind == Announcement::Kind::HeatStart || kind == Announcement::Kind::LastLap;
}

} // namespace

qint64 SpeechQueue::SpeechMs(const QString &text)
{
    // A 20-character sentence: 600 + 60 × 20 = 1800 ms.
    return kSentenceMs + kCharacterMs * text.size();
}

qint64 SpeechQueue::waitingMs() const
{
    qint64 ms = 0;
    for (const Announcement &announcement : m_waiting)
        ms += SpeechMs(announcement.text);
    return ms;
}

bool SpeechQueue::dropOldest(bool (*droppable)(Announcement::Kind))
{
    for (qsizetype i = 0; i < m_waiting.size(); ++i) {
        if (droppable(m_waiting.at(i).kind)) {
            m_waiting.removeAt(i);
            return true;
        }
    }
    return false;
}

void SpeechQueue::add(Announcement announcement)
{
    m_waiting.append(std::move(announcement));
    // Each pass removes one announcement and re-sums the whole list, so the loop ends once under
    // the limit or when nothing droppable remains.
    while (waitingMs() > kWaitLimitMs) {
        if (!dropOldest(SummaryOrStandings) && !dropOldest(StartOrLastLap))
            break;
    }
}

bool SpeechQueue::withdraw(const QString &key)
{
    // An empty key matches nothing, even announcements whose key is empty; only the first match is
    // removed.
    if (key.isEmpty())
        return false;
    for (qsizetype i = 0; i < m_waiting.size(); ++i) {
        if (m_waiting.at(i).key == key) {
            m_waiting.removeAt(i);
            return true;
        }
    }
    return false;
}

void SpeechQueue::dropHeat()
{
    m_waiting.removeIf([](const Announcement &announcement) { return announcement.aboutHeat(); });
}

std::optional<Announcement> SpeechQueue::next()
{
    if (m_waiting.isEmpty())
        return std::nullopt;
    return m_waiting.takeFirst();
}
