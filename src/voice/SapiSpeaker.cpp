#include "voice/SapiSpeaker.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include <windows.h>
#include <sapi.h>

// SAPI is COM: its objects are made, used and released on one thread of the
// speaker's own, which takes the sentences from a queue. say() and stop() only
// put a command in that queue, so a lap press never waits for speech, for a
// voice being loaded or for a speech service that does not answer.

namespace {

// Windows 10 and 11 add voices through their settings into a category of
// their own beside SAPI's; a voice found in either speaks through SAPI.
const wchar_t *const kVoiceCategories[] = {
    SPCAT_VOICES,
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech_OneCore\\Voices",
};
// Czech, as SAPI names a language: its Windows language id in hexadecimal.
const wchar_t kCzech[] = L"Language=405";

constexpr auto kPollWhileSpeaking = std::chrono::milliseconds(50);
// How long the program's end waits for the speech thread to let go of SAPI.
constexpr auto kEndWait = std::chrono::seconds(2);
// A speech service that has not answered by then is taken as missing.
constexpr int kPrepareDeadlineMs = 15000;

QString NoSapiReason()
{
    return QStringLiteral("řeč Windows (SAPI) se nespustila");
}

template <class T>
class ComRef
{
public:
    ComRef() = default;
    ComRef(const ComRef &) = delete;
    ComRef &operator=(const ComRef &) = delete;
    ~ComRef() { reset(); }
    void reset()
    {
        if (m_p)
            m_p->Release();
        m_p = nullptr;
    }
    T *get() const { return m_p; }
    T *operator->() const { return m_p; }
    T **put()
    {
        reset();
        return &m_p;
    }
    void **putVoid() { return reinterpret_cast<void **>(put()); }

private:
    T *m_p = nullptr;
};

// COM for the thread it is made on, ended with it.
class ComThread
{
public:
    ComThread()
        : m_ok(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
    {
    }
    ~ComThread()
    {
        if (m_ok)
            CoUninitialize();
    }
    bool ok() const { return m_ok; }

private:
    bool m_ok;
};

// Whether a voice says it speaks Czech: its Language attribute, a list of
// hexadecimal language ids ("405", "405;409"). Asked again rather than left
// to the category's filter, which not every SAPI applies.
bool SpeaksCzech(ISpObjectToken *token)
{
    ComRef<ISpDataKey> attributes;
    if (FAILED(token->OpenKey(L"Attributes", attributes.put())) || !attributes.get())
        return false;
    wchar_t *value = nullptr;
    if (FAILED(attributes->GetStringValue(L"Language", &value)) || !value)
        return false;
    const QStringList languages = QString::fromWCharArray(value).split(u';');
    CoTaskMemFree(value);
    for (const QString &language : languages) {
        bool ok = false;
        if (language.trimmed().toUInt(&ok, 16) == 0x405 && ok)
            return true;
    }
    return false;
}

// The Czech voices Windows has, the best first, as SAPI ranks them.
void CzechVoices(const std::function<bool(ISpObjectToken *)> &take)
{
    for (const wchar_t *categoryId : kVoiceCategories) {
        ComRef<ISpObjectTokenCategory> category;
        if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_ISpObjectTokenCategory,
                                    category.putVoid()))
            || FAILED(category->SetId(categoryId, FALSE)))
            continue;
        ComRef<IEnumSpObjectTokens> tokens;
        if (FAILED(category->EnumTokens(kCzech, nullptr, tokens.put())) || !tokens.get())
            continue;
        for (;;) {
            ComRef<ISpObjectToken> token;
            ULONG fetched = 0;
            if (tokens->Next(1, token.put(), &fetched) != S_OK || fetched != 1)
                break;
            if (SpeaksCzech(token.get()) && !take(token.get()))
                return;
        }
    }
}

QString VoiceName(ISpObjectToken *token)
{
    wchar_t *name = nullptr;
    if (FAILED(token->GetStringValue(nullptr, &name)) || !name)
        return QStringLiteral("(bez názvu)");
    const QString text = QString::fromWCharArray(name);
    CoTaskMemFree(name);
    return text;
}

enum class Command { Say, Stop, End };

// What the speaker and its thread share; kept alive by both, so that either
// may go first.
struct Mailbox
{
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<Command, std::wstring>> commands;
    bool ended = false;
    std::condition_variable endedWake;
};

class SapiSpeaker : public Speaker
{
public:
    explicit SapiSpeaker(std::function<void()> pausing)
        : m_pausing(std::move(pausing))
        , m_mailbox(std::make_shared<Mailbox>())
    {
    }

    ~SapiSpeaker() override
    {
        if (!m_thread.joinable())
            return;
        send(Command::End, {});
        std::unique_lock lock(m_mailbox->mutex);
        const bool ended = m_mailbox->endedWake.wait_for(lock, kEndWait, [this] { return m_mailbox->ended; });
        lock.unlock();
        // A thread stuck in SAPI is left to the end of the process.
        if (ended)
            m_thread.join();
        else
            m_thread.detach();
    }

    void prepare() override
    {
        if (m_prepared) {
            QMetaObject::invokeMethod(this, [this] { emit ready(m_problem); }, Qt::QueuedConnection);
            return;
        }
        if (m_thread.joinable())
            return;
        m_thread = std::thread(Speak, m_mailbox, QPointer<SapiSpeaker>(this), m_pausing);
        QTimer::singleShot(kPrepareDeadlineMs, this, [this] {
            if (!m_prepared)
                adopt(QStringLiteral("řeč Windows (SAPI) neodpovídá"));
        });
    }

