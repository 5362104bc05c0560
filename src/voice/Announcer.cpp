/*
 * Turns race and screen changes into speech: RaceNews makes News from RaceDay and ScreenState
 * signals, take() updates the SpeechQueue from it, and speakSoon and speakNext pass one sentence
 * at a time to the Speaker, whose spoken signal asks for the next. Turning on waits for the
 * speaker's asynchronous ready.
 */
#include "voice/Announcer.h"

#include "board/ScreenState.h"
#include "race/RaceDay.h"
#include "voice/Speaker.h"

#include <QTimer>

Announcer::Announcer(Speaker &speaker, const ScreenState &screens, const race::RaceDay &day, QObject *parent)
    : QObject(parent)
    , m_speaker(speaker)
    , m_screens(screens)
    , m_day(day)
{
    connect(&m_speaker, &Speaker::spoken, this, &Announcer::spoken);
    connect(&m_speaker, &Speaker::ready, this, &Announcer::speakerReady);
    // A speaker failure turns the voice off before the listeners are told.
    connect(&m_speaker, &Speaker::failed, this, [this](const QString &reason) {
        turnOff();
        emit unavailable(reason);
    });
    connect(&day, &race::RaceDay::changed, this, [this](race::RaceChange change, int heat) {
        if (m_on)
            raceChanged(change, heat);
    });
    connect(&screens, &ScreenState::screenChanged, this, [this] {
        if (m_on)
            screenChanged();
    });
    connect(&screens, &ScreenState::heatChanged, this, [this] {
        if (m_on)
            heatChanged();
    });
}

Announcer::~Announcer()
{
    if (m_on)
        m_speaker.stop();
}

void Announcer::turnOn()
{
    if (m_on || m_starting)
        return;
    m_starting = true;
    m_speaker.prepare();
}

void Announcer::speakerReady(const QString &reason)
{
    // A ready that comes after turnOff(), which clears m_starting, is ignored.
    if (!m_starting)
        return;
    m_starting = false;
    if (!reason.isEmpty()) {
        emit unavailable(reason);
        return;
    }
    m_on = true;
    // The heat as it stands is where the announcer comes in.
    m_news.forget();
    // The News returned here is dropped: nothing from before turning on is queued.
    if (const race::HeatHistory *heat = m_screens.heatShown())
        m_news.heatShown(heat->run());
    emit turnedOn();
}

void Announcer::turnOff()
{
    // Cleared even when off, so a pending ready from turnOn() is ignored.
    m_starting = false;
    if (!m_on)
        return;
    m_on = false;
    m_news.forget();
    m_queue.clear();
    m_speaking.reset();
    m_speaker.stop();
}

void Announcer::sayNotice(const QString &text)
{
    if (!m_on)
        return;
    m_queue.add({race::Announcement::Kind::Notice, text, QString()});
    speakSoon();
}

void Announcer::screenChanged()
{
    if (m_screens.screen() == OnScreen::Heat)
        heatChanged();
    else
        take(m_news.heatLeft());
}

void Announcer::heatChanged()
{
    // The race clock alone tells nothing: its ticks are not followed.
    if (const race::HeatHistory *heat = m_screens.heatShown())
        take(m_news.heatShown(heat->run()));
}

void Announcer::raceChanged(race::RaceChange change, int heat)
{
    // Stored, the heat keeps what is still to be said of it when its screen
    // is left.
    if (change == race::RaceChange::HeatStored)
        m_news.heatStored(heat);
    // Told from the event loop: the results are read from the race's files,
    // not inside the operator's confirmation.
    QTimer::singleShot(0, this, [this, change, heat] {
        // Checked again because the voice may have been turned off before the posted call runs.
        if (m_on)
            take(m_news.raceChanged(m_day, change, heat));
    });
}

void Announcer::take(const race::News &news)
{
    if (news.heatLeft) {
        // Leaving the heat drops its waiting sentences and cuts off the one being said if it is
        // about the heat.
        m_queue.dropHeat();
        if (m_speaking && m_speaking->aboutHeat()) {
            m_speaking.reset();
            m_speaker.stop();
        }
    }
    for (const QString &key : news.withdrawn) {
        // RaceNews is told to unsay only the keys the queue actually removed.
        if (m_queue.withdraw(key))
            m_news.unsay(key);
    }
    for (const race::Announcement &announcement : news.said)
        m_queue.add(announcement);
    speakSoon();
}

void Announcer::speakSoon()
{
    if (m_speaking || m_nextPosted || m_queue.waiting().isEmpty())
        return;
    // At most one speakNext is posted at a time, and through the event loop, so speech never
    // starts inside the handler that added the sentence.
    m_nextPosted = true;
    QMetaObject::invokeMethod(this, &Announcer::speakNext, Qt::QueuedConnection);
}

void Announcer::speakNext()
{
    m_nextPosted = false;
    if (!m_on || m_speaking)
        return;
    m_speaking = m_queue.next();
    if (m_speaking)
        m_speaker.say(m_speaking->text);
}

void Announcer::spoken()
{
    m_speaking.reset();
    speakSoon();
}
