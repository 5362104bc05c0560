// The main screen's standings and start-list buttons, and the way from the
// final standings to the champion and back to the main screen.

#include "ResultsTestHelpers.h"

#include "screens/main/MainScreen.h"
#include "support/FakeOutside.h"
#include "support/MainControls.h"
#include "support/ResultsControls.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"
#include "ui/ShowCentredModal.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QPointer>
#include <memory>

using namespace resultstest;

namespace {

// There are twelve names. The tests read rows 1, 6 and 12 and expect nothing in row 13.
const QStringList kDemoNames = {u"Petr Novák"_qs,     u"Jiří Dvořák"_qs,     u"Tomáš Černý"_qs,
                                u"Lukáš Procházka"_qs, u"Martin Kučera"_qs,  u"Ondřej Veselý"_qs,
                                u"Jan Horák"_qs,       u"Michal Němec"_qs,   u"Zdeněk Pokorný"_qs,
                                u"Radek Marek"_qs,     u"Václav Růžička"_qs, u"Vojtěch Šťastný"_qs};

// Returns the object names of the visible top-level widgets, sorted. Callers compare it with a
// fixed list.
QStringList VisibleWindows()
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            names << w->objectName();
    // The application keeps its windows in a hash: sorted, the list does not
    // depend on where they happen to lie in it.
    names.sort();
    return names;
}

} // namespace

class TestResultButtons : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::UiTestMode> m_ui;
    // Supplies the outside() object that each MainScreen is built with.
    testsupport::FakeOutside m_world;

