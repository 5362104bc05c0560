// Start-up after a crash in the middle of a heat: the unfinished heat is
// offered again and goes on from its run file, or is put aside; a damaged
// run file is reported and kept; the reset backs up and removes run files.

#include "race/RaceDay.h"
#include "race/heat/RunFile.h"
#include "race/results/HeatResultFile.h"
#include "screens/heat/HeatScreen.h"
#include "screens/heat/HeatTestSupport.h"
#include "screens/main/MainScreen.h"
#include "support/FakeOutside.h"
#include "support/MainControls.h"
#include "support/TestSupport.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTest>

using testsupport::RaceFolder;
using namespace heattest;

namespace {

// Heat 2 of the heat-three fixture, lanes Eva Černá, Jan Novák, Petr Dvořák,
// two laps: the presses before the crash and the ones after it.
const QList<std::pair<int, qint64>> kBefore = {{1, 30000}, {2, 31000}, {1, 60000}, {3, 62000}};
const QList<std::pair<int, qint64>> kAfter = {{2, 95000}, {3, 97500}};

// A heat of the loaded race, started at 10:00 and pressed as given.
race::HeatRun Pressed(const race::RaceDay &day, int heat, const QList<std::pair<int, qint64>> &presses)
{
    race::HeatSetup setup;
    QString error;
    if (!day.heatSetup(heat, &setup, &error))
        qFatal("no set-up: %s", qPrintable(error));
    race::HeatRun run(setup);
    run.start(36000.0);
    for (const auto &[lane, ms] : presses)
        run.apply(race::HeatAction::Lap(lane, ms));
    return run;
}

// The run file a heat screen leaves behind when the program dies.
void WriteRun(const race::RaceDay &day, const race::HeatRun &run)
{
    QString error;
    if (!race::WriteRunFile(day.folder(), run, &error))
        qFatal("cannot write the run file: %s", qPrintable(error));
}

} // namespace

class TestHeatRecovery : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::UiTestMode> m_ui;
    std::unique_ptr<testsupport::FakeOutside> m_world;
    std::unique_ptr<race::RaceDay> m_dayOwned;
    race::RaceDay &day() { return *m_dayOwned; }

    // A heat-three race of two laps with heat 1 ridden, loaded into day().
    void makeRace(RaceFolder &folder)
    {
        folder.copyFixture(QStringLiteral("heat-three"));
        QVERIFY(folder.load(&day()));
        race::HeatRun heat1 = Pressed(day(), 1, {{1, 1000}, {2, 2000}, {3, 3000}, {1, 4000}, {2, 5000}, {3, 6000}});
        QString error;
        QVERIFY(day().confirmHeat(heat1, &error));
    }

