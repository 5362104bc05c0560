// The entries window as the main screen opens it: by itself at start when
// the race has no start list and no riders, with F4 before and after the
// draw, and the hint that says so before the draw.

#include "board/BoardFeed.h"
#include "board/BoardFollower.h"
#include "board/ScreenState.h"
#include "race/RaceDay.h"
#include "race/draw/DriverList.h"
#include "screens/entries/EntriesScreen.h"
#include "screens/main/MainScreen.h"
#include "support/EntriesControls.h"
#include "support/FakeOutside.h"
#include "support/MainControls.h"
#include "support/TestSupport.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"

#include <QApplication>
#include <QTest>

#include <memory>

using testsupport::RaceFolder;

// Each test starts a main screen over a demo race folder. A handler queued with QueueModalHandler,
// before the action that opens a modal screen, acts inside that screen.
class TestEntriesFromMain : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<testsupport::UiTestMode> m_ui;
    // Provides the outside() passed to the main screen and the clock used by the board follower.
    std::unique_ptr<testsupport::FakeOutside> m_world;

    std::unique_ptr<MainScreen> mainScreen(const RaceFolder &folder)
    {
        return maincontrols::StartedMainScreen(m_world->outside(), folder.configPath());
    }

private slots:
    void init()
    {
        m_ui = std::make_unique<testsupport::UiTestMode>();
        m_world = std::make_unique<testsupport::FakeOutside>();
    }
    void cleanup()
    {
        m_ui.reset();
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    // Rows give the content of drivers.dat (or "absent"), whether a start list exists, and whether
    // the entries window opens by itself.
    void openedAtStart_data()
    {
        QTest::addColumn<QString>("drivers");   // "absent", or the file's content
        QTest::addColumn<bool>("startList");
        QTest::addColumn<bool>("opened");
        QTest::newRow("no drivers.dat") << QStringLiteral("absent") << false << true;
        QTest::newRow("empty drivers.dat") << QString() << false << true;
        // Lines holding only blanks count as no riders.
        QTest::newRow("blank lines only") << QStringLiteral("\r\n  \r\n") << false << true;
        QTest::newRow("riders entered") << QStringLiteral("Eva\r\n") << false << false;
        QTest::newRow("start list drawn") << QString() << true << false;
    }
    void openedAtStart()
    {
        QFETCH(QString, drivers);
        QFETCH(bool, startList);
        QFETCH(bool, opened);
        RaceFolder folder;
        folder.copyDemoInputs();
        // Written as Latin-1 bytes, so the row's text, CRLF included, is the file exactly.
        if (drivers == QStringLiteral("absent"))
            QVERIFY(QFile::remove(folder.file(QStringLiteral("drivers.dat"))));
        else
            folder.writeBytes(QStringLiteral("drivers.dat"), drivers.toLatin1());
        if (startList)
            testsupport::WriteStartList(folder, {QStringLiteral("Eva"), QStringLiteral("Jan")});
        bool mainScreenUp = false;
        // Runs once the entries window opens. It records whether its parent, the main screen, is
        // already visible at that moment.
        ui::QueueModalHandler([&](ui::ModalScreen *screen) {
            QCOMPARE(screen->objectName(), entriescontrols::ScreenName());
            mainScreenUp = screen->parentWidget() && screen->parentWidget()->isVisible();
        });
        const auto form = mainScreen(folder);
        // Lets any opening scheduled after start happen before the checks.
        QCoreApplication::processEvents();
        QCOMPARE(ui::OpenedScreens(),
                 opened ? QStringList{entriescontrols::ScreenName()} : QStringList());
        // Over the main screen, once it is up.
        QCOMPARE(mainScreenUp, opened);
        ui::ClearModalLog();
    }

    void f4AndTheHintBeforeTheDraw()
    {
        RaceFolder folder;
        folder.copyDemoInputs();
        const auto form = mainScreen(folder);
        QCoreApplication::processEvents();
        ui::Label *hint = maincontrols::EntriesHint(form.get());
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->text(), QStringLiteral("F4 – přihlášky jezdců"));
        // In the band the draw's face leaves free: it covers no control.
        for (QWidget *control : form->findChildren<QWidget *>()) {
            // The background is left out because it spans the whole window.
            if (control != hint && control->isVisible() && control->objectName() != testsupport::BackgroundName())
                QVERIFY2(!control->geometry().intersects(hint->geometry()), qPrintable(control->objectName()));
        }

        // F4 reaches the form only once it is the active window.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        bool editable = false;
        ui::QueueModalHandler([&](ui::ModalScreen *screen) {
            // Captured inside the handler, while the entries window is still open.
            editable = qobject_cast<EntriesScreen *>(screen)->editable();
        });
        QTest::keyClick(form.get(), Qt::Key_F4);
        QCOMPARE(ui::OpenedScreens(), QStringList{entriescontrols::ScreenName()});
        QVERIFY(editable);
    }

    void f4AfterTheDrawShowsThemReadOnly()
    {
        RaceFolder folder;
        folder.copyDemoInputs();
        testsupport::WriteStartList(folder, {QStringLiteral("Eva"), QStringLiteral("Jan")});
        const auto form = mainScreen(folder);
        // Once a start list exists, the hint is hidden.
        QVERIFY(!maincontrols::EntriesHint(form.get())->isVisible());
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QStringList shown;
        bool editable = true;
        ui::QueueModalHandler([&](ui::ModalScreen *screen) {
            editable = qobject_cast<EntriesScreen *>(screen)->editable();
            shown = entriescontrols::ShownNames(screen);
        });
        QTest::keyClick(form.get(), Qt::Key_F4);
        QCOMPARE(ui::OpenedScreens(), QStringList{entriescontrols::ScreenName()});
        QVERIFY(!editable);
        // The read-only window shows the names of the start list.
        QCOMPARE(shown, (QStringList{QStringLiteral("Eva"), QStringLiteral("Jan")}));
    }

    void savedEntriesAreWhatTheDrawTakes()
    {
        RaceFolder folder;
        folder.copyDemoInputs();
        QVERIFY(QFile::remove(folder.file(QStringLiteral("drivers.dat"))));
        // drivers.dat is gone, so the entries window opens at start. The handler types three
        // names, saves them and closes the window.
        ui::QueueModalHandler([](ui::ModalScreen *screen) {
            for (const QString &name : {QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá"), QStringLiteral("Petr")})
                entriescontrols::TypeName(screen, name);
            QTest::mouseClick(entriescontrols::SaveButton(screen), Qt::LeftButton);
            QTest::mouseClick(entriescontrols::CloseButton(screen), Qt::LeftButton);
        });
        const auto form = mainScreen(folder);
        QCoreApplication::processEvents();
        QVERIFY(ui::ShownBoxes().isEmpty());
        // The saved names, in typed order, are the registered drivers the race day holds, which is
        // what the draw reads.
        QCOMPARE(form->raceDay().registeredDrivers().names,
                 (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá"), QStringLiteral("Petr")}));
    }

    // A draw without riders says where they are entered.
    void theDrawPointsToTheEntries()
    {
        RaceFolder folder;
        folder.copyDemoInputs();
        // A single rider is too few, so opening the draw warns. The warning must end by pointing
        // to F4.
        folder.writeLines(QStringLiteral("drivers.dat"), {QStringLiteral("Bohumil Hrabal z Nymburka a Kersku u Hradistka")});
        const auto form = mainScreen(folder);
        maincontrols::OpenDraw(form.get());
        QCOMPARE(ui::ShownBoxes().size(), 1);
        QVERIFY2(ui::ShownBoxes().first().text.endsWith(
                     QStringLiteral("\n\nJezdce zapíšete a opravíte v okně \u201EPřihlášky jezdců\u201C (klávesa F4).")),
                 qPrintable(ui::ShownBoxes().first().text));
    }

    // The day's poster stays on the board while the riders are entered, and
    // after they are saved.
    void theBoardShowsThePosterMeanwhile()
    {
        RaceFolder folder;
        folder.copyDemoInputs();
        QVERIFY(QFile::remove(folder.file(QStringLiteral("drivers.dat"))));
        BoardFeed feed;
        MainScreen form(m_world->outside(), folder.configPath());
        ScreenState screens;
        screens.follow(form);
        // The screen state follows the form, and the follower turns the race day and the screen
        // state into what the feed shows.
        const BoardFollower follower(form.raceDay(), screens, feed, m_world->clock);
        race::BoardPhase whileTyping = race::BoardPhase::Empty;
        ui::QueueModalHandler([&](ui::ModalScreen *screen) {
            entriescontrols::TypeName(screen, QStringLiteral("Eva"));
            // Inside the open entries window, QTRY_COMPARE processes events until the board shows
            // the draw phase.
            QTRY_COMPARE(feed.content().phase, race::BoardPhase::Draw);
            whileTyping = feed.content().phase;
            QTest::mouseClick(entriescontrols::SaveButton(screen), Qt::LeftButton);
            QTest::mouseClick(entriescontrols::CloseButton(screen), Qt::LeftButton);
        });
        // With drivers.dat removed, start opens the entries window, whose queued handler then
        // runs.
        QVERIFY(form.start());
        form.show();
        QTRY_COMPARE(ui::OpenedScreens(), QStringList{entriescontrols::ScreenName()});
        QCOMPARE(whileTyping, race::BoardPhase::Draw);
        QCoreApplication::processEvents();
        QCOMPARE(feed.content().phase, race::BoardPhase::Draw);
        QCOMPARE(feed.content().notice, QStringLiteral("Losování startovních čísel"));
        // Saving writes the one typed name with a CRLF ending.
        QCOMPARE(folder.readBytes(QStringLiteral("drivers.dat")), QByteArray("Eva\r\n"));
        // Hidden so that cleanup finds no visible window.
        form.hide();
    }
};

QTEST_MAIN(TestEntriesFromMain)
#include "tst_entriesfrommain.moc"
