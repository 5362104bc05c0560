#pragma once
// A speaker for the benchmark: ready at once, says nothing and takes as long
// for each sentence as the engine would, so the announcer's queue runs as it
// does at the track.

#include "voice/Speaker.h"
#include "voice/SpeechQueue.h"

#include <QTimer>

class SilentSpeaker : public Speaker
{
public:
    SilentSpeaker()
    {
        m_sentence.setSingleShot(true);
        connect(&m_sentence, &QTimer::timeout, this, &Speaker::spoken);
    }
    void prepare() override
    {
        QTimer::singleShot(0, this, [this] { emit ready(QString()); });
    }
    void say(const QString &text) override
    {
        ++said;
        m_sentence.start(int(SpeechQueue::SpeechMs(text)));
    }
    void stop() override { m_sentence.stop(); }

    int said = 0;

private:
    QTimer m_sentence;
};
