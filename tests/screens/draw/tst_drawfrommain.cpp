// The draw as the main screen opens it: the switch to the race view after a
// confirmed draw, the unchanged face after "Exit" or a failed confirmation,
// the exit button, and a restart that carries on from the files.

#include "DrawTestSupport.h"

#include "race/RaceDay.h"
#include "race/TextFile.h"
#include "screens/draw/DrawScreen.h"
#include "screens/main/MainScreen.h"
#include "support/DrawControls.h"
#include "support/FakeOutside.h"
#include "support/MainControls.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <memory>

using drawtest::Click;
using drawtest::DrawnNames;
using testsupport::RaceFolder;

namespace {

// The controls that belong to the race view of the main screen.
QList<QWidget *> RaceViewControls(QWidget *form)
{
    QList<QWidget *> controls;
    for (int heat = 1; heat <= 7; ++heat)
        controls << maincontrols::HeatIcon(form, heat) << maincontrols::HeatStatusLabel(form, heat);
    controls << maincontrols::StandingsButton(form) << maincontrols::StartListButton(form)
             << maincontrols::ResetLabel(form);
    return controls;
}

// True when the main screen shows exactly one of its two faces: the draw
// face (only the draw and exit buttons, and the clock) or the race view.
bool ShowsFace(QWidget *form, bool raceView)
{
    if (maincontrols::DrawButton(form)->isVisibleTo(form) == raceView
        || !maincontrols::ExitButton(form)->isVisibleTo(form))
        return false;
    for (QWidget *control : RaceViewControls(form)) {
        if (control->isVisibleTo(form) != raceView)
            return false;
    }
    return true;
}

bool ShowsDrawFace(QWidget *form)
{
    return ShowsFace(form, false);
}

bool ShowsRaceView(QWidget *form)
{
    return ShowsFace(form, true);
}

} // namespace

