// The announcer with a recording speaker: a heat fed to the board's feed as
// the heat screen feeds it, and the race day's stored changes, give the
// expected sentences in order; the operator's switch (F3, --voice, the
// remembered choice) and a voice that cannot speak.

#include "board/BoardFeed.h"
#include "race/RaceDay.h"
#include "race/board/BoardBuilders.h"
#include "race/voice/HeatOfThree.h"
#include "race/results/ResultsModel.h"
#include "support/TestSupport.h"
#include "voice/Announcer.h"
#include "voice/VoiceSwitch.h"
#include "RecordingSpeaker.h"

#include <QMessageBox>
#include <QSettings>
#include <QtTest>

using namespace race;
using testsupport::RaceFolder;

class TestAnnouncer : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void wholeHeatInOrder();
    void rebuiltHeatGoesOnFromWhereItWas();
    void leavingTheHeatStopsAtOnce();
    void offSaysNothing();
    void cannotSpeak();
    void f3TogglesAndIsRemembered();
    void startsOnWhenAskedOrLeftOn_data();
    void startsOnWhenAskedOrLeftOn();
    void unavailableToldOnceWithoutStoppingTheRace();
    void speakerBreaksDown();
};

// QtTest calls this after each test function. It deletes every top-level widget left behind, such
// as a message box from VoiceSwitch or the F3 test's window, so none carries into the next test.
void TestAnnouncer::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        delete w;
}

void TestAnnouncer::wholeHeatInOrder()
{
    HeatOfThree h(2);
    QVERIFY2(h.loaded, qPrintable(h.error));
    RaceDay &day = h.day;
    const HeatSetup &setup = h.setup;
    BoardFeed feed;
    RecordingSpeaker speaker;
    // With autoFinish, each sentence ends on the next pass of the event loop, so the queue moves
    // on without the test calling finish().
    speaker.autoFinish = true;
    Announcer announcer(speaker, feed, day);
    announcer.turnOn();
    // turnOn() completes only when the speaker's ready signal arrives from the event loop, so
    // isOn() is polled.
    QTRY_VERIFY(announcer.isOn());
    // The standings come first, as on the main screen before a heat is opened.
    feed.show(BoardStandings(BuildRaceResults(day)));

    HeatHistory &history = h.history;
    // As the heat screen tells the board after every action.
    const auto acted = [&] { feed.show(BoardFromHeat(history.run())); };
    acted();
    QVERIFY(history.start(36000.0));
    acted();
    // The first argument of lapPress and retire is not the number spoken: here index 3 later
    // finishes as "Číslo 2, Petr Dvořák". This first press yields "Poslední kolo!".
    QVERIFY(history.lapPress(3, 30000));
    acted();
    QVERIFY(history.lapPress(2, 30500));
    acted();
    // A clock tick goes to the board through showClock rather than show, and the expected list has
    // no sentence for it.
    history.clockTick(35000);
    feed.showClock(BoardClock(history.run()));
    // Lets the queued sentences pass through the speaker before the retirement is shown.
    QCoreApplication::processEvents();
    QVERIFY(history.retire(1, 40000));
    acted();
    QCoreApplication::processEvents();
    // Jan's finish, taken back before it is said; Petr finishes first.
    QVERIFY(history.lapPress(2, 61000));
    acted();
    // Undone before the announcer reaches it, this finish is never said; "Jan Novák, druhý"
    // appears once, from the later press.
    QVERIFY(history.undo());
    acted();
    QVERIFY(history.lapPress(3, 62000));
    acted();
    // Start, last lap, Eva's retirement and Petr's win are said before Jan's real finish is
    // pressed.
    QTRY_COMPARE(speaker.said.size(), 4);
    QVERIFY(history.lapPress(2, 64500));
    acted();
    // Confirmed at once: the heat screen shows the heat's result on the
    // board; the finish still waiting is said all the same.
    QString error;
    QVERIFY2(day.confirmHeat(history.run(), &error), qPrintable(error));
    // Showing the heat result on the board leads to the heat-winner and leader sentences, said
    // after Jan's finish.
    feed.show(BoardHeatResult(BuildRaceResults(day), 2));
    QTRY_COMPARE(speaker.said, (QStringList{u"Jízda 2, start!"_qs, u"Poslední kolo!"_qs,
                                        u"Číslo 3, Eva Černá, odstoupila."_qs, u"Číslo 2, Petr Dvořák, první."_qs,
                                        u"Číslo 1, Jan Novák, druhý."_qs,
                                        u"Jízdu 2 vyhrál Petr Dvořák, druhý Jan Novák."_qs,
                                        u"Vede Petr Dvořák s 10 body."_qs}));
    // Back on the main screen: nothing more.
    feed.show(BoardStandings(BuildRaceResults(day)));
    // The short wait gives a stray sentence time to appear before the count is checked.
    QTest::qWait(20);
    QCOMPARE(speaker.said.size(), 7);
}

