#pragma once
// A speaker for the tests: it records what it is asked to say and when it is
// stopped. A sentence ends when the test says so (finish()), or at once from
// the event loop with autoFinish.

#include "voice/Speaker.h"

#include <QStringList>
#include <QTimer>

class RecordingSpeaker : public Speaker
{
public:
    QString reason;           // set: cannot speak, for this reason
    bool autoFinish = false;
    QStringList said;
    int stops = 0;
    bool speaking = false;

    void prepare() override
    {
        QTimer::singleShot(0, this, [this] { emit ready(reason); });
    }
    void say(const QString &text) override
    {
        said << text;
        speaking = true;
        if (autoFinish)
            QTimer::singleShot(0, this, [this] { finish(); });
    }
    void stop() override
    {
        ++stops;
        speaking = false;
    }
    // The sentence being said is over.
    void finish()
    {
        if (!speaking)
            return;
        speaking = false;
        emit spoken();
    }
};
