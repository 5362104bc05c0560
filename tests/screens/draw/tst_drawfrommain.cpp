// The draw as the main screen opens it: the switch to the race view after a
// confirmed draw, the unchanged face after "Exit" or a failed confirmation,
// the exit button, and a restart that carries on from the files.

#include "DrawTestSupport.h"

#include "race/RaceDay.h"
#include "race/TextFile.h"
#include "screens/draw/DrawScreen.h"
#include "screens/main/MainScreen.h"
#include "support/FakeOutside.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <memory>

using drawtest::Child;
using drawtest::Click;
using drawtest::DrawnNames;
using testsupport::RaceFolder;

namespace {

QWidget *Control(QWidget *screen, const QString &name)
{
    return Child(screen, name);
}

// Names of the controls that belong to the race view of the main screen.
QStringList RaceViewControls()
{
    QStringList names;
    for (int i = 0; i < 7; ++i)
        names << QStringLiteral("Picture1_%1").arg(i) << QStringLiteral("Label1_%1").arg(i);
    names << QStringLiteral("Picture2") << QStringLiteral("Picture3") << QStringLiteral("Label4");
    return names;
}

// True when the main screen shows exactly one of its two faces: the draw
// face (only the draw and exit buttons, and the clock) or the race view.
bool ShowsFace(QWidget *form, bool raceView)
{
    if (Control(form, QStringLiteral("Picture5"))->isVisibleTo(form) == raceView
        || !Control(form, QStringLiteral("Picture4"))->isVisibleTo(form))
        return false;
    for (const QString &name : RaceViewControls()) {
        if (Control(form, name)->isVisibleTo(form) != raceView)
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
        auto form = std::make_unique<MainScreen>(m_world->outside(), folder.configPath());
        if (!form->start())
            qFatal("main screen does not load");
        return form;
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
            QCOMPARE(screen->objectName(), QStringLiteral("Generovat"));
            QVERIFY(qobject_cast<DrawScreen *>(screen));
            Click(screen, "Command1");
            drawn = DrawnNames(screen);
            Click(screen, "Command2");
            QVERIFY(!screen->isVisible());
        });
        Click(form.get(), "Picture5");

        QCOMPARE(ui::OpenedScreens(), QStringList{QStringLiteral("Generovat")});
        QVERIFY(ui::ShownBoxes().isEmpty());
        QCOMPARE(drawn.size(), 12);
        QVERIFY(ShowsRaceView(form.get()));
        QVERIFY(!Control(form.get(), QStringLiteral("Picture1_6"))->isEnabled());
        for (int i = 0; i < 6; ++i)
            QVERIFY(Control(form.get(), QStringLiteral("Picture1_%1").arg(i))->isEnabled());
        // The race day the main screen works on holds the start list.
        QCOMPARE(form->raceDay().riderNames(), drawn);
        QCOMPARE(folder.readLines(QStringLiteral("roster.dat")), drawn);

        // The exit button ends the program at once and writes nothing; a
        // restart finds the start list and the empty score table.
        const QByteArray roster = folder.readBytes(QStringLiteral("roster.dat"));
        const QByteArray table = folder.readBytes(QStringLiteral("table.dat"));
        Click(form.get(), "Picture4");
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
            QCOMPARE(Child<QPushButton>(screen, QStringLiteral("Command2"))->text(), QStringLiteral("Exit"));
            Click(screen, "Command2");
        });
        Click(form.get(), "Picture5");
        QCOMPARE(ui::OpenedScreens(), QStringList{QStringLiteral("Generovat")});
        QVERIFY(ShowsDrawFace(form.get()));
        QVERIFY(!folder.exists(QStringLiteral("roster.dat")));
        QVERIFY(!folder.exists(QStringLiteral("table.dat")));
        QCOMPARE(form->raceDay().riderCount(), 0);

        // The draw can be opened again, fresh.
        ui::QueueModalHandler([](ui::ModalScreen *screen) {
            QVERIFY(Child<QPushButton>(screen, QStringLiteral("Command1"))->isEnabled());
            QCOMPARE(Child<QLabel>(screen, QStringLiteral("Label2"))->text(), QStringLiteral("\n\r"));
            Click(screen, "Command2");
        });
        Click(form.get(), "Picture5");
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
            Click(screen, "Command1");
            Click(screen, "Command2");
            // The operator gives up and closes the window.
            QVERIFY(screen->isVisible());
            screen->close();
        });
        Click(form.get(), "Picture5");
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
        Click(form.get(), "Picture5");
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
        Click(form.get(), "Picture4");
        QCOMPARE(m_world->process.quits, 1);
        QVERIFY(ui::OpenedScreens().isEmpty());
        QVERIFY(ui::ShownBoxes().isEmpty());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), before);
    }
};

QTEST_MAIN(TestDrawFromMain)
#include "tst_drawfrommain.moc"
