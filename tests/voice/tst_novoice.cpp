// A build without a speech engine: --voice (or F3) is answered once with a
// message that this build has no voice, and the race goes on.

#include "board/ScreenState.h"
#include "race/RaceDay.h"
#include "voice/Announcer.h"
#include "voice/Speaker.h"
#include "voice/VoiceSwitch.h"

#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestNoVoice : public QObject
{
    Q_OBJECT
private slots:
    void voiceAskedFor_saysThisBuildHasNone()
    {
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("voice.ini")), QSettings::IniFormat);
        race::RaceDay day;
        ScreenState screens;
        const std::unique_ptr<Speaker> speaker = SystemSpeaker();
        Announcer announcer(*speaker, screens, day);
        VoiceSwitch voiceSwitch(announcer, settings);
        voiceSwitch.startUp(true);
        QTRY_VERIFY(voiceSwitch.unavailableMessage());
        QMessageBox *box = voiceSwitch.unavailableMessage();
        QVERIFY2(box->text().startsWith(u"Hlasová hlášení nejsou k dispozici: tato verze programu hlas nemá"_qs),
                 qPrintable(box->text()));
        QVERIFY(box->text().endsWith(u"\n\nZávod pokračuje bez hlasu."_qs));
        QVERIFY(!announcer.isOn());
        // F3 again: a short note, no second message.
        box->close();
        QTRY_VERIFY(!voiceSwitch.unavailableMessage());
        voiceSwitch.toggle();
        QTRY_VERIFY(!announcer.isStarting());
        QVERIFY(!voiceSwitch.unavailableMessage());
        QVERIFY(!announcer.isOn());
        QString problem;
        QVERIFY(SystemCzechVoices(&problem).isEmpty());
        QVERIFY(problem.startsWith(u"tato verze programu hlas nemá"_qs));
    }
};

QTEST_MAIN(TestNoVoice)
#include "tst_novoice.moc"
