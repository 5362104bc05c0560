#include "voice/VoiceStart.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {

// The program ends by std::exit() (the exit button, the reset), past this
// object's destructor: what is being said stops then too.
Speaker *g_speaker = nullptr;

void StopSpeakingAtExit()
{
    if (g_speaker)
        g_speaker->stop();
}

} // namespace

Voice::Voice(const BoardFeed &feed, const race::RaceDay &day, bool requested)
    : m_speaker(SystemSpeaker())
    , m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("gp_zeva"), QStringLiteral("gp_zeva"))
    , m_announcer(*m_speaker, feed, day)
    , m_switch(m_announcer, m_settings)
{
    QCoreApplication::instance()->installEventFilter(&m_switch);
    g_speaker = m_speaker.get();
    static const bool stopsAtExit = std::atexit(StopSpeakingAtExit) == 0;
    Q_UNUSED(stopsAtExit)
    m_switch.startUp(requested);
}

Voice::~Voice()
{
    g_speaker = nullptr;
}