private slots:
    void init()
    {
        m_ui = std::make_unique<testsupport::UiTestMode>();
        m_world = std::make_unique<testsupport::FakeOutside>();
        m_world->clock.timeOfDay = 36000000;   // 10:00:00
        m_dayOwned = std::make_unique<race::RaceDay>();
    }
    void cleanup()
    {
        m_ui.reset();
        m_world.reset();
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    // OK: the heat screen opens with every action replayed and the clock going
    // on from the recorded START; finished and confirmed, the heat has the
    // results of the same heat never interrupted.
    void recoveredHeatIsFinishedAndConfirmed()
    {
        RaceFolder folder(2);
        makeRace(folder);
        WriteRun(day(), Pressed(day(), 2, kBefore));
        const race::HeatRun whole = Pressed(day(), 2, kBefore + kAfter);
        QVERIFY(whole.isComplete());

        m_world->clock.monotonic = 90000;   // restarted at 10:01:30
        m_world->clock.timeOfDay = 36000000 + 90000;
        ui::QueueAnswer(true);
        ui::QueueModalHandler([&](ui::ModalScreen *opened) {
            auto *screen = qobject_cast<HeatScreen *>(opened);
            QVERIFY(screen);
            QCOMPARE(screen->windowTitle(), QStringLiteral("Jízda 2."));
            race::HeatHistory expected{race::HeatRun::Replayed(whole.setup(), whole.actions().mid(0, 5))};
            expected.clockTick(90000);
            QCOMPARE(screen->heat().view(), expected.view());
            // The leader finished at 60 s; the small clock runs on from START.
            QCOMPARE(BigClock(screen)->text(), QStringLiteral("01:00:00"));
            QCOMPARE(SmallClock(screen)->text(), QStringLiteral("01:30:00"));
            CheckRendered(screen);
            for (const auto &[lane, ms] : kAfter) {
                m_world->clock.monotonic = ms;
                QTest::mouseClick(LaneButtonOf(screen, lane), Qt::LeftButton);
            }
            QTest::mouseClick(ConfirmButton(screen), Qt::LeftButton);
        });
        MainScreen form(m_world->outside(), folder.configPath());
        QVERIFY(form.start());

        QCOMPARE(ui::ShownBoxes().size(), 1);
        const ui::ShownBox box = ui::ShownBoxes().first();
        QCOMPARE(box.text, QStringLiteral("Jízda 2 nebyla dokončena. Obnovit?"));
        QVERIFY(box.question);
        // Enter recovers: setting the heat aside takes a deliberate Storno.
        QCOMPARE(box.defaultAnswer, ui::DefaultAnswer::Ok);
        QCOMPARE(ui::OpenedScreens(), (QStringList{heatcontrols::ScreenName(), heatresultscontrols::ScreenName()}));
        QCOMPARE(folder.readLines(QStringLiteral("jizda2.dat")), race::HeatResultLines(whole.results()));
        QCOMPARE(form.heatStatusLabel(2)->text(), QStringLiteral("[ odjeta ]"));
        QVERIFY(!folder.exists(QStringLiteral("jizda2.run")));
        QVERIFY(!folder.exists(QStringLiteral("jizda2.run.bak")));
        QCOMPARE(form.raceDay().score(2).heatsRidden, 2);   // heats 1 and 2
    }

    // Cancel: the run file goes to its backup (an older one replaced), the
    // heat stays not ridden, and the next start asks nothing. Every run file
    // is asked about, in heat order.
    void recoveryDeclined()
    {
        RaceFolder folder(2);
        makeRace(folder);
        WriteRun(day(), Pressed(day(), 2, kBefore));
        WriteRun(day(), Pressed(day(), 3, {{2, 40000}}));
        const QByteArray run2 = folder.readBytes(QStringLiteral("jizda2.run"));
        const QByteArray run3 = folder.readBytes(QStringLiteral("jizda3.run"));
        folder.writeLines(QStringLiteral("jizda2.run.bak"), {QStringLiteral("starý záznam")});
        ui::QueueAnswer(false);
        ui::QueueAnswer(false);
        {
            MainScreen form(m_world->outside(), folder.configPath());
            QVERIFY(form.start());
            QCOMPARE(ui::ShownBoxes().size(), 2);
            QCOMPARE(ui::ShownBoxes().at(0).text, QStringLiteral("Jízda 2 nebyla dokončena. Obnovit?"));
            QCOMPARE(ui::ShownBoxes().at(1).text, QStringLiteral("Jízda 3 nebyla dokončena. Obnovit?"));
            QVERIFY(ui::OpenedScreens().isEmpty());
            QCOMPARE(form.heatStatusLabel(2)->text(), QStringLiteral("[ neodjeta ]"));
        }
        QVERIFY(!folder.exists(QStringLiteral("jizda2.run")));
        QVERIFY(!folder.exists(QStringLiteral("jizda3.run")));
        QCOMPARE(folder.readBytes(QStringLiteral("jizda2.run.bak")), run2);
        QCOMPARE(folder.readBytes(QStringLiteral("jizda3.run.bak")), run3);
        QVERIFY(!folder.exists(QStringLiteral("jizda2.dat")));

        ui::ClearBoxLog();
        MainScreen again(m_world->outside(), folder.configPath());
        QVERIFY(again.start());
        QVERIFY(ui::ShownBoxes().isEmpty());
    }

    void damagedRunFileIsKept_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        QTest::newRow("torn head") << QByteArray("JIZDA 2\r\nKOL 2\r\nNASA") << QStringLiteral("řádek 3");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("je prázdný");
        QTest::newRow("another heat's") << QByteArray("JIZDA 5\r\nKOL 2\r\nNASAZENI 3,1,2,\r\nSTART 36000,000\r\n")
                                        << QStringLiteral("řádek 1: záznam patří jízdě \u201E5\u201C");
        QTest::newRow("garbage") << QByteArray("\x00\x01\xFF\xFE garbage", 13) << QStringLiteral("řádek 1");
    }
    // A message naming the file and the fault; the file stays as it was, the
    // heat not ridden, and the program goes on, asking again at the next start.
    void damagedRunFileIsKept()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        RaceFolder folder(2);
        makeRace(folder);
        folder.writeBytes(QStringLiteral("jizda2.run"), bytes);
        for (int start = 1; start <= 2; ++start) {
            ui::ClearBoxLog();
            MainScreen form(m_world->outside(), folder.configPath());
            QVERIFY(form.start());
            QCOMPARE(ui::ShownBoxes().size(), 1);
            const ui::ShownBox box = ui::ShownBoxes().first();
            QVERIFY(!box.question);
            QCOMPARE(box.icon, ui::BoxIcon::Warning);
            QVERIFY2(box.text.startsWith(QStringLiteral("Záznam rozpracované jízdy 2 nelze přečíst")),
                     qPrintable(box.text));
            QVERIFY2(box.text.contains(folder.file(QStringLiteral("jizda2.run"))), qPrintable(box.text));
            QVERIFY2(box.text.contains(problem), qPrintable(box.text));
            QVERIFY(ui::OpenedScreens().isEmpty());
            QCOMPARE(folder.readBytes(QStringLiteral("jizda2.run")), bytes);
            QCOMPARE(form.heatStatusLabel(2)->text(), QStringLiteral("[ neodjeta ]"));
        }
    }

    // A run file that reads well but no longer fits the heat (its line-up was
    // changed since): OK gets a message instead of the heat, and the file stays.
    void runFileOfAnotherLineup()
    {
        RaceFolder folder(2);
        makeRace(folder);
        WriteRun(day(), Pressed(day(), 2, kBefore));
        const QByteArray bytes = folder.readBytes(QStringLiteral("jizda2.run"));
        QStringList lineups = folder.readLines(QStringLiteral("3.dat"));
        lineups[1] = QStringLiteral("1,2,3,");
        folder.writeLines(QStringLiteral("3.dat"), lineups);
        ui::QueueAnswer(true);
        MainScreen form(m_world->outside(), folder.configPath());
        QVERIFY(form.start());
        QCOMPARE(ui::ShownBoxes().size(), 2);
        const ui::ShownBox box = ui::ShownBoxes().at(1);
        QCOMPARE(box.title, QStringLiteral("Jízda 2"));
        QVERIFY2(box.text.startsWith(QStringLiteral("Jízdu 2 nelze obnovit.")), qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("(3,1,2,) se liší")), qPrintable(box.text));
        QVERIFY(ui::OpenedScreens().isEmpty());
        QCOMPARE(folder.readBytes(QStringLiteral("jizda2.run")), bytes);
        QCOMPARE(form.heatStatusLabel(2)->text(), QStringLiteral("[ neodjeta ]"));
    }

    // A run file beside its heat's result file (the program ended between
    // storing the heat and removing the run file) is put aside unasked; with
    // no start list, run files are left alone.
    void runFilesNotOffered()
    {
        RaceFolder folder(2);
        makeRace(folder);
        WriteRun(day(), Pressed(day(), 1, {{1, 1000}}));
        const QByteArray bytes = folder.readBytes(QStringLiteral("jizda1.run"));
        {
            MainScreen form(m_world->outside(), folder.configPath());
            QVERIFY(form.start());
            QVERIFY(ui::ShownBoxes().isEmpty());
            QVERIFY(!folder.exists(QStringLiteral("jizda1.run")));
            QCOMPARE(folder.readBytes(QStringLiteral("jizda1.run.bak")), bytes);
        }
        RaceFolder empty(2);
        empty.writeBytes(QStringLiteral("jizda1.run"), bytes);
        MainScreen form(m_world->outside(), empty.configPath());
        QVERIFY(form.start());
        QVERIFY(ui::ShownBoxes().isEmpty());
        QCOMPARE(empty.readBytes(QStringLiteral("jizda1.run")), bytes);
    }

    // The reset backs up every run file to its own backup (never the heat
    // result backup) and removes it with the other state files.
    void resetBacksUpRunFiles()
    {
        RaceFolder folder(2);
        makeRace(folder);
        MainScreen form(m_world->outside(), folder.configPath());
        QVERIFY(form.start());
        WriteRun(day(), Pressed(day(), 2, kBefore));
        folder.writeBytes(QStringLiteral("jizda5.run"), QByteArray("poškozený"));
        folder.writeLines(QStringLiteral("jizda2.run.bak"), {QStringLiteral("starý záznam")});
        const QByteArray run2 = folder.readBytes(QStringLiteral("jizda2.run"));
        const QByteArray heat1 = folder.readBytes(QStringLiteral("jizda1.dat"));
        ui::QueueAnswer(true);
        QTest::mouseDClick(maincontrols::ResetLabel(&form), Qt::LeftButton);
        QCOMPARE(m_world->process.restarts, 1);
        QCOMPARE(m_world->process.quits, 1);
        const QStringList left = QDir(folder.path()).entryList(QDir::Files);
        QVERIFY2(left.filter(QRegularExpression(QStringLiteral("\\.run$"))).isEmpty(),
                 qPrintable(left.join(u' ')));
        QCOMPARE(folder.readBytes(QStringLiteral("jizda2.run.bak")), run2);
        QCOMPARE(folder.readBytes(QStringLiteral("jizda5.run.bak")), QByteArray("poškozený"));
        QCOMPARE(folder.readBytes(QStringLiteral("jizda1.bak")), heat1);
        QVERIFY(!folder.exists(QStringLiteral("jizda2.bak")));
        QVERIFY(!folder.exists(QStringLiteral("jizda1.dat")));
    }

    // A run file's backup that cannot be made stops the reset before anything
    // is deleted.
    void resetStopsWhenARunFileCannotBeBackedUp()
    {
        RaceFolder folder(2);
        makeRace(folder);
        MainScreen form(m_world->outside(), folder.configPath());
        QVERIFY(form.start());
        WriteRun(day(), Pressed(day(), 3, {{1, 1000}}));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("jizda3.run.bak")));
        const QStringList before = QDir(folder.path()).entryList(QDir::Files);
        ui::QueueAnswer(true);
        QTest::mouseDClick(maincontrols::ResetLabel(&form), Qt::LeftButton);
        QCOMPARE(m_world->process.restarts, 0);
        QCOMPARE(ui::ShownBoxes().size(), 2);
        QVERIFY2(ui::ShownBoxes().at(1).text.contains(QStringLiteral("jizda3.run")),
                 qPrintable(ui::ShownBoxes().at(1).text));
        for (const QString &name : before)
            QVERIFY2(folder.exists(name), qPrintable(name));
    }
};

QTEST_MAIN(TestHeatRecovery)
#include "tst_heatrecovery.moc"
