#pragma once
// The announcer's voice on Windows: Windows' own speech (SAPI) with a Czech
// voice. SystemSpeaker() is this one in a Windows build with the voice.

#include "voice/Speaker.h"

#include <functional>
#include <memory>

// What the operator is told when Windows has no Czech voice: where to add one.
QString SapiNoCzechVoiceReason();

// The SAPI speaker. Its speech runs on a thread of its own; pausing is called
// there before each batch of commands it takes up, so that a test can hold
// that thread and see that the program's calls never wait for it.
std::unique_ptr<Speaker> MakeSapiSpeaker(std::function<void()> pausing = {});