void TestAnnouncer::rebuiltHeatGoesOnFromWhereItWas()
{
    HeatOfThree h(2);
    QVERIFY2(h.loaded, qPrintable(h.error));
    RaceDay &day = h.day;
    const HeatSetup &setup = h.setup;
    HeatHistory &before = h.history;
    QVERIFY(before.start(36000.0));
    QVERIFY(before.lapPress(3, 30000));
    // These are the same presses that gave the last lap and Petr's win in wholeHeatInOrder.
    QVERIFY(before.lapPress(3, 60000));

    BoardFeed feed;
    RecordingSpeaker speaker;
    speaker.autoFinish = true;
    Announcer announcer(speaker, feed, day);
    announcer.turnOn();
    QTRY_VERIFY(announcer.isOn());
    // Rebuilt after a crash: nothing of it again, then on as usual.
    HeatHistory history{HeatRun::Replayed(setup, before.run().actions())};
    feed.show(BoardFromHeat(history.run()));
    QVERIFY(history.retire(2, 61000));
    feed.show(BoardFromHeat(history.run()));
    QVERIFY(history.lapPress(1, 62000));
    feed.show(BoardFromHeat(history.run()));
    // Eva's second press finishes her and is said as "druhá", since Petr's win is already in the
    // run; her first press adds no sentence.
    QVERIFY(history.lapPress(1, 63000));
    feed.show(BoardFromHeat(history.run()));
    QTRY_COMPARE(speaker.said,
                 (QStringList{u"Číslo 1, Jan Novák, odstoupil."_qs, u"Číslo 3, Eva Černá, druhá."_qs}));
}

void TestAnnouncer::leavingTheHeatStopsAtOnce()
{
    HeatOfThree h(2);
    QVERIFY2(h.loaded, qPrintable(h.error));
    RaceDay &day = h.day;
    const HeatSetup &setup = h.setup;
    BoardFeed feed;
    // Without autoFinish the start sentence never ends, so later sentences wait in the queue.
    RecordingSpeaker speaker;
    Announcer announcer(speaker, feed, day);
    announcer.turnOn();
    QTRY_VERIFY(announcer.isOn());
    HeatHistory &history = h.history;
    feed.show(BoardFromHeat(history.run()));
    QVERIFY(history.start(36000.0));
    feed.show(BoardFromHeat(history.run()));
    QTRY_COMPARE(speaker.said, QStringList{u"Jízda 2, start!"_qs});
    QVERIFY(history.retire(1, 1000));
    feed.show(BoardFromHeat(history.run()));
    // The retirement waits behind the start sentence still being said.
    QCOMPARE(announcer.queue().waiting().size(), 1);
    // Cancelled: the main screen shows the standings.
    const int stops = speaker.stops;
    feed.show(BoardStandings(BuildRaceResults(day)));
    // Showing the standings stops the speaker synchronously, exactly once, and empties the queue,
    // so no QTRY is needed.
    QCOMPARE(speaker.stops, stops + 1);
    QVERIFY(!speaker.speaking);
    QVERIFY(announcer.queue().waiting().isEmpty());
    QVERIFY(!announcer.speaking());
    QTest::qWait(20);
    QCOMPARE(speaker.said.size(), 1);
}

