// Windows' own speech (SAPI) as the announcer's voice, as far as the machine
// has it: a Czech voice found or, without one, the operator told where to add
// one while the race goes on silent; the program's calls never wait for the
// speech thread, and its end does not wait for one that is stuck.

#include "board/ScreenState.h"
#include "race/RaceDay.h"
#include "voice/Announcer.h"
#include "voice/SapiSpeaker.h"
#include "voice/VoiceSwitch.h"

#include <QMessageBox>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

namespace {

constexpr int kReadyMs = 30000;

const QString kNoCzechVoice =
    u"Windows nemá český hlas (přidejte jej: Nastavení → Čas a jazyk → Řeč → Přidat hlasy → čeština)"_qs;

// Holds the speech thread once it takes up commands, until let go.
struct Hold
{
    QSemaphore letGo;
    std::atomic<bool> holding = false;
};

std::function<void()> Holding(const std::shared_ptr<Hold> &hold)
{
    return [hold] {
        hold->holding = true;
        hold->letGo.acquire();
        hold->holding = false;
    };
}

// What prepare() answered.
QString ReadyReason(Speaker &speaker)
{
    QSignalSpy ready(&speaker, &Speaker::ready);
    speaker.prepare();
    if (!ready.wait(kReadyMs) && ready.isEmpty())
        return u"(no answer)"_qs;
    return ready.first().first().toString();
}

} // namespace

class TestSapiSpeaker : public QObject
{
    Q_OBJECT
private slots:
    void czechVoice_orWhereToAddOne();
    void noCzechVoice_raceGoesOnSilent();
    void speaksACzechSentence();
    void callsNeverWaitForTheSpeechThread();
    void endsWhileTheSpeechThreadIsStuck();
};

void TestSapiSpeaker::czechVoice_orWhereToAddOne()
{
    QString problem;
    const QStringList voices = SystemCzechVoices(&problem);
    qInfo("Czech voices: %s", voices.isEmpty() ? "none" : qPrintable(voices.join(u", "_qs)));
    const std::unique_ptr<Speaker> speaker = MakeSapiSpeaker();
    const QString reason = ReadyReason(*speaker);
    if (voices.isEmpty()) {
        QCOMPARE(problem, kNoCzechVoice);
        QCOMPARE(reason, kNoCzechVoice);
    } else {
        QCOMPARE(problem, QString());
        QCOMPARE(reason, QString());
    }
    // Asked again, the same answer.
    QCOMPARE(ReadyReason(*speaker), reason);
}

void TestSapiSpeaker::noCzechVoice_raceGoesOnSilent()
{
    QString problem;
    if (!SystemCzechVoices(&problem).isEmpty())
        QSKIP("this Windows has a Czech voice");
    QTemporaryDir dir;
    QSettings settings(dir.filePath(u"voice.ini"_qs), QSettings::IniFormat);
    race::RaceDay day;
    ScreenState screens;
    const std::unique_ptr<Speaker> speaker = SystemSpeaker();
    Announcer announcer(*speaker, screens, day);
    VoiceSwitch voiceSwitch(announcer, settings);
    voiceSwitch.startUp(true);
    QTRY_VERIFY_WITH_TIMEOUT(voiceSwitch.unavailableMessage(), kReadyMs);
    QCOMPARE(voiceSwitch.unavailableMessage()->text(),
             u"Hlasová hlášení nejsou k dispozici: Windows nemá český hlas (přidejte jej: Nastavení → Čas a jazyk → "
             u"Řeč → Přidat hlasy → čeština).\n\nZávod pokračuje bez hlasu."_qs);
    QVERIFY(!announcer.isOn());
    QVERIFY(!announcer.isStarting());
    QCOMPARE(settings.value(u"hlas/zapnuto"_qs).toBool(), false);
}

void TestSapiSpeaker::speaksACzechSentence()
{
    QString problem;
    if (SystemCzechVoices(&problem).isEmpty())
        QSKIP("no Czech voice on this Windows (Wine has none): nothing to hear");
    const std::unique_ptr<Speaker> speaker = MakeSapiSpeaker();
    QCOMPARE(ReadyReason(*speaker), QString());
    QSignalSpy spoken(speaker.get(), &Speaker::spoken);
    QSignalSpy failed(speaker.get(), &Speaker::failed);
    speaker->say(u"Číslo 7, Jiří Dvořák, první."_qs);
    QVERIFY(spoken.wait(kReadyMs));
    QCOMPARE(failed.count(), 0);
    // A sentence cut short gets no spoken().
    speaker->say(u"Růžena Šťastná, odstoupila, a po ní ještě dlouhá řada dalších jmen."_qs);
    speaker->stop();
    QTest::qWait(500);
    QCOMPARE(spoken.count(), 1);
}

void TestSapiSpeaker::callsNeverWaitForTheSpeechThread()
{
    auto hold = std::make_shared<Hold>();
    const std::unique_ptr<Speaker> speaker = MakeSapiSpeaker(Holding(hold));
    const QString reason = ReadyReason(*speaker);
    QVERIFY2(reason.isEmpty() || reason == kNoCzechVoice, qPrintable(reason));
    speaker->stop();
    QTRY_VERIFY_WITH_TIMEOUT(hold->holding, kReadyMs);
    // The speech thread is held: what a lap press sets off still returns.
    for (int i = 0; i < 100; ++i) {
        speaker->say(u"Číslo %1, kolo."_qs.arg(i));
        speaker->stop();
    }
    QVERIFY(hold->holding);
    hold->letGo.release(1000);
}

void TestSapiSpeaker::endsWhileTheSpeechThreadIsStuck()
{
    auto hold = std::make_shared<Hold>();
    {
        const std::unique_ptr<Speaker> speaker = MakeSapiSpeaker(Holding(hold));
        ReadyReason(*speaker);
        speaker->stop();
        QTRY_VERIFY_WITH_TIMEOUT(hold->holding, kReadyMs);
    }
    // The speaker is gone; its thread, let go, ends on its own.
    QVERIFY(hold->holding);
    hold->letGo.release(1000);
    QTRY_VERIFY_WITH_TIMEOUT(!hold->holding, kReadyMs);
}

QTEST_MAIN(TestSapiSpeaker)
#include "tst_sapispeaker.moc"