    void say(const QString &text) override
    {
        if (!m_prepared || !m_problem.isEmpty())
            return;
        m_speaking = true;
        ++m_said;
        send(Command::Say, text.toStdWString());
    }

    void stop() override
    {
        m_speaking = false;
        if (m_thread.joinable())
            send(Command::Stop, {});
    }

    void adopt(const QString &problem)
    {
        if (m_prepared)
            return;
        m_prepared = true;
        m_problem = problem;
        emit ready(m_problem);
    }

    void saidOne(quint64 which)
    {
        if (m_speaking && which == m_said) {
            m_speaking = false;
            emit spoken();
        }
    }

    void brokeDown()
    {
        m_speaking = false;
        emit failed(QStringLiteral("řeč Windows (SAPI) přestala pracovat"));
    }

private:
    void send(Command command, std::wstring text)
    {
        {
            std::lock_guard lock(m_mailbox->mutex);
            m_mailbox->commands.emplace_back(command, std::move(text));
        }
        m_mailbox->wake.notify_one();
    }

    static void Speak(std::shared_ptr<Mailbox> mailbox, QPointer<SapiSpeaker> speaker, std::function<void()> pausing);

    std::function<void()> m_pausing;
    std::shared_ptr<Mailbox> m_mailbox;
    std::thread m_thread;
    bool m_prepared = false;
    QString m_problem;
    bool m_speaking = false;
    quint64 m_said = 0;
};

// Runs on the speech thread; tells the speaker through the application's
// event loop (the speaker may be gone by then).
void Post(QPointer<SapiSpeaker> speaker, std::function<void(SapiSpeaker &)> what)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [speaker, what = std::move(what)] {
            if (speaker)
                what(*speaker);
        },
        Qt::QueuedConnection);
}

void SapiSpeaker::Speak(std::shared_ptr<Mailbox> mailbox, QPointer<SapiSpeaker> speaker, std::function<void()> pausing)
{
    {
        const ComThread com;
        ComRef<ISpVoice> voice;
        QString problem;
        if (!com.ok()
            || FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, voice.putVoid())))
            problem = NoSapiReason();
        bool czech = false;
        if (problem.isEmpty()) {
            CzechVoices([&](ISpObjectToken *token) {
                czech = SUCCEEDED(voice->SetVoice(token));
                return !czech;
            });
            if (!czech)
                problem = SapiNoCzechVoiceReason();
        }
        Post(speaker, [problem](SapiSpeaker &s) { s.adopt(problem); });

        bool speaking = false;
        quint64 said = 0;     // counted as the speaker counts its say()s
        quint64 speakingOne = 0;
        for (;;) {
            std::deque<std::pair<Command, std::wstring>> commands;
            {
                std::unique_lock lock(mailbox->mutex);
                const auto anything = [&] { return !mailbox->commands.empty(); };
                if (speaking)
                    mailbox->wake.wait_for(lock, kPollWhileSpeaking, anything);
                else
                    mailbox->wake.wait(lock, anything);
                commands.swap(mailbox->commands);
            }
            if (pausing && !commands.empty())
                pausing();
            bool end = false;
            for (const auto &[command, text] : commands) {
                if (command == Command::End) {
                    end = true;
                    break;
                }
                if (command == Command::Say)
                    ++said;
                if (!problem.isEmpty())
                    continue;
                if (command == Command::Stop) {
                    if (speaking)
                        voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
                    speaking = false;
                } else if (FAILED(voice->Speak(text.c_str(), SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML,
                                               nullptr))) {
                    speaking = false;
                    Post(speaker, [](SapiSpeaker &s) { s.brokeDown(); });
                } else {
                    speaking = true;
                    speakingOne = said;
                }
            }
            if (end) {
                if (speaking)
                    voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
                break;
            }
            if (speaking && voice->WaitUntilDone(0) == S_OK) {
                speaking = false;
                Post(speaker, [one = speakingOne](SapiSpeaker &s) { s.saidOne(one); });
            }
        }
    }
    {
        std::lock_guard lock(mailbox->mutex);
        mailbox->ended = true;
    }
    mailbox->endedWake.notify_all();
}

} // namespace

QString SapiNoCzechVoiceReason()
{
    return QStringLiteral("Windows nemá český hlas (přidejte jej: Nastavení → Čas a jazyk → Řeč → Přidat hlasy → "
                          "čeština)");
}

std::unique_ptr<Speaker> MakeSapiSpeaker(std::function<void()> pausing)
{
    return std::make_unique<SapiSpeaker>(std::move(pausing));
}

std::unique_ptr<Speaker> SystemSpeaker()
{
    return MakeSapiSpeaker();
}

QStringList SystemCzechVoices(QString *problem)
{
    QStringList names;
    // On a thread of its own, as the speaker's: COM is set up there alone.
    std::thread([&] {
        const ComThread com;
        if (!com.ok()) {
            *problem = NoSapiReason();
            return;
        }
        CzechVoices([&](ISpObjectToken *token) {
            names << VoiceName(token);
            return true;
        });
        if (names.isEmpty())
            *problem = SapiNoCzechVoiceReason();
    }).join();
    return names;
}
