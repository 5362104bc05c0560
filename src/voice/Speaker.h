#pragma once
// The announcer's way out to the world: a speech engine that says one
// sentence at a time without making the program wait. main() hands the
// system's (SystemSpeaker) to the announcer; tests hand one that records.

#include <QObject>
#include <QString>
#include <memory>

class Speaker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Readies the engine without making the program wait (starting the
    // speech service and finding its voices takes seconds): ready() follows,
    // from the event loop.
    virtual void prepare() = 0;
    // Starts saying text and returns at once; spoken() follows when done.
    virtual void say(const QString &text) = 0;
    // Stops at once; the sentence cut gets no spoken().
    virtual void stop() = 0;

signals:
    // After prepare(): reason is empty when it can speak; otherwise, in
    // Czech, what is missing and what to install.
    void ready(const QString &reason);
    void spoken();
    // The engine broke down: in Czech, why.
    void failed(const QString &reason);
};

// The system's speech engine with a Czech voice (Qt TextToSpeech; on Linux
// speech-dispatcher with espeak-ng). Built without Qt TextToSpeech, one that
// is never available and says so.
std::unique_ptr<Speaker> SystemSpeaker();

// The Czech voices the system's engine offers, empty with the reason in
// problem when there are none.
QStringList SystemCzechVoices(QString *problem);
