/*
 * The Speaker for builds without Qt TextToSpeech: prepare() always reports kMissing through ready,
 * and say() and stop() do nothing.
 */
#include "voice/Speaker.h"

#include <QStringList>

// Built without Qt TextToSpeech: the voice is never available.

namespace {

const QString kMissing = QStringLiteral("tato verze programu hlas nemá (byla sestavena bez modulu Qt "
                                        "TextToSpeech; na Debianu jej přináší balíček qt6-speech-dev)");

class NoSpeaker : public Speaker
{
public:
    void prepare() override
    {
        // Queued so that ready arrives from the event loop after prepare() returns.
        QMetaObject::invokeMethod(this, [this] { emit ready(kMissing); }, Qt::QueuedConnection);
    }
    void say(const QString &) override {}
    void stop() override {}
};

} // namespace

std::unique_ptr<Speaker> SystemSpeaker()
{
    return std::make_unique<NoSpeaker>();
}

QStringList SystemCzechVoices(QString *problem)
{
    *problem = kMissing;
    return {};
}
