// A press counts at the moment the operator made it, even when the program
// was busy and handled it later: the heat screen takes its time from the
// input event's timestamp, mapped onto the monotonic clock.

#include "HeatTestSupport.h"

#include "race/RaceDay.h"
#include "screens/heat/HeatScreen.h"
#include "support/FakeOutside.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>

using namespace heattest;
using testsupport::RaceFolder;

namespace {

// The test's clock, mapping event timestamps as the program's own clock does.
class EventClock : public testsupport::FakeClock
{
public:
    qint64 eventMs(quint64 eventTimestamp) override
    {
        return m_events.toMonotonic(eventTimestamp, monotonic);
    }

private:
    race::EventTimes m_events;
};

void SendMouse(QWidget *target, QEvent::Type type, quint64 timestamp)
{
    const QPointF at = QRectF(target->rect()).center();
    QMouseEvent event(type, at, target->mapTo(target->window(), at), target->mapToGlobal(at),
                      Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    event.setTimestamp(timestamp);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestPressTimes : public QObject
{
    Q_OBJECT
private slots:
    void eventTimes_data()
    {
        QTest::addColumn<QList<qint64>>("timestamps");   // of the events, in turn
        QTest::addColumn<QList<qint64>>("nows");         // the clock when each is handled
        QTest::addColumn<QList<qint64>>("moments");      // when each happened, on the clock
        QTest::newRow("handled at once") << QList<qint64>{1000, 2000} << QList<qint64>{5000, 6000}
                                         << QList<qint64>{5000, 6000};
        QTest::newRow("the second handled 300 ms late") << QList<qint64>{1000, 2000} << QList<qint64>{5000, 6300}
                                                        << QList<qint64>{5000, 6000};
        QTest::newRow("a sooner one corrects the offset") << QList<qint64>{1000, 2000, 3000}
                                                          << QList<qint64>{5050, 6000, 7100}
                                                          << QList<qint64>{5050, 6000, 7000};
        QTest::newRow("at most two seconds back") << QList<qint64>{1000, 2000} << QList<qint64>{5000, 11000}
                                                  << QList<qint64>{5000, 9000};
        QTest::newRow("no timestamp is now") << QList<qint64>{1000, 0} << QList<qint64>{5000, 7000}
                                             << QList<qint64>{5000, 7000};
    }
    void eventTimes()
    {
        QFETCH(QList<qint64>, timestamps);
        QFETCH(QList<qint64>, nows);
        QFETCH(QList<qint64>, moments);
        race::EventTimes times;
        for (qsizetype i = 0; i < timestamps.size(); ++i)
            QCOMPARE(times.toMonotonic(quint64(timestamps.at(i)), nows.at(i)), moments.at(i));
    }

    // START, a mouse press handled 700 ms late and a lane key handled 400 ms
    // late are recorded at the moments they were made.
    void latePressesKeepTheirMoment()
    {
        testsupport::UiTestMode uiMode;
        RaceFolder folder(2);
        MakeRace(folder, 3);
        race::RaceDay day;
        QVERIFY(folder.load(&day));
        EventClock clock;
        clock.monotonic = 5000;
        HeatScreen screen(nullptr, day, {&clock, nullptr, nullptr}, 1);
        QVERIFY(!screen.loadAborted());
        screen.show();

        QWidget *start = StartButton(&screen);
        SendMouse(start, QEvent::MouseButtonPress, 1000);
        SendMouse(start, QEvent::MouseButtonRelease, 1010);
        QVERIFY(screen.heat().isStarted());

        // Lane 2 let go at 61 s on the window system's clock, handled late.
        clock.monotonic = 5000 + 60000 + 700;
        SendMouse(LaneButtonOf(&screen, 2), QEvent::MouseButtonPress, 60950);
        SendMouse(LaneButtonOf(&screen, 2), QEvent::MouseButtonRelease, 61000);
        // Key 3 pressed at 70 s, handled late.
        clock.monotonic = 5000 + 69000 + 400;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
        key.setTimestamp(70000);
        QApplication::sendEvent(&screen, &key);

        const QList<race::HeatAction> actions = screen.heat().actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions.at(1).lane, 2);
        QCOMPARE(actions.at(1).ms, qint64(60000));
        QCOMPARE(actions.at(2).lane, 3);
        QCOMPARE(actions.at(2).ms, qint64(69000));
        screen.hideScreen();
    }
};

QTEST_MAIN(TestPressTimes)
#include "tst_presstimes.moc"
