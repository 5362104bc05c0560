#pragma once
// The race announced aloud. It follows the race as the spectators' board
// does: what is on the operator's screen for the heat being ridden (its
// start, the leader's last lap, finishes and retirements, a press taken
// back, the heat screen left), told as the heat's state, never as the board
// words it; and the race day's stored changes (a confirmed heat, the
// decision, the closing). What it has to say waits in a SpeechQueue and goes to the
// Speaker one sentence at a time, from the event loop, never inside the
// handler of a press. Off until turned on; while off it listens to nothing.

#include "race/voice/RaceNews.h"
#include "voice/SpeechQueue.h"

#include <QObject>
#include <optional>

class ScreenState;
class Speaker;

namespace race {
class RaceDay;
}

class Announcer : public QObject
{
    Q_OBJECT
public:
    Announcer(Speaker &speaker, const ScreenState &screens, const race::RaceDay &day, QObject *parent = nullptr);
    // Closing the program stops speaking at once.
    ~Announcer() override;

    bool isOn() const { return m_on; }
    bool isStarting() const { return m_starting; }
    // Turns the voice on once the speaker is ready: turnedOn(), or
    // unavailable() when it cannot speak (the announcer then stays off).
    // What happened before is not told.
    void turnOn();
    // Stops speaking at once and forgets what waits.
    void turnOff();
    // A sentence of the program's own ("Hlas zapnut"), said after what waits.
    void sayNotice(const QString &text);

    const SpeechQueue &queue() const { return m_queue; }
    // The sentence being said; none between sentences.
    const std::optional<race::Announcement> &speaking() const { return m_speaking; }

signals:
    void turnedOn();
    // The speaker cannot speak, or broke down while on: the announcer is
    // off. reason in Czech.
    void unavailable(const QString &reason);

private:
    void screenChanged();
    void heatChanged();
    void raceChanged(race::RaceChange change, int heat);
    void take(const race::News &news);
    void speakSoon();
    void speakNext();
    void spoken();
    void speakerReady(const QString &reason);

    Speaker &m_speaker;
    const ScreenState &m_screens;
    const race::RaceDay &m_day;
    race::RaceNews m_news;
    SpeechQueue m_queue;
    std::optional<race::Announcement> m_speaking;
    bool m_on = false;
    bool m_starting = false;   // waiting for the speaker to be ready
    bool m_nextPosted = false;
};
