// The announcer with a recording speaker: a heat told by its screen as the
// heat screen tells it, and the race day's stored changes, give the expected
// sentences in order, however the board words the heat; the operator's
// switch (F3, --voice, the remembered choice) and a voice that cannot speak.

#include "board/BoardFeed.h"
#include "board/BoardFollower.h"
#include "board/ScreenState.h"
#include "race/RaceDay.h"
#include "race/voice/HeatOfThree.h"
#include "support/FakeOutside.h"
#include "support/TestSupport.h"
#include "voice/Announcer.h"
#include "voice/VoiceSwitch.h"
#include "RecordingSpeaker.h"

#include <QMessageBox>
#include <QSettings>
#include <QtTest>

using namespace race;
using testsupport::RaceFolder;

namespace {

// Heat 2 of three riders (HeatOfThree) on its screen, told to the announcer
// as the screens tell it; the speaker records.
struct AnnouncedHeat {
    explicit AnnouncedHeat(int laps = 2)
        : heat(laps)
    {
    }
    // The voice on, the speaker ready; false when it did not come on.
    bool turnOn()
    {
        announcer.turnOn();
        return QTest::qWaitFor([this] { return announcer.isOn(); });
    }
    // As the heat screen tells after every action (and when it comes up).
    void acted() { screens.showHeat(heat.history); }

    HeatOfThree heat;
    RaceDay &day = heat.day;
    HeatHistory &history = heat.history;
    ScreenState screens;
    RecordingSpeaker speaker;
    Announcer announcer{speaker, screens, day};
};

// The board's texts worded otherwise: other headings and column names, the
// columns in another order, no banner.
BoardContent WordedOtherwise(BoardContent content)
{
    content.title = u"Závod"_qs;
    content.lap = u"Okruh"_qs;
    content.banner.clear();
    for (QString &column : content.columns)
        column.prepend(u'#');
    std::reverse(content.columns.begin(), content.columns.end());
    for (BoardRow &row : content.rows) {
        std::reverse(row.cells.begin(), row.cells.end());
        row.state = BoardRow::State::Normal;
    }
    return content;
}

} // namespace

class TestAnnouncer : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void wholeHeatInOrder_data();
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

void TestAnnouncer::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        delete w;
}

// The board follows the same heat, as it does in the program; worded
// otherwise, the voice says the same.
void TestAnnouncer::wholeHeatInOrder_data()
{
    QTest::addColumn<bool>("otherWording");
    QTest::newRow("the board as built") << false;
    QTest::newRow("the board worded otherwise") << true;
}

void TestAnnouncer::wholeHeatInOrder()
{
    QFETCH(bool, otherWording);
    AnnouncedHeat a;
    QVERIFY2(a.heat.loaded, qPrintable(a.heat.error));
    testsupport::FakeClock clock;
    BoardFeed feed;
    const BoardFollower follower(a.day, a.screens, feed, clock);
    if (otherWording) {
        QObject::connect(&feed, &BoardFeed::changed, &feed, [&feed] {
            if (feed.content().title != u"Závod"_qs)
                feed.show(WordedOtherwise(feed.content()));
        });
    }
    a.speaker.autoFinish = true;
    QVERIFY(a.turnOn());

    HeatHistory &history = a.history;
    a.acted();
    QVERIFY(history.start(36000.0));
    a.acted();
    QVERIFY(history.lapPress(3, 30000));
    a.acted();
    QVERIFY(history.lapPress(2, 30500));
    a.acted();
    a.screens.tickClock(35000);
    QCoreApplication::processEvents();
    QVERIFY(history.retire(1, 40000));
    a.acted();
    QCoreApplication::processEvents();
    // Jan's finish, taken back before it is said; Petr finishes first.
    QVERIFY(history.lapPress(2, 61000));
    a.acted();
    QVERIFY(history.undo());
    a.acted();
    QVERIFY(history.lapPress(3, 62000));
    a.acted();
    QTRY_COMPARE(a.speaker.said.size(), 4);
    QVERIFY(history.lapPress(2, 64500));
    a.acted();
    // Confirmed at once, the heat's results up: the finish still waiting is
    // said all the same.
    QString error;
    QVERIFY2(a.day.confirmHeat(history.run(), &error), qPrintable(error));
    a.screens.showScreen(OnScreen::Main);
    a.screens.showScreen(OnScreen::HeatResults, 2);
    QTRY_COMPARE(a.speaker.said, (QStringList{u"Jízda 2, start!"_qs, u"Poslední kolo!"_qs,
                                          u"Číslo 3, Eva Černá, odstoupila."_qs, u"Číslo 2, Petr Dvořák, první."_qs,
                                          u"Číslo 1, Jan Novák, druhý."_qs,
                                          u"Jízdu 2 vyhrál Petr Dvořák, druhý Jan Novák."_qs,
                                          u"Vede Petr Dvořák s 10 body."_qs}));
    // Back on the main screen: nothing more.
    a.screens.showScreen(OnScreen::Main);
    QTest::qWait(20);
    QCOMPARE(a.speaker.said.size(), 7);
    if (otherWording)
        QCOMPARE(feed.content().title, u"Závod"_qs);
}

