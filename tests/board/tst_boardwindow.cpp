// The spectators' board on one screen (offscreen platform): what the feed
// passes on, the board as an ordinary window that never takes the keys, F2,
// the heat screen telling the board, and the board's proportions, with
// pictures of it at 1920x1080 to look at.

#include "BoardTestSupport.h"

#include "board/BoardPainter.h"
#include "board/BoardSwitch.h"
#include "board/BoardWindow.h"
#include "race/board/BoardBuilders.h"
#include "support/MainControls.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace boardtest;

Q_DECLARE_METATYPE(race::BoardContent)

class TestBoardWindow : public QObject
{
    Q_OBJECT

    static int LapsShown(const BoardFeed &feed, const QString &name)
    {
        for (const race::BoardRow &row : feed.content().rows)
            if (row.cells.value(2) == name)
                return row.cells.value(3).toInt();
        return -1;
    }

private slots:
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void feedTellsChangesOnly()
    {
        BoardFeed feed;
        QSignalSpy spy(&feed, &BoardFeed::changed);
        QCOMPARE(feed.content().phase, race::BoardPhase::Empty);
        race::BoardContent content = RunningLastLap();
        feed.show(content);
        feed.show(content);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(feed.content().seq, 1);
        content.clock = QStringLiteral("03:31:27");
        feed.show(content);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(0).toBool(), false);   // the clock alone
        content.rows.removeLast();
        feed.show(content);
        QCOMPARE(spy.at(2).at(0).toBool(), true);
        QCOMPARE(feed.content().seq, 3);
        QVERIFY(feed.content().sameShown(content));
        feed.showClock(QStringLiteral("03:31:29"));
        feed.showClock(QStringLiteral("03:31:29"));
        QCOMPARE(spy.size(), 4);
        QCOMPARE(spy.at(3).at(0).toBool(), false);
        QCOMPARE(feed.content().seq, 4);
        QCOMPARE(feed.content().clock, QStringLiteral("03:31:29"));