void TestAnnouncer::offSaysNothing()
{
    HeatOfThree h(2);
    QVERIFY2(h.loaded, qPrintable(h.error));
    RaceDay &day = h.day;
    const HeatSetup &setup = h.setup;
    BoardFeed feed;
    RecordingSpeaker speaker;
    speaker.autoFinish = true;
    // Not turned on yet: the start and the lap press below are shown, but nothing is said.
    Announcer announcer(speaker, feed, day);
    HeatHistory &history = h.history;
    feed.show(BoardFromHeat(history.run()));
    QVERIFY(history.start(36000.0));
    feed.show(BoardFromHeat(history.run()));
    QVERIFY(history.lapPress(3, 30000));
    feed.show(BoardFromHeat(history.run()));
    // Turned on in the middle of the heat: what happened before is not told.
    announcer.turnOn();
    QTRY_VERIFY(announcer.isOn());
    QVERIFY(history.lapPress(3, 60000));
    feed.show(BoardFromHeat(history.run()));
    // Petr's finish is the first thing said after turning on.
    QTRY_COMPARE(speaker.said, QStringList{u"Číslo 2, Petr Dvořák, první."_qs});
    // Off: stopped at once, and nothing more.
    QVERIFY(history.retire(1, 61000));
    // Jan's retirement, shown before turnOff(), is never said: the final count stays at one.
    feed.show(BoardFromHeat(history.run()));
    const int stops = speaker.stops;
    announcer.turnOff();
    // turnOff() stops the speaker at once, without the event loop.
    QCOMPARE(speaker.stops, stops + 1);
    QVERIFY(history.lapPress(2, 62000));
    QVERIFY(history.lapPress(2, 63000));
    feed.show(BoardFromHeat(history.run()));
    QString error;
    // Neither the later finishes nor the confirmed heat add anything while the voice is off.
    QVERIFY2(day.confirmHeat(history.run(), &error), qPrintable(error));
    QTest::qWait(20);
    QCOMPARE(speaker.said.size(), 1);
}

void TestAnnouncer::cannotSpeak()
{
    RaceDay day;
    BoardFeed feed;
    RecordingSpeaker speaker;
    // A non-empty reason makes prepare() answer ready(reason), which the announcer takes as unable
    // to speak.
    speaker.reason = QStringLiteral("chybí český hlas");
    Announcer announcer(speaker, feed, day);
    QSignalSpy unavailable(&announcer, &Announcer::unavailable);
    announcer.turnOn();
    // The announcer stays in the starting state until ready arrives from the event loop.
    QVERIFY(announcer.isStarting());
    QTRY_COMPARE(unavailable.size(), 1);
    QCOMPARE(unavailable.first().first().toString(), u"chybí český hlas"_qs);
    // After the failure it is neither on nor starting.
    QVERIFY(!announcer.isOn() && !announcer.isStarting());
}

void TestAnnouncer::f3TogglesAndIsRemembered()
{
    QTemporaryDir dir;
    // A temporary INI file starts with no remembered choice and leaves the user's settings
    // untouched.
    QSettings settings(dir.filePath(QStringLiteral("voice.ini")), QSettings::IniFormat);
    RaceDay day;
    BoardFeed feed;
    RecordingSpeaker speaker;
    speaker.autoFinish = true;
    Announcer announcer(speaker, feed, day);
    VoiceSwitch voiceSwitch(announcer, settings);
    // Installed as an application-wide event filter, VoiceSwitch sees F3 sent to any window.
    qApp->installEventFilter(&voiceSwitch);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::keyClick(&window, Qt::Key_F3);
    // Turning on waits for ready. Once on, the note "Hlas zapnut" is also spoken, and the choice
    // is stored as true.
    QTRY_VERIFY(announcer.isOn());
    QCOMPARE(voiceSwitch.lastNote(), u"Hlas zapnut"_qs);
    QTRY_COMPARE(speaker.said, QStringList{u"Hlas zapnut"_qs});
    QCOMPARE(settings.value(VoiceSwitch::SettingKey()).toBool(), true);

    QTest::keyClick(&window, Qt::Key_F3);
    // Turning off takes effect at once, without waiting for the event loop.
    QVERIFY(!announcer.isOn());
    QCOMPARE(voiceSwitch.lastNote(), u"Hlas vypnut"_qs);
    QCOMPARE(settings.value(VoiceSwitch::SettingKey()).toBool(), false);

    // Other keys pass; F3 with a modifier is not the switch.
    QTest::keyClick(&window, Qt::Key_F3, Qt::ControlModifier);
    QVERIFY(!announcer.isOn());
    qApp->removeEventFilter(&voiceSwitch);
}

void TestAnnouncer::startsOnWhenAskedOrLeftOn_data()
{
    QTest::addColumn<bool>("requested");
    QTest::addColumn<QVariant>("remembered");
    QTest::addColumn<bool>("on");
    // requested stands for --voice, remembered for the value stored before the start, and on for
    // the state expected. --voice wins over a stored false; without it the stored value decides.
    QTest::newRow("never turned on") << false << QVariant() << false;
    QTest::newRow("turned off last time") << false << QVariant(false) << false;
    QTest::newRow("left on last time") << false << QVariant(true) << true;
    QTest::newRow("--voice") << true << QVariant() << true;
    QTest::newRow("--voice after turned off") << true << QVariant(false) << true;
}

