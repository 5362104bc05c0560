// The main screen's standings and start-list buttons, and the way from the
// final standings to the champion and back to the main screen.

#include "ResultsTestHelpers.h"

#include "screens/main/MainScreen.h"
#include "support/FakeOutside.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"
#include "ui/ShowCentredModal.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QPointer>
#include <memory>

using namespace resultstest;

namespace {

const QStringList kDemoNames = {u"Petr Novák"_qs,     u"Jiří Dvořák"_qs,     u"Tomáš Černý"_qs,
                                u"Lukáš Procházka"_qs, u"Martin Kučera"_qs,  u"Ondřej Veselý"_qs,
                                u"Jan Horák"_qs,       u"Michal Němec"_qs,   u"Zdeněk Pokorný"_qs,
                                u"Radek Marek"_qs,     u"Václav Růžička"_qs, u"Vojtěch Šťastný"_qs};

QWidget *PictureOf(QWidget *form, const QString &name)
{
    return testsupport::Child<ui::PictureBox>(form, name);
}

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
    testsupport::FakeOutside m_world;

private slots:
    void init()
    {
        m_ui = std::make_unique<testsupport::UiTestMode>();
    }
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
        const auto files = Snapshot(folder.path());
        for (int round = 1; round <= 3; ++round) {
            // Each opening is a new screen: what the last one was left
            // showing is gone.
            QPointer<ui::ModalScreen> opened;
            ui::QueueModalHandler([&](ui::ModalScreen *s) {
                opened = s;
                QCOMPARE(s->objectName(), u"WinListina"_qs);
                QCOMPARE(s->parentWidget(), &form);
                QCOMPARE(TextOf(s, u"Label3_0"_qs), kDemoNames.first());
                QCOMPARE(TextOf(s, u"Label3_5"_qs), kDemoNames.at(5));
                QCOMPARE(TextOf(s, u"Label3_11"_qs), u"Vojtěch Šťastný"_qs);
                QVERIFY(Shown(s, u"Label2_11"_qs));
                QVERIFY(!Shown(s, u"Label2_12"_qs));
                LabelOf(s, u"Label3_5"_qs)->setText(u"pozůstatek"_qs);
                Click(ButtonOf(s, u"Command1"_qs));
                QVERIFY(!s->isVisible());
            });
            Click(PictureOf(&form, u"Picture3"_qs));
            QVERIFY(opened.isNull());
            QCOMPARE(ui::OpenedScreens().size(), round);
            QCOMPARE(VisibleWindows(), QStringList{u"Form1"_qs});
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
        QVERIFY(!form.raceDay().isFinished());
        const auto files = Snapshot(folder.path());
        for (int round = 1; round <= 3; ++round) {
            QPointer<ui::ModalScreen> opened;
            ui::QueueModalHandler([&](ui::ModalScreen *s) {
                opened = s;
                QCOMPARE(s->objectName(), u"WinTable"_qs);
                QCOMPARE(s->windowTitle(), u"Průběžné pořadí"_qs);
                QCOMPARE(ButtonOf(s, u"Command1"_qs)->x(), ui::Tw(1760));
                QVERIFY(ButtonOf(s, u"Command2"_qs)->isHidden());
                QCOMPARE(TextOf(s, u"Label3_1"_qs), kDemoNames.first());
                QCOMPARE(TextOf(s, u"Label3_2"_qs), kDemoNames.at(1));
                // Before any heat all twelve are level and share one rank.
                QCOMPARE(TextOf(s, u"Label2_12"_qs), u"1-12."_qs);
                QVERIFY(!Shown(s, u"Label3_13"_qs));
                LabelOf(s, u"Label3_2"_qs)->setText(u"pozůstatek"_qs);
                Click(ButtonOf(s, u"Command1"_qs));
            });
            Click(PictureOf(&form, u"Picture2"_qs));
            QVERIFY(opened.isNull());
            QCOMPARE(ui::OpenedScreens().size(), round);
            QCOMPARE(VisibleWindows(), QStringList{u"Form1"_qs});
        }
        QCOMPARE(Snapshot(folder.path()), files);
    }

    void finalStandingsLeadToChampionAndBack()
    {
        testsupport::RaceFolder folder(5);
        folder.copyFixture(u"results-final"_qs);
        MainScreen form(m_world.outside(), folder.configPath());
        QVERIFY(form.start());
        form.show();
        QVERIFY(form.raceDay().isFinished());
        const auto files = Snapshot(folder.path());

        for (int round = 1; round <= 2; ++round) {
            QPointer<ui::ModalScreen> table;
            QPointer<ui::ModalScreen> champion;
            ui::QueueModalHandler([&](ui::ModalScreen *s) {
                table = s;
                QCOMPARE(s->objectName(), u"WinTable"_qs);
                QCOMPARE(s->windowTitle(), u"Konečné pořadí"_qs);
                QCOMPARE(ButtonOf(s, u"Command1"_qs)->x(), ui::Tw(240));
                QVERIFY(!ButtonOf(s, u"Command2"_qs)->isHidden());
                const QStringList names{u"<i>Ivan Král"_qs, u"Petr Novák"_qs, u"Jiří Dvořák"_qs,
                                        u"Tomáš Černý"_qs};
                for (int i = 1; i <= 4; ++i) {
                    const QString row = u'_' + QString::number(i);
                    QCOMPARE(TextOf(s, u"Label2"_qs + row), QString::number(i) + u'.');
                    QCOMPARE(TextOf(s, u"Label3"_qs + row), names.at(i - 1));
                }
                QCOMPARE((QStringList{TextOf(s, u"Label4_2"_qs), TextOf(s, u"Label5_2"_qs),
                                      TextOf(s, u"Label6_2"_qs), TextOf(s, u"Label7_2"_qs),
                                      TextOf(s, u"Label8_2"_qs)}),
                         (QStringList{u"2"_qs, u"1"_qs, u"1"_qs, u"-"_qs, u"27"_qs}));
                Click(ButtonOf(s, u"Command2"_qs));
            });
            ui::QueueModalHandler([&](ui::ModalScreen *s) {
                champion = s;
                QCOMPARE(s->objectName(), u"Champion"_qs);
                QCOMPARE(s->parentWidget(), table.data());
                QVERIFY(!table->isVisible());
                QCOMPARE(TextOf(s, u"Label1"_qs), u"<i>Ivan Král"_qs);
                QCOMPARE(VisibleWindows(), (QStringList{u"Champion"_qs, u"Form1"_qs}));
                Click(ButtonOf(s, u"Command1"_qs));
            });
            Click(PictureOf(&form, u"Picture2"_qs));
            QVERIFY(table.isNull());
            QVERIFY(champion.isNull());
            QCOMPARE(ui::OpenedScreens().size(), 2 * round);
            QCOMPARE(ui::OpenedScreens().mid(2 * (round - 1)),
                     (QStringList{u"WinTable"_qs, u"Champion"_qs}));
            QCOMPARE(VisibleWindows(), QStringList{u"Form1"_qs});
        }
        QCOMPARE(Snapshot(folder.path()), files);
    }
};

QTEST_MAIN(TestResultButtons)
#include "tst_resultbuttons.moc"