void TestAnnouncer::rebuiltHeatGoesOnFromWhereItWas()
{
    AnnouncedHeat a;
    QVERIFY2(a.heat.loaded, qPrintable(a.heat.error));
    HeatHistory &before = a.history;
    QVERIFY(before.start(36000.0));
    QVERIFY(before.lapPress(3, 30000));
    QVERIFY(before.lapPress(3, 60000));

    a.speaker.autoFinish = true;
    QVERIFY(a.turnOn());
    // Rebuilt after a crash: nothing of it again, then on as usual.
    HeatHistory history{HeatRun::Replayed(a.heat.setup, before.run().actions())};
    a.screens.showHeat(history);
    QVERIFY(history.retire(2, 61000));
    a.screens.showHeat(history);
    QVERIFY(history.lapPress(1, 62000));
    a.screens.showHeat(history);
    QVERIFY(history.lapPress(1, 63000));
    a.screens.showHeat(history);
    QTRY_COMPARE(a.speaker.said,
                 (QStringList{u"Číslo 1, Jan Novák, odstoupil."_qs, u"Číslo 3, Eva Černá, druhá."_qs}));
}

void TestAnnouncer::leavingTheHeatStopsAtOnce()
{
    AnnouncedHeat a;
    QVERIFY2(a.heat.loaded, qPrintable(a.heat.error));
    QVERIFY(a.turnOn());
    HeatHistory &history = a.history;
    a.acted();
    QVERIFY(history.start(36000.0));
    a.acted();
    QTRY_COMPARE(a.speaker.said, QStringList{u"Jízda 2, start!"_qs});
    QVERIFY(history.retire(1, 1000));
    a.acted();
    QCOMPARE(a.announcer.queue().waiting().size(), 1);
    // Cancelled: the main screen is up again.
    const int stops = a.speaker.stops;
    a.screens.showScreen(OnScreen::Main);
    QCOMPARE(a.speaker.stops, stops + 1);
    QVERIFY(!a.speaker.speaking);
    QVERIFY(a.announcer.queue().waiting().isEmpty());
    QVERIFY(!a.announcer.speaking());
    QTest::qWait(20);
    QCOMPARE(a.speaker.said.size(), 1);
}

void TestAnnouncer::offSaysNothing()
{
    AnnouncedHeat a;
    QVERIFY2(a.heat.loaded, qPrintable(a.heat.error));
    a.speaker.autoFinish = true;
    HeatHistory &history = a.history;
    a.acted();
    QVERIFY(history.start(36000.0));
    a.acted();
    QVERIFY(history.lapPress(3, 30000));
    a.acted();
    // Turned on in the middle of the heat: what happened before is not told.
    QVERIFY(a.turnOn());
    QVERIFY(history.lapPress(3, 60000));
    a.acted();
    QTRY_COMPARE(a.speaker.said, QStringList{u"Číslo 2, Petr Dvořák, první."_qs});
    // Off: stopped at once, and nothing more.
    QVERIFY(history.retire(1, 61000));
    a.acted();
    const int stops = a.speaker.stops;
    a.announcer.turnOff();
    QCOMPARE(a.speaker.stops, stops + 1);
    QVERIFY(history.lapPress(2, 62000));
    QVERIFY(history.lapPress(2, 63000));
    a.acted();
    QString error;
    QVERIFY2(a.day.confirmHeat(history.run(), &error), qPrintable(error));
    QTest::qWait(20);
    QCOMPARE(a.speaker.said.size(), 1);
}

void TestAnnouncer::cannotSpeak()
{
    AnnouncedHeat a;
    RecordingSpeaker &speaker = a.speaker;
    Announcer &announcer = a.announcer;
    speaker.reason = QStringLiteral("chybí český hlas");
    QSignalSpy unavailable(&announcer, &Announcer::unavailable);
    announcer.turnOn();
    QVERIFY(announcer.isStarting());
    QTRY_COMPARE(unavailable.size(), 1);
    QCOMPARE(unavailable.first().first().toString(), u"chybí český hlas"_qs);
    QVERIFY(!announcer.isOn() && !announcer.isStarting());
}

