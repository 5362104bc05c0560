/*
 * Builds the announcer's parts in declaration order, each from those before, then lets the switch
 * see every event the application receives.
 */
#include "voice/VoiceStart.h"

#include <QCoreApplication>

Voice::Voice(const ScreenState &screens, const race::RaceDay &day, bool requested)
    : m_speaker(SystemSpeaker())
    , m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("gp_zeva"), QStringLiteral("gp_zeva"))
    , m_announcer(*m_speaker, screens, day)
    , m_switch(m_announcer, m_settings)
{
    QCoreApplication::instance()->installEventFilter(&m_switch);
    m_switch.startUp(requested);
}

Voice::~Voice() = default;