class TestDrawFromMain : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<testsupport::UiTestMode> m_ui;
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

    void confirmedDrawSwitchesToRaceView()
    {
        RaceFolder folder(5, 3);
        folder.copyDemoInputs();
        const auto form = mainScreen(folder);
        QVERIFY(ShowsDrawFace(form.get()));

        QStringList drawn;
        ui::QueueModalHandler([&drawn](ui::ModalScreen *screen) {
            QCOMPARE(screen->objectName(), drawcontrols::ScreenName());
            QVERIFY(qobject_cast<DrawScreen *>(screen));
            Click(drawcontrols::DrawButton(screen));
            drawn = DrawnNames(screen);
            Click(drawcontrols::ExitButton(screen));
            QVERIFY(!screen->isVisible());
        });
        Click(maincontrols::DrawButton(form.get()));

        QCOMPARE(ui::OpenedScreens(), QStringList{drawcontrols::ScreenName()});
        QVERIFY(ui::ShownBoxes().isEmpty());
        QCOMPARE(drawn.size(), 12);
        QVERIFY(ShowsRaceView(form.get()));
        QVERIFY(!maincontrols::HeatIcon(form.get(), 7)->isEnabled());
        for (int heat = 1; heat <= 6; ++heat)
            QVERIFY(maincontrols::HeatIcon(form.get(), heat)->isEnabled());
        // The race day the main screen works on holds the start list.
        QCOMPARE(form->raceDay().riderNames(), drawn);
        QCOMPARE(folder.readLines(QStringLiteral("roster.dat")), drawn);

        // The exit button ends the program at once and writes nothing; a
        // restart finds the start list and the empty score table.
        const QByteArray roster = folder.readBytes(QStringLiteral("roster.dat"));
        const QByteArray table = folder.readBytes(QStringLiteral("table.dat"));
        Click(maincontrols::ExitButton(form.get()));
        QCOMPARE(m_world->process.quits, 1);
        QVERIFY(ui::ShownBoxes().isEmpty());
        QCOMPARE(folder.readBytes(QStringLiteral("roster.dat")), roster);
        QCOMPARE(folder.readBytes(QStringLiteral("table.dat")), table);

        const auto restarted = mainScreen(folder);
        QVERIFY(ShowsRaceView(restarted.get()));
        const race::RaceDay &day = restarted->raceDay();
        QCOMPARE(day.riderNames(), drawn);
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(day.score(i), race::ScoreRow());
    }

    void exitLeavesMainScreenAsItWas()
    {
        RaceFolder folder(5, 3);
        folder.copyDemoInputs();
        const auto form = mainScreen(folder);
        ui::QueueModalHandler([](ui::ModalScreen *screen) {
            QCOMPARE(drawcontrols::ExitButton(screen)->text(), QStringLiteral("Exit"));
            Click(drawcontrols::ExitButton(screen));
        });
        Click(maincontrols::DrawButton(form.get()));
        QCOMPARE(ui::OpenedScreens(), QStringList{drawcontrols::ScreenName()});
        QVERIFY(ShowsDrawFace(form.get()));
        QVERIFY(!folder.exists(QStringLiteral("roster.dat")));
        QVERIFY(!folder.exists(QStringLiteral("table.dat")));
        QCOMPARE(form->raceDay().riderCount(), 0);

        // The draw can be opened again, fresh.
        ui::QueueModalHandler([](ui::ModalScreen *screen) {
            QVERIFY(drawcontrols::DrawButton(screen)->isEnabled());
            QCOMPARE(drawcontrols::DrawnList(screen)->text(), QStringLiteral("\n\r"));
            Click(drawcontrols::ExitButton(screen));
        });
        Click(maincontrols::DrawButton(form.get()));
        QCOMPARE(ui::OpenedScreens().size(), 2);
        QVERIFY(ShowsDrawFace(form.get()));
    }

    void failedConfirmationKeepsDrawOffered_data()
    {
        drawtest::AddBlockedStateFileRows();
    }
    void failedConfirmationKeepsDrawOffered()
    {
        QFETCH(QString, blocked);
        RaceFolder folder(5, 1);
        folder.copyDemoInputs();
        const auto form = mainScreen(folder);
        // A folder in the file's place once the program runs (one there
        // before would stop the start).
        QVERIFY(QDir(folder.path()).mkdir(blocked));
        ui::QueueModalHandler([](ui::ModalScreen *screen) {
            Click(drawcontrols::DrawButton(screen));
            Click(drawcontrols::ExitButton(screen));
            // The operator gives up and closes the window.
            QVERIFY(screen->isVisible());
            screen->close();
        });
        Click(maincontrols::DrawButton(form.get()));
        QCOMPARE(ui::ShownBoxes().size(), 1);
        QVERIFY(ui::ShownBoxes().first().text.contains(blocked));
        QVERIFY(ShowsDrawFace(form.get()));
        QVERIFY(!race::FileExists(folder.file(QStringLiteral("roster.dat"))));
        QVERIFY(!race::FileExists(folder.file(QStringLiteral("table.dat"))));

        // With the folder gone, a restart finds no start list either.
        QVERIFY(QDir(folder.path()).rmdir(blocked));
        const auto restarted = mainScreen(folder);
        QVERIFY(ShowsDrawFace(restarted.get()));
        QCOMPARE(form->raceDay().riderCount(), 0);
    }

    void badDriversFileKeepsDrawOffered()
    {
        RaceFolder folder(5, 3);  // no drivers.dat
        const auto form = mainScreen(folder);
        Click(maincontrols::DrawButton(form.get()));
        QVERIFY(ui::OpenedScreens().isEmpty());
        QCOMPARE(ui::ShownBoxes().size(), 1);
        QVERIFY(ui::ShownBoxes().first().text.contains(folder.file(QStringLiteral("drivers.dat"))));
        QVERIFY(ShowsDrawFace(form.get()));
        QCOMPARE(form->raceDay().riderCount(), 0);
    }

    void exitButtonBeforeDraw()
    {
        RaceFolder folder(5, 3);
        folder.copyDemoInputs();
        const auto form = mainScreen(folder);
        const QStringList before = QDir(folder.path()).entryList(QDir::Files);
        Click(maincontrols::ExitButton(form.get()));
        QCOMPARE(m_world->process.quits, 1);
        QVERIFY(ui::OpenedScreens().isEmpty());
        QVERIFY(ui::ShownBoxes().isEmpty());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), before);
    }
};

QTEST_MAIN(TestDrawFromMain)
#include "tst_drawfrommain.moc"
