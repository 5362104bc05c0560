#include "voice/Announcer.h"

#include "board/BoardFeed.h"
#include "race/RaceDay.h"
#include "voice/Speaker.h"

#include <QTimer>

Announcer::Announcer(Speaker &speaker, const BoardFeed &feed, const race::RaceDay &day, QObject *parent)
    : QObject(parent)
    , m_speaker(speaker)
    , m_feed(feed)
    , m_day(day)
{
    connect(&m_speaker, &Speaker::spoken, this, &Announcer::spoken);
    connect(&m_speaker, &Speaker::ready, this, &Announcer::speakerReady);
    connect(&m_speaker, &Speaker::failed, this, [this](const QString &reason) {
        turnOff();
        emit unavailable(reason);
    });
    m_listener = day.addChangeListener([this](race::RaceChange change, int heat) {
        // What is shown on the operator's screens reaches the announcer
        // through the board.
        if (m_on && race::IsStoredChange(change))
            raceChanged(change, heat);
    });
}

Announcer::~Announcer()
{
    m_day.removeChangeListener(m_listener);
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
    if (!m_starting)
        return;
    m_starting = false;
    if (!reason.isEmpty()) {
        emit unavailable(reason);
        return;
    }
    m_on = true;
    // The board as it stands is where the announcer comes in.
    m_news.forget();
    m_news.boardShown(m_feed.content());
    m_feedConnection = connect(&m_feed, &BoardFeed::changed, this, &Announcer::boardChanged);
    emit turnedOn();
}

void Announcer::turnOff()
{
    m_starting = false;
    if (!m_on)
        return;
    m_on = false;
    disconnect(m_feedConnection);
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

void Announcer::boardChanged(bool tableChanged)
{
    // The clock alone tells nothing.
    if (tableChanged)
        take(m_news.boardShown(m_feed.content()));
}

void Announcer::raceChanged(race::RaceChange change, int heat)
{
    // Told from the event loop: the results are read from the race's files,
    // not inside the operator's confirmation.
    QTimer::singleShot(0, this, [this, change, heat] {
        if (m_on)
            take(m_news.raceChanged(m_day, change, heat));
    });
}

void Announcer::take(const race::News &news)
{
    if (news.heatLeft) {
        m_queue.dropHeat();
        if (m_speaking && m_speaking->aboutHeat()) {
            m_speaking.reset();
            m_speaker.stop();
        }
    }
    for (const QString &key : news.withdrawn) {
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