private slots:
    void init()
    {
        m_ui = std::make_unique<testsupport::UiTestMode>();
    }
    // Unlike the print test, this one allows hidden top-level widgets after a test; only visible
    // ones fail.
    void cleanup()
    {
        m_ui.reset();
        QVERIFY(VisibleWindows().isEmpty());
    }

    void startListOpensAfreshEachTime()
    {
        testsupport::RaceFolder folder(5);
        testsupport::WriteStartList(folder, kDemoNames);
        MainScreen form(m_world.outside(), folder.configPath());
        QVERIFY(form.start());
        form.show();
        // The folder is recorded before any screen opens. The final comparison shows that viewing
        // the start list writes no file.
        const auto files = Snapshot(folder.path());
        for (int round = 1; round <= 3; ++round) {
            // Each opening is a new screen: what the last one was left
            // showing is gone.
            QPointer<ui::ModalScreen> opened;
            // The handler is queued before the click. It runs when the screen opens modally,
            // checks the rows, leaves a marker in row 6 and closes with OK.
            ui::QueueModalHandler([&](ui::ModalScreen *s) {
                opened = s;
                QCOMPARE(s->objectName(), startlistcontrols::ScreenName());
                QCOMPARE(s->parentWidget(), &form);
                // Row 6 must show the sixth name again in every round. A reused screen would still
                // show the marker written on the line below.
                QCOMPARE(startlistcontrols::NameLabel(s, 1)->text(), kDemoNames.first());
                QCOMPARE(startlistcontrols::NameLabel(s, 6)->text(), kDemoNames.at(5));
                QCOMPARE(startlistcontrols::NameLabel(s, 12)->text(), u"Vojtěch Šťastný"_qs);
                QVERIFY(!startlistcontrols::NumberLabel(s, 12)->isHidden());
                // Row 12 is the last one with a rider, so its number shows and row 13's stays
                // hidden.
                QVERIFY(startlistcontrols::NumberLabel(s, 13)->isHidden());
                startlistcontrols::NameLabel(s, 6)->setText(u"pozůstatek"_qs);
                Click(startlistcontrols::OkButton(s));
                QVERIFY(!s->isVisible());
            });
            Click(maincontrols::StartListButton(&form));
            // The QPointer is null once the click returns, so the closed screen has already been
            // deleted.
            QVERIFY(opened.isNull());
            // Each round adds one entry to the list of opened screens, so round 3 expects 3.
            QCOMPARE(ui::OpenedScreens().size(), round);
            QCOMPARE(VisibleWindows(), QStringList{maincontrols::ScreenName()});
        }
        QCOMPARE(Snapshot(folder.path()), files);
    }

    void runningStandingsOpenAfreshEachTime()
    {
        testsupport::RaceFolder folder(5);
        testsupport::WriteStartList(folder, kDemoNames);
        MainScreen form(m_world.outside(), folder.configPath());
        QVERIFY(form.start());
        form.show();
        // The day is not finished, so the button must open the running standings rather than the
        // final ones.
        QVERIFY(!form.raceDay().isFinished());
        const auto files = Snapshot(folder.path());
        for (int round = 1; round <= 3; ++round) {
            QPointer<ui::ModalScreen> opened;
            ui::QueueModalHandler([&](ui::ModalScreen *s) {
                opened = s;
                QCOMPARE(s->objectName(), standingscontrols::ScreenName());
                QCOMPARE(s->windowTitle(), u"Průběžné pořadí"_qs);
                // In the running state the OK button stands at 1760 twips. The final standings
                // move it to 240 to make room for the champion button.
                QCOMPARE(standingscontrols::OkButton(s)->x(), ui::Tw(1760));
                QVERIFY(standingscontrols::ChampionButton(s)->isHidden());
                QCOMPARE(standingscontrols::NameLabel(s, 1)->text(), kDemoNames.first());
                QCOMPARE(standingscontrols::NameLabel(s, 2)->text(), kDemoNames.at(1));
                // Before any heat all twelve are level and share one rank.
                QCOMPARE(standingscontrols::RankLabel(s, 12)->text(), u"1-12."_qs);
                QVERIFY(standingscontrols::NameLabel(s, 13)->isHidden());
                standingscontrols::NameLabel(s, 2)->setText(u"pozůstatek"_qs);
                Click(standingscontrols::OkButton(s));
            });
            Click(maincontrols::StandingsButton(&form));
            QVERIFY(opened.isNull());
            QCOMPARE(ui::OpenedScreens().size(), round);
            QCOMPARE(VisibleWindows(), QStringList{maincontrols::ScreenName()});
        }
        // Viewing the standings three times changes no file in the folder.
        QCOMPARE(Snapshot(folder.path()), files);
    }

    void finalStandingsLeadToChampionAndBack()
    {
        testsupport::RaceFolder folder(5);
        folder.copyFixture(u"results-final"_qs);
        MainScreen form(m_world.outside(), folder.configPath());
        QVERIFY(form.start());
        form.show();
        // The copied fixture holds a finished day, so the standings open in their final form with
        // the champion button.
        QVERIFY(form.raceDay().isFinished());
        const auto files = Snapshot(folder.path());

        // Two rounds show that the standings-to-champion path can be walked again after the first
        // one returns.
        for (int round = 1; round <= 2; ++round) {
            QPointer<ui::ModalScreen> table;
            QPointer<ui::ModalScreen> champion;
            // The first queued handler gets the standings. Its click on Champion opens the
            // champion screen, which the second queued handler receives.
            ui::QueueModalHandler([&](ui::ModalScreen *s) {
                table = s;
                QCOMPARE(s->objectName(), standingscontrols::ScreenName());
                QCOMPARE(s->windowTitle(), u"Konečné pořadí"_qs);
                QCOMPARE(standingscontrols::OkButton(s)->x(), ui::Tw(240));
                QVERIFY(!standingscontrols::ChampionButton(s)->isHidden());
                // The names are shown as literal text. The "<i>" in the winner's name is not read
                // as markup.
                const QStringList names{u"<i>Ivan Král"_qs, u"Petr Novák"_qs, u"Jiří Dvořák"_qs,
                                        u"Tomáš Černý"_qs};
                for (int i = 1; i <= 4; ++i) {
                    QCOMPARE(standingscontrols::RankLabel(s, i)->text(), QString::number(i) + u'.');
                    QCOMPARE(standingscontrols::NameLabel(s, i)->text(), names.at(i - 1));
                }
                // Row 2 shows heat places 2, 1 and 1, no run-off place ("-") and 27 points.
                QCOMPARE((QStringList{standingscontrols::HeatPlaceLabel(s, 2, 1)->text(),
                                      standingscontrols::HeatPlaceLabel(s, 2, 2)->text(),
                                      standingscontrols::HeatPlaceLabel(s, 2, 3)->text(),
                                      standingscontrols::RunoffPlaceLabel(s, 2)->text(),
                                      standingscontrols::PointsLabel(s, 2)->text()}),
                         (QStringList{u"2"_qs, u"1"_qs, u"1"_qs, u"-"_qs, u"27"_qs}));
                Click(standingscontrols::ChampionButton(s));
            });
            ui::QueueModalHandler([&](ui::ModalScreen *s) {
                champion = s;
                QCOMPARE(s->objectName(), championcontrols::ScreenName());
                // The champion screen's parent is the standings screen, which is already hidden.
                // Only the champion and the main screen are visible at this point.
                QCOMPARE(s->parentWidget(), table.data());
                QVERIFY(!table->isVisible());
                QCOMPARE(championcontrols::NameLabel(s)->text(), u"<i>Ivan Král"_qs);
                QCOMPARE(VisibleWindows(), (QStringList{championcontrols::ScreenName(), maincontrols::ScreenName()}));
                Click(championcontrols::CongratulateButton(s));
            });
            Click(maincontrols::StandingsButton(&form));
            // Both pointers are null, so the standings and the champion were both deleted before
            // the button click returned.
            QVERIFY(table.isNull());
            QVERIFY(champion.isNull());
            QCOMPARE(ui::OpenedScreens().size(), 2 * round);
            // Each round adds two names. mid() picks out this round's pair; in round 2, mid(2)
            // gives the third and fourth entries.
            QCOMPARE(ui::OpenedScreens().mid(2 * (round - 1)),
                     (QStringList{standingscontrols::ScreenName(), championcontrols::ScreenName()}));
            QCOMPARE(VisibleWindows(), QStringList{maincontrols::ScreenName()});
        }
        QCOMPARE(Snapshot(folder.path()), files);
    }
};

QTEST_MAIN(TestResultButtons)
#include "tst_resultbuttons.moc"
