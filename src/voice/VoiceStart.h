#pragma once
// The announcer as main() sets it up: the system's speaker, the announcer
// following what is on the operator's screen and the race day, and F3 on the
// application. Nothing speaks until the operator turns the voice on (--voice,
// F3, or left on last time, remembered in the user's settings of the
// program).

#include "voice/Announcer.h"
#include "voice/Speaker.h"
#include "voice/VoiceSwitch.h"

#include <QSettings>
#include <memory>

class ScreenState;

class Voice
{
public:
    Voice(const ScreenState &screens, const race::RaceDay &day, bool requested);
    ~Voice();
    Voice(const Voice &) = delete;
    Voice &operator=(const Voice &) = delete;

private:
    std::unique_ptr<Speaker> m_speaker;
    QSettings m_settings;
    Announcer m_announcer;
    VoiceSwitch m_switch;
};