void TestAnnouncer::startsOnWhenAskedOrLeftOn()
{
    QFETCH(bool, requested);
    QFETCH(QVariant, remembered);
    QFETCH(bool, on);
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("voice.ini")), QSettings::IniFormat);
    // The "never turned on" row leaves the key absent altogether.
    if (remembered.isValid())
        settings.setValue(VoiceSwitch::SettingKey(), remembered);
    RaceDay day;
    BoardFeed feed;
    RecordingSpeaker speaker;
    Announcer announcer(speaker, feed, day);
    VoiceSwitch voiceSwitch(announcer, settings);
    voiceSwitch.startUp(requested);
    QVERIFY(!announcer.isOn());   // once the event loop runs
    // The wait lets the deferred turn-on and the speaker's ready signal pass.
    QTest::qWait(20);
    QCOMPARE(announcer.isOn(), on);
    if (!on) {
        // Exactly as without the voice: nothing said, nothing stored.
        QVERIFY(speaker.said.isEmpty());
        // For the row with no stored key, the absent key's empty QVariant equals the row's invalid
        // one.
        QCOMPARE(settings.value(VoiceSwitch::SettingKey()), remembered);
    }
}

void TestAnnouncer::unavailableToldOnceWithoutStoppingTheRace()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("voice.ini")), QSettings::IniFormat);
    RaceDay day;
    BoardFeed feed;
    RecordingSpeaker speaker;
    // The reason carries an install hint, which must reach the message text unchanged.
    speaker.reason = QStringLiteral("chybí český hlas (nainstalujte balíčky speech-dispatcher-espeak-ng a espeak-ng)");
    Announcer announcer(speaker, feed, day);
    VoiceSwitch voiceSwitch(announcer, settings);
    // startUp(true) is the --voice case; with a reason set, the turn-on fails.
    voiceSwitch.startUp(true);
    QTest::qWait(20);
    QVERIFY(!announcer.isOn());
    QMessageBox *box = voiceSwitch.unavailableMessage();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    // Non-modal, so the race windows keep taking input while the message is open.
    QCOMPARE(box->windowModality(), Qt::NonModal);
    QCOMPARE(box->text(), u"Hlasová hlášení nejsou k dispozici: chybí český hlas (nainstalujte balíčky "
                          "speech-dispatcher-espeak-ng a espeak-ng).\n\nZávod pokračuje bez hlasu."_qs);
    // The failure stores the choice as off, so the next start without --voice stays silent.
    QVERIFY(!settings.value(VoiceSwitch::SettingKey()).toBool());
    // On the disk at once, for a program ended by std::exit: the next start
    // does not try again and says nothing.
    QFile stored(dir.filePath(QStringLiteral("voice.ini")));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QVERIFY2(stored.readAll().contains("zapnuto=false"), qPrintable(stored.fileName()));
    stored.close();
    // The second attempt: a short note, no second message.
    box->close();
    // unavailableMessage() turns null only once the closed box is gone, which can take a pass of
    // the event loop.
    QTRY_VERIFY(!voiceSwitch.unavailableMessage());
    voiceSwitch.toggle();
    // Waits until the second attempt has its answer from the speaker.
    QTRY_VERIFY(!announcer.isStarting());
    // Once the operator has been told, only the short note follows, not another box.
    QVERIFY(!voiceSwitch.unavailableMessage());
    QVERIFY(voiceSwitch.lastNote().startsWith(u"Hlasová hlášení nejsou k dispozici: "_qs));
    QVERIFY(!announcer.isOn());
}

void TestAnnouncer::speakerBreaksDown()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("voice.ini")), QSettings::IniFormat);
    RaceDay day;
    BoardFeed feed;
    RecordingSpeaker speaker;
    Announcer announcer(speaker, feed, day);
    VoiceSwitch voiceSwitch(announcer, settings);
    voiceSwitch.toggle();
    QTRY_VERIFY(announcer.isOn());
    // A failure while on is emitted straight from the speaker, as a speech service stopping
    // mid-race would.
    emit speaker.failed(QStringLiteral("hlasová služba přestala pracovat"));
    // failed() turns the announcer off synchronously.
    QVERIFY(!announcer.isOn());
    // The same kind of message as for an unavailable voice opens, with the failure's text as its
    // reason.
    QVERIFY(voiceSwitch.unavailableMessage());
    QVERIFY(voiceSwitch.unavailableMessage()->text().startsWith(
        u"Hlasová hlášení nejsou k dispozici: hlasová služba přestala pracovat."_qs));
}

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
