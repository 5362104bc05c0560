// The spectators' board with a second screen, run by two_screens.sh on one
// wide Xvfb screen split into two monitors: the board covers the second
// screen by its geometry, F2 typed on the heat screen opens and closes it,
// and with it open the keyboard stays with the heat screen, whose lane keys
// still count.

#include "BoardTestSupport.h"

#include "board/BoardSwitch.h"
#include "board/BoardWindow.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace boardtest;

class TestBoardScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
    }

    void boardCoversTheSecondScreen()
    {
        BoardFeed feed;
        BoardSwitch board(feed);
        board.open();
        BoardWindow *window = board.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->geometry(), QRect(1920, 0, 1920, 1080));
        QCOMPARE(window->screen()->geometry(), QRect(1920, 0, 1920, 1080));
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        board.close();
    }

    void keysStayWithTheHeatScreen()
    {
        HeatWithSwitch fixture;
        QVERIFY(fixture.open());
        const BoardFeed &feed = fixture.feed;
        BoardSwitch &board = fixture.board;
        HeatWithBoard &heat = fixture.heat;
        HeatScreen *screen = heat.screen.get();
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen));
        QWindow *operatorWindow = screen->windowHandle();
        QCOMPARE(QGuiApplication::focusWindow(), operatorWindow);

        // F2 as typed on the focused window opens the board.
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_F2);
        QVERIFY(board.isOpen());
        QVERIFY(QTest::qWaitForWindowExposed(board.window()));
        QCOMPARE(board.window()->geometry(), QRect(1920, 0, 1920, 1080));
        QTest::qWait(200);   // whatever the window system does on showing it
        QCOMPARE(QGuiApplication::focusWindow(), operatorWindow);
        QVERIFY(screen->isActiveWindow());

        QTest::mousePress(heatcontrols::StartButton(screen), Qt::LeftButton);
        heattest::SetClock(heat.clock, 30000);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_2);   // lane 2
        QCOMPARE(screen->heat().state().lane(2).lapsDone, 1);
        QCOMPARE(feed.content().phase, race::BoardPhase::Running);
        QCOMPARE(QGuiApplication::focusWindow(), operatorWindow);

        // A click on the board does not take the keyboard either, nor does
        // asking for the board to be made the active window (what a window
        // manager does on a click; there is none here).
        QTest::mouseClick(board.window(), Qt::LeftButton, {}, QPoint(100, 100));
        board.window()->activateWindow();
        QTest::qWait(200);
        QCOMPARE(QGuiApplication::focusWindow(), operatorWindow);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_3);
        QCOMPARE(screen->heat().state().lane(3).lapsDone, 1);

        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_F2);
        QVERIFY(!board.isOpen());
        screen->hide();
    }
};

QTEST_MAIN(TestBoardScreens)
#include "tst_boardscreens.moc"
