#include "voice/Speaker.h"

#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QLocale>
#include <QThread>
#include <QStringList>
#include <QTextToSpeech>
#include <QVoice>

namespace {

#ifdef Q_OS_WIN
const QString kInstallEngine = QStringLiteral("chybí modul řeči Qt (texttospeech\\qtexttospeech_sapi.dll vedle programu)");
const QString kInstallVoice = QStringLiteral("doinstalujte češtinu s řečí v Nastavení Windows, Čas a jazyk, Jazyk a oblast");
#else
const QString kInstallEngine = QStringLiteral("nainstalujte balíčky qt6-speech-speechd-plugin, speech-dispatcher a "
                                              "speech-dispatcher-espeak-ng");
const QString kInstallVoice = QStringLiteral("nainstalujte balíčky speech-dispatcher-espeak-ng a espeak-ng");
#endif

// The engine Qt offers: speech-dispatcher where there is one.
QString EngineName()
{
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.contains(QStringLiteral("speechd")))
        return QStringLiteral("speechd");
    return engines.value(0);
}

// The engine set to Czech, or the reason why there is none.
std::unique_ptr<QTextToSpeech> CzechEngine(QString *problem)
{
    const QString name = EngineName();
    if (name.isEmpty()) {
        *problem = QStringLiteral("žádný hlasový modul (%1)").arg(kInstallEngine);
        return nullptr;
    }
    auto engine = std::make_unique<QTextToSpeech>(name);
    if (engine->state() == QTextToSpeech::Error) {
        *problem = QStringLiteral("hlasová služba se nespustila (%1)").arg(kInstallEngine);
        return nullptr;
    }
    for (const QLocale &locale : engine->availableLocales()) {
        if (locale.language() != QLocale::Czech)
            continue;
        engine->setLocale(locale);
        if (!engine->availableVoices().isEmpty())
            return engine;
    }
    *problem = QStringLiteral("chybí český hlas (%1)").arg(kInstallVoice);
    return nullptr;
}

// A place for the sound to go: the session's sound server or a sound card.
// Only Linux is asked; elsewhere the system's engine knows.
bool SoundOutputFound()
{
#ifdef Q_OS_LINUX
    if (qEnvironmentVariableIsSet("PULSE_SERVER"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()
        && (QFileInfo::exists(runtime + QStringLiteral("/pulse/native"))
            || QFileInfo::exists(runtime + QStringLiteral("/pipewire-0"))))
        return true;
    QFile cards(QStringLiteral("/proc/asound/cards"));
    if (!cards.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = cards.readAll().trimmed();
    return !text.isEmpty() && !text.contains("no soundcards");
#else
    return true;
#endif
}

// The engine lives on a thread of its own, made there and asked there for
// its Czech voice (which may take a while), so that speaking never holds up
// the screens; what it says and whether it has finished pass between the
// threads by queued calls. The thread is joined when the speaker goes.
class TextToSpeechSpeaker : public Speaker
{
public:
    void prepare() override
    {
        if (m_engine || !m_problem.isEmpty()) {
            QMetaObject::invokeMethod(this, [this] { emit ready(m_problem); }, Qt::QueuedConnection);
            return;
        }
        if (!SoundOutputFound()) {
            m_problem = QStringLiteral("nenalezeno zvukové zařízení (připojte reproduktory a zkontrolujte "
                                       "zvuk systému)");
            prepare();
            return;
        }
        if (m_home)
            return;
        m_thread.setObjectName(QStringLiteral("speech"));
        m_thread.start();
        m_home = new QObject;
        m_home->moveToThread(&m_thread);
        QMetaObject::invokeMethod(m_home, [this, home = m_home] {
            QString problem;
            QTextToSpeech *engine = CzechEngine(&problem).release();
            if (engine) {
                engine->setParent(home);
                // Told across the threads, queued.
                connect(engine, &QTextToSpeech::stateChanged, this, &TextToSpeechSpeaker::stateChanged);
            }
            QMetaObject::invokeMethod(this, [this, engine, problem] { adopt(engine, problem); },
                                      Qt::QueuedConnection);
        });
    }

    void say(const QString &text) override
    {
        if (!m_engine)
            return;
        m_speaking = true;
        QMetaObject::invokeMethod(m_engine, [engine = m_engine, text] { engine->say(text); });
    }

    void stop() override
    {
        m_speaking = false;
        if (m_engine)
            QMetaObject::invokeMethod(m_engine, [engine = m_engine] { engine->stop(); });
    }

    ~TextToSpeechSpeaker() override
    {
        stop();
        if (!m_home)
            return;
        // The engine goes on its own thread, after what it was asked to do,
        // and the thread ends with it.
        QMetaObject::invokeMethod(m_home, [home = m_home] { delete home; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

private:
    void adopt(QTextToSpeech *engine, const QString &problem)
    {
        m_engine = engine;
        m_problem = problem;
        emit ready(m_problem);
    }

    void stateChanged(QTextToSpeech::State state)
    {
        if (state == QTextToSpeech::Error) {
            m_speaking = false;
            emit failed(QStringLiteral("hlasová služba přestala pracovat (%1)").arg(kInstallEngine));
        } else if (state == QTextToSpeech::Ready && m_speaking) {
            m_speaking = false;
            emit spoken();
        }
    }

    QThread m_thread;                    // the engine's own
    QObject *m_home = nullptr;           // on m_thread, the engine's parent
    QTextToSpeech *m_engine = nullptr;   // on m_thread, once readied
    QString m_problem;
    bool m_speaking = false;
};

} // namespace

std::unique_ptr<Speaker> SystemSpeaker()
{
    return std::make_unique<TextToSpeechSpeaker>();
}

QStringList SystemCzechVoices(QString *problem)
{
    const std::unique_ptr<QTextToSpeech> engine = CzechEngine(problem);
    QStringList names;
    if (engine) {
        for (const QVoice &voice : engine->availableVoices())
            names << voice.name();
    }
    return names;
}
