// Printing from the result screens: Ctrl+P and a click on "Tisk" open the
// preview of the screen's own sheet, and the label stands clear of every
// other control.

#include "ResultsTestHelpers.h"

#include "print/SheetPreview.h"
#include "race/DataFiles.h"
#include "screens/results/ChampionScreen.h"
#include "screens/results/HeatResultsScreen.h"
#include "screens/results/StandingsScreen.h"
#include "screens/results/StartListScreen.h"

#include <QApplication>
#include <functional>
#include <memory>

using print::SheetKind;
using print::SheetRequest;

namespace {

using MakeScreen = std::function<QWidget *(const race::RaceDay &)>;

} // namespace

// Registering the function type lets QTest carry a screen factory as a data column, so each row
// can build its screen from the race day that the test body prepares.
Q_DECLARE_METATYPE(MakeScreen)
Q_DECLARE_METATYPE(SheetRequest)

class TestPrintControl : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::UiTestMode> m_ui;

private slots:
    // Each test function gets a fresh test mode, which cleanup releases again.
    void init() { m_ui = std::make_unique<testsupport::UiTestMode>(); }
    void cleanup()
    {
        // The mode is released before the check, so the check reads the widget list after the mode
        // is gone.
        m_ui.reset();
        // Any top-level widget still alive fails here, even a hidden one, so a screen that a row
        // forgets to delete is caught.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // Each row pairs a screen factory with the SheetRequest and title that its print action must
    // send. Only the heat row carries a number (2); the others pass 0.
    void printsItsSheet_data()
    {
        QTest::addColumn<MakeScreen>("make");
        QTest::addColumn<SheetRequest>("request");
        QTest::addColumn<QString>("title");
        // The heat number 2 goes both to the constructor and to the expected request, so the row
        // checks that the screen forwards its own heat.
        QTest::newRow("heat results")
            << MakeScreen([](const race::RaceDay &day) { return new HeatResultsScreen(nullptr, day, 2); })
            << SheetRequest{SheetKind::Heat, 2} << QStringLiteral("Výsledky 2. jízdy");
        QTest::newRow("standings")
            << MakeScreen([](const race::RaceDay &day) { return new StandingsScreen(nullptr, day); })
            << SheetRequest{SheetKind::Standings, 0} << QStringLiteral("Konečné pořadí");
        QTest::newRow("start list")
            << MakeScreen([](const race::RaceDay &day) { return new StartListScreen(nullptr, day); })
            << SheetRequest{SheetKind::StartList, 0} << QStringLiteral("Startovní listina");
        QTest::newRow("champion")
            << MakeScreen([](const race::RaceDay &day) { return new ChampionScreen(nullptr, day); })
            << SheetRequest{SheetKind::Champion, 0} << QStringLiteral("Vítěz závodu");
    }
    void printsItsSheet()
    {
        QFETCH(MakeScreen, make);
        QFETCH(SheetRequest, request);
        QFETCH(QString, title);
        // Twenty riders, heat 2 ridden, the standings final.
        resultstest::Scores scores{{30, 4, 1, 1, 1, 1}, {30, 4, 1, 1, 1, 2}};
        // Riders 3 to 20 get i % 5 points, at most 4, so they stay far below the two leaders on
        // 30. For example, rider 7 gets 2 and rider 20 gets 0.
        for (int i = 3; i <= 20; ++i)
            scores << QList<int>{i % 5};
        resultstest::RiderFolder riders(scores);
        riders.folder.writeLines(race::files::Heat(2), {QStringLiteral("Jezdec 3"), QStringLiteral("83,47"),
                                                        QStringLiteral("Jezdec 4"), QStringLiteral("2")});
        // Riders 1 and 2 are level on 30. Only after their run-off must the day report itself
        // finished.
        riders.rideRunoff({1, 2});
        QVERIFY(riders.day.isFinished());

        // The factory makes a parentless widget. The unique_ptr deletes it when the row ends, so
        // cleanup finds no top-level widget left.
        std::unique_ptr<QWidget> screen(make(riders.day));
        screen->show();
        // The screen is made active and waited for, so the Ctrl+P key click goes to a window that
        // has focus.
        QApplication::setActiveWindow(screen.get());
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));

        QLabel *label = resultcontrols::PrintLabel(screen.get());
        QCOMPARE(label->text(), QStringLiteral("Tisk"));
        QVERIFY(label->isVisible());
        // The label's geometry is in the screen's coordinates, and rect() starts at 0,0, so the
        // label must lie wholly inside the screen.
        QVERIFY(screen->rect().contains(label->geometry()));
        // Clear of every other control the operator sees.
        for (QWidget *other : screen->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Skipped here: the label itself, hidden widgets and the background, which lies under
            // everything.
            if (other == label || !other->isVisible() || other->objectName() == testsupport::BackgroundName())
                continue;
            // A label with no text shows nothing, so overlapping it does not count.
            if (qobject_cast<QLabel *>(other) && qobject_cast<QLabel *>(other)->text().isEmpty())
                continue;
            // The other control's object name becomes the failure message, which names the control
            // that overlaps.
            QVERIFY2(!label->geometry().intersects(other->geometry()), qPrintable(other->objectName()));
        }

        QTest::keyClick(screen.get(), Qt::Key_P, Qt::ControlModifier);
        resultstest::Click(label);
        // The key press and the click each add one preview. The count of exactly 2 shows that
        // neither was lost or doubled.
        QCOMPARE(print::PreviewedSheets().size(), 2);
        for (const print::PreviewedSheet &sheet : print::PreviewedSheets()) {
            QVERIFY(sheet.request == request);
            QCOMPARE(sheet.title, title);
        }
        // Printing leaves the screen open.
        QVERIFY(screen->isVisible());
        // The data tag names the picture with its spaces turned into hyphens. For example, "heat
        // results" becomes "print-heat-results".
        resultstest::SavePicture(screen.get(), QStringLiteral("print-") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    }
};

QTEST_MAIN(TestPrintControl)
#include "tst_printcontrol.moc"