        // The clock's ticks reach the board at most ten times a second; the
        // content as shown always carries its own time.
        feed.showClock(QStringLiteral("03:31:31"));
        QCOMPARE(spy.size(), 4);
        QCOMPARE(feed.content().clock, QStringLiteral("03:31:29"));
        QTest::qWait(120);
        feed.showClock(QStringLiteral("03:31:43"));
        QCOMPARE(spy.size(), 5);
        QCOMPARE(feed.content().clock, QStringLiteral("03:31:43"));
        content.clock = QStringLiteral("03:31:44");
        feed.show(content);
        QCOMPARE(feed.content().clock, QStringLiteral("03:31:44"));
    }

    void ordinaryWindowThatTakesNoKeys()
    {
        QCOMPARE(QGuiApplication::screens().size(), 1);
        BoardFeed feed;
        BoardSwitch board(feed);
        QVERIFY(!board.window());
        board.open();
        BoardWindow *window = board.window();
        QVERIFY(window->isVisible());
        QVERIFY(window->isWindow());
        QVERIFY(!(window->windowFlags() & Qt::FramelessWindowHint));
        QVERIFY(window->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        QVERIFY(window->testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(window->focusPolicy(), Qt::NoFocus);
        // 960 x 540, or less on a smaller screen (offscreen: 800 x 600),
        // and all of it on the screen.
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(window->geometry().size(), QSize(960, 540).boundedTo(free.size() * 0.9));
        QVERIFY(free.contains(window->frameGeometry()));
        board.close();
        QVERIFY(!window->isVisible());
    }

    // With one screen the board opens beside the operator's main screen,
    // never over it; put elsewhere by the operator, it stays there.
    void besideTheOperatorsScreen()
    {
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget mainScreen;
        mainScreen.setObjectName(maincontrols::ScreenName());
        mainScreen.resize(517, 221);
        mainScreen.move(free.center() - mainScreen.rect().center());
        mainScreen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainScreen));
        BoardFeed feed;
        BoardSwitch board(feed);
        board.open();
        BoardWindow *window = board.window();
        QVERIFY(window->isVisible());
        QVERIFY(!window->frameGeometry().intersects(mainScreen.frameGeometry()));
        QVERIFY(free.contains(window->frameGeometry()));
        QVERIFY2(window->width() >= 300, qPrintable(QString::number(window->width())));
        QVERIFY2(qAbs(window->width() * 9 - window->height() * 16) <= 16,   // the board's proportions
                 qPrintable(QStringLiteral("%1x%2").arg(window->width()).arg(window->height())));
        board.close();

        const QPoint put = window->pos() + QPoint(10, 0);
        window->move(put);
        board.open();
        QCOMPARE(window->pos(), put);
        board.close();
        mainScreen.hide();
    }

    // Opened first (--board), the board steps aside when the main screen
    // is shown under it.
    void stepsAsideForTheMainScreenShownLater()
    {
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        BoardFeed feed;
        BoardSwitch board(feed);
        qApp->installEventFilter(&board);
        board.open();
        BoardWindow *window = board.window();
        window->move(free.center() - window->rect().center());
        QWidget mainScreen;
        mainScreen.resize(517, 221);
        mainScreen.move(free.center() - mainScreen.rect().center());
        QVERIFY(window->frameGeometry().intersects(mainScreen.frameGeometry()));
        mainScreen.show();
        QVERIFY(!window->frameGeometry().intersects(mainScreen.frameGeometry()));
        QVERIFY(free.contains(window->frameGeometry()));
        qApp->removeEventFilter(&board);
        board.close();
        mainScreen.hide();
    }

    // The board left open does not keep the program going once the
    // operator's last window is closed.
    void programEndsWithTheBoardOpen()
    {
        BoardFeed feed;
        BoardSwitch board(feed);
        QWidget operatorWindow;
        operatorWindow.show();
        board.open();
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        bool keptGoing = false;
        QTimer::singleShot(0, &operatorWindow, &QWidget::close);
        QTimer::singleShot(5000, qApp, [&keptGoing] {
            keptGoing = true;
            QCoreApplication::quit();
        });
        QApplication::exec();
        QVERIFY(!keptGoing);
        QCOMPARE(lastClosed.size(), 1);
        board.close();
    }

    void f2OpensAndClosesTheBoardAndLapKeysStillCount()
    {
        HeatWithSwitch fixture;
        QVERIFY(fixture.open());
        const BoardFeed &feed = fixture.feed;
        BoardSwitch &board = fixture.board;
        HeatWithBoard &heat = fixture.heat;
        HeatScreen *screen = heat.screen.get();

        QTest::keyClick(screen, Qt::Key_F2);
        QVERIFY(board.isOpen());
        QTest::keyClick(screen, Qt::Key_F2, Qt::ShiftModifier);   // not the board's key
        QVERIFY(board.isOpen());

        QTest::mousePress(heatcontrols::StartButton(screen), Qt::LeftButton);
        heattest::SetClock(heat.clock, 30000);
        QTest::keyClick(screen, Qt::Key_2);   // lane 2: Jan Novák
        QCOMPARE(screen->heat().state().lane(2).lapsDone, 1);
        QCOMPARE(LapsShown(feed, QStringLiteral("Jan Novák")), 1);

        QTest::keyClick(board.window(), Qt::Key_F2);   // F2 on the board itself
        QVERIFY(!board.isOpen());
        QTest::keyClick(screen, Qt::Key_3);
        QCOMPARE(screen->heat().state().lane(3).lapsDone, 1);
        heat.screen->hide();
    }

    // The heat screen tells the board what it shows: the line-up, every
    // press, a press taken back and the clock.
    void heatScreenTellsTheBoard()
    {
        BoardFeed feed;
        HeatWithBoard heat;
        QVERIFY(heat.open(&feed));
        HeatScreen *screen = heat.screen.get();
        QCOMPARE(feed.content().phase, race::BoardPhase::Lineup);
        QTest::mousePress(heatcontrols::StartButton(screen), Qt::LeftButton);
        QCOMPARE(feed.content().phase, race::BoardPhase::Running);

        heattest::SetClock(heat.clock, 31250);
        QTest::keyClick(screen, Qt::Key_1);   // Eva Černá
        QVERIFY(feed.content().sameShown(race::BoardFromHeat(screen->heat())));
        QCOMPARE(LapsShown(feed, QStringLiteral("Eva Černá")), 1);
        QCOMPARE(feed.content().clock, QStringLiteral("00:31:25"));

        const qint64 seq = feed.content().seq;
        QTest::keyClick(screen, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(LapsShown(feed, QStringLiteral("Eva Černá")), 0);
        QVERIFY(feed.content().seq > seq);

        heattest::SetClock(heat.clock, 45000);
        QTRY_COMPARE(feed.content().clock, QStringLiteral("00:45:00"));
        heat.screen->hide();
    }

    void proportions_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("riders");
        QTest::addColumn<bool>("champion");
        QTest::addColumn<int>("leastNamePixels");
        QTest::newRow("full HD, 20 riders") << QSize(1920, 1080) << 20 << false << 48;
        QTest::newRow("full HD, 20 riders, champion") << QSize(1920, 1080) << 20 << true << 48;
        QTest::newRow("full HD, 10 riders, champion") << QSize(1920, 1080) << 10 << true << 70;
        QTest::newRow("full HD, 10 riders") << QSize(1920, 1080) << 10 << false << 80;
        QTest::newRow("4K, 20 riders") << QSize(3840, 2160) << 20 << false << 96;
        QTest::newRow("projector 1024x768, 20 riders") << QSize(1024, 768) << 20 << false << 34;
        QTest::newRow("small window, 20 riders") << QSize(480, 270) << 20 << false << 11;
    }
    void proportions()
    {
        QFETCH(QSize, size);
        QFETCH(int, riders);
        QFETCH(bool, champion);
        QFETCH(int, leastNamePixels);
        race::BoardContent content = Standings(champion);
        content.rows.resize(riders);
        const QRect area(QPoint(0, 0), size);
        const board::BoardLayout layout = board::LayOut(content, area);
        QVERIFY2(layout.namePixels >= leastNamePixels, qPrintable(QString::number(layout.namePixels)));
        QVERIFY(layout.rowHeight >= layout.namePixels);
        // Every row inside the window: nothing to scroll.
        QVERIFY(layout.table.top() + riders * layout.rowHeight <= area.bottom());
        QVERIFY(area.contains(layout.table));
        // The longest name is narrowed to its column, never cut.
        const QString longName = QStringLiteral("Maximilián Ondřej Wolfgang Šťastný-Dvořáček z Lipé");
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(layout.namePixels);
        font.setBold(true);
        const int column = size.width() / 2;
        const QFont fitted = board::FittedFont(longName, font, column);
        QVERIFY(QFontMetricsF(fitted).horizontalAdvance(longName) <= column);
        QVERIFY(fitted.stretch() < QFont::Unstretched);
    }

    // What changed is all that is painted again: a tick the clock, a new lap
    // the headline, a lap press a row or two; the banner, a row more or a
    // wider column the whole board.
    void changedArea()
    {
        const QRect area(0, 0, 1920, 1080);
        const race::BoardContent before = RunningLastLap();
        const board::BoardLayout layout = board::LayOut(before, area);
        race::BoardContent after = before;
        after.clock = QStringLiteral("03:31:26");
        QCOMPARE(board::ChangedArea(before, after, area), QRegion(board::ClockIn(layout.headline).box));
        after = before;
        after.rows[2].cells[3] = QStringLiteral("5");
        const QRegion oneRow = board::ChangedArea(before, after, area);
        QCOMPARE(oneRow.rectCount(), 1);
        QCOMPARE(oneRow.boundingRect().height(), layout.rowHeight);
        QVERIFY(layout.table.contains(oneRow.boundingRect()));
        std::swap(after.rows[1], after.rows[2]);   // overtaking
        QCOMPARE(board::ChangedArea(before, after, area).boundingRect().height(), 2 * layout.rowHeight);
        after.lap = QStringLiteral("FINISH");   // with rows changed
        QVERIFY(board::ChangedArea(before, after, area).contains(layout.headline));
        QVERIFY(!board::ChangedArea(before, after, area).contains(layout.table.bottomLeft()));
        after = before;
        after.banner.clear();
        QCOMPARE(board::ChangedArea(before, after, area), QRegion(area));
        after = before;
        after.rows[3].cells[4] = QStringLiteral("103:30:12");   // the time column grows
        QCOMPARE(board::ChangedArea(before, after, area), QRegion(area));
        after = before;
        after.rows.removeLast();
        QCOMPARE(board::ChangedArea(before, after, area), QRegion(area));
    }

    // Painted change by change, the board on the screen is the board painted
    // afresh with the last content.
    void paintedInPartsAsWhole()
    {
        BoardFeed feed;
        feed.show(RunningLastLap());
        BoardWindow window(feed);
        window.resize(1280, 720);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        race::BoardContent content = RunningLastLap();
        content.rows[5].cells[3] = QStringLiteral("5");
        std::swap(content.rows[5], content.rows[1]);
        feed.show(content);
        QTest::qWait(60);   // each change painted on its own, a moment after it
        feed.showClock(QStringLiteral("03:32:01"));
        QTest::qWait(60);   // each change painted on its own, a moment after it
        content = feed.content();
        content.lap = QStringLiteral("FINISH");
        content.rows[2].cells[3] = QStringLiteral("5");
        feed.show(content);
        QTest::qWait(60);   // each change painted on its own, a moment after it
        feed.showClock(QStringLiteral("03:32:07"));
        QTest::qWait(60);   // each change painted on its own, a moment after it
        BoardFeed fresh;
        fresh.show(feed.content());
        BoardWindow afresh(fresh);
        afresh.resize(1280, 720);
        const QImage whole = afresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // On a busy machine the last change may be painted a little later.
        QTRY_VERIFY_WITH_TIMEOUT(
            window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32) == whole,
            2000);
        window.hide();
    }

    // Pictures of the board in its phases, to look at; the last-lap banner
    // is there in red.
    void pictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withPage");
        QTest::addColumn<race::BoardContent>("content");
        QTest::newRow("running") << QStringLiteral("running") << false << RunningLastLap();
        QTest::newRow("standings") << QStringLiteral("standings") << false << Standings(false);
        QTest::newRow("champion") << QStringLiteral("champion") << false << Standings(true);
        QTest::newRow("standings with page") << QStringLiteral("standings-page") << true << Standings(false);
        // The day's other moments.
        QTest::newRow("draw") << QStringLiteral("draw") << false
                              << race::BoardBetweenHeats(race::RaceResults{}, QDate(2026, 12, 13));
        QTest::newRow("draw with page") << QStringLiteral("draw-page") << true
                                        << race::BoardBetweenHeats(race::RaceResults{}, QDate(2026, 12, 13));
        QTest::newRow("idle") << QStringLiteral("idle") << false << race::BoardIdle();
        QTest::newRow("start list") << QStringLiteral("start-list") << false
                                    << race::BoardStandings(DayResults(12, false, false));
        QTest::newRow("start list of twenty") << QStringLiteral("start-list-20") << false
                                              << race::BoardStandings(DayResults(20, false, false));
        QTest::newRow("heat result with retirements") << QStringLiteral("heat-result-dnf") << false
                                                      << race::BoardHeatResult(DayResults(12, true, false), 3);
        QTest::newRow("run-off result") << QStringLiteral("runoff-result") << false
                                        << race::BoardHeatResult(DayResults(12, true, true), 7);
        QTest::newRow("final standings after a run-off") << QStringLiteral("final-runoff") << false
                                                         << race::BoardStandings(DayResults(12, true, true));
        QTest::newRow("winner") << QStringLiteral("winner") << false << race::BoardWinner(QStringLiteral("Jan Novák"));
        QTest::newRow("winner, long name") << QStringLiteral("winner-long") << false
                                           << race::BoardWinner(QStringLiteral("Maximilián Ondřej Wolfgang Šťastný-Dvořáček z Lipé"));
    }
    void pictures()
    {
        QFETCH(QString, name);
        QFETCH(bool, withPage);
        QFETCH(race::BoardContent, content);
        BoardFeed feed;
        feed.show(content);
        BoardWindow window(feed);
        window.resize(1920, 1080);
        if (withPage) {
            QImage qr(25, 25, QImage::Format_Mono);
            qr.fill(1);
            for (int i = 0; i < 25; ++i)
                qr.setPixel(i, i, 0);
            window.setPageAddress(QStringLiteral("http://192.168.1.20:8080/"), qr,
                                  QStringLiteral("na všech síťových rozhraních"));
        }
        const QImage shot = window.grab().toImage();
        QCOMPARE(shot.size(), QSize(1920, 1080));
        QVERIFY(QDir().mkpath(QStringLiteral(GPZ_BOARD_SHOTS)));
        QVERIFY(shot.save(QStringLiteral(GPZ_BOARD_SHOTS "/board-%1.png").arg(name)));
        const board::BoardLayout layout = board::LayOut(feed.content(), QRect(0, 0, withPage ? 1920 - 216 : 1920, 1080));
        if (name == QStringLiteral("running")) {
            QVERIFY(!layout.banner.isEmpty());
            QCOMPARE(shot.pixelColor(layout.banner.topLeft() + QPoint(2, 2)), QColor(200, 0, 0));
        }
        if (withPage)
            QCOMPARE(shot.pixelColor(1915, 1075), QColor(0, 0, 0));
    }
};

QTEST_MAIN(TestBoardWindow)
#include "tst_boardwindow.moc"