void TestAnnouncer::f3TogglesAndIsRemembered()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("voice.ini")), QSettings::IniFormat);
    AnnouncedHeat a;
    RecordingSpeaker &speaker = a.speaker;
    Announcer &announcer = a.announcer;
    speaker.autoFinish = true;
    VoiceSwitch voiceSwitch(announcer, settings);
    qApp->installEventFilter(&voiceSwitch);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::keyClick(&window, Qt::Key_F3);
    QTRY_VERIFY(announcer.isOn());
    QCOMPARE(voiceSwitch.lastNote(), u"Hlas zapnut"_qs);
    QTRY_COMPARE(speaker.said, QStringList{u"Hlas zapnut"_qs});
    QCOMPARE(settings.value(VoiceSwitch::SettingKey()).toBool(), true);

    QTest::keyClick(&window, Qt::Key_F3);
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
    if (remembered.isValid())
        settings.setValue(VoiceSwitch::SettingKey(), remembered);
    AnnouncedHeat a;
    RecordingSpeaker &speaker = a.speaker;
    Announcer &announcer = a.announcer;
    VoiceSwitch voiceSwitch(announcer, settings);
    voiceSwitch.startUp(requested);
    QVERIFY(!announcer.isOn());   // once the event loop runs
    QTest::qWait(20);
    QCOMPARE(announcer.isOn(), on);
    if (!on) {
        // Exactly as without the voice: nothing said, nothing stored.
        QVERIFY(speaker.said.isEmpty());
        QCOMPARE(settings.value(VoiceSwitch::SettingKey()), remembered);
    }
}

void TestAnnouncer::unavailableToldOnceWithoutStoppingTheRace()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("voice.ini")), QSettings::IniFormat);
    AnnouncedHeat a;
    RecordingSpeaker &speaker = a.speaker;
    Announcer &announcer = a.announcer;
    speaker.reason = QStringLiteral("chybí český hlas (nainstalujte balíčky speech-dispatcher-espeak-ng a espeak-ng)");
    VoiceSwitch voiceSwitch(announcer, settings);
    voiceSwitch.startUp(true);
    QTest::qWait(20);
    QVERIFY(!announcer.isOn());
    QMessageBox *box = voiceSwitch.unavailableMessage();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowModality(), Qt::NonModal);
    QCOMPARE(box->text(), u"Hlasová hlášení nejsou k dispozici: chybí český hlas (nainstalujte balíčky "
                          "speech-dispatcher-espeak-ng a espeak-ng).\n\nZávod pokračuje bez hlasu."_qs);
    QVERIFY(!settings.value(VoiceSwitch::SettingKey()).toBool());
    // On the disk at once, for a program that ends by a stop signal: the next start
    // does not try again and says nothing.
    QFile stored(dir.filePath(QStringLiteral("voice.ini")));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QVERIFY2(stored.readAll().contains("zapnuto=false"), qPrintable(stored.fileName()));
    stored.close();
    // The second attempt: a short note, no second message.
    box->close();
    QTRY_VERIFY(!voiceSwitch.unavailableMessage());
    voiceSwitch.toggle();
    QTRY_VERIFY(!announcer.isStarting());
    QVERIFY(!voiceSwitch.unavailableMessage());
    QVERIFY(voiceSwitch.lastNote().startsWith(u"Hlasová hlášení nejsou k dispozici: "_qs));
    QVERIFY(!announcer.isOn());
}

void TestAnnouncer::speakerBreaksDown()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("voice.ini")), QSettings::IniFormat);
    AnnouncedHeat a;
    RecordingSpeaker &speaker = a.speaker;
    Announcer &announcer = a.announcer;
    VoiceSwitch voiceSwitch(announcer, settings);
    voiceSwitch.toggle();
    QTRY_VERIFY(announcer.isOn());
    emit speaker.failed(QStringLiteral("hlasová služba přestala pracovat"));
    QVERIFY(!announcer.isOn());
    QVERIFY(voiceSwitch.unavailableMessage());
    QVERIFY(voiceSwitch.unavailableMessage()->text().startsWith(
        u"Hlasová hlášení nejsou k dispozici: hlasová služba přestala pracovat."_qs));
}

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
