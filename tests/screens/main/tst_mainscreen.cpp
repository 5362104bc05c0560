/*
 * Tests the main screen over a throw-away race folder and a fake outside world whose clock and
 * process calls the tests read back. Each test builds its folder with MakeRace or by hand,
 * constructs MainScreen on the configuration path, calls start(), and then checks the controls
 * shown, the files written or left alone, the message boxes logged by ui::ShownBoxes and the
 * screens logged by ui::OpenedScreens. Answers to questions are queued with ui::QueueAnswer before
 * the click or start that asks them. init gives every test a fresh UI test mode and fake world,
 * and cleanup fails the test if any top-level window is still visible.
 */
#include "race/TextFile.h"
#include "screens/main/MainScreen.h"
#include "support/FakeOutside.h"
#include "support/HeatControls.h"
#include "support/MainControls.h"
#include "support/ResultsControls.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using testsupport::RaceFolder;
using namespace maincontrols;

namespace {

// A race of riders whose table holds the given points (and run-off places in
// column 6, a fourth heat), with the given heats already ridden, each by the
// first two riders.
void MakeRace(const RaceFolder &folder, const QList<int> &points, const QList<int> &ridden,
              const QList<int> &fourth = {})
{
    // Writes the roster and then seven table lines per rider: name, points, 4 or 3, the constants
    // 1, 2 and 3, and the run-off place. For points {10, 7} with no fourth list, the table holds
    // 14 lines and both riders get 3 and place 0.
    QStringList names, table;
    for (int i = 0; i < points.size(); ++i) {
        const QString name = QStringLiteral("Jezdec č. %1").arg(i + 1);
        names << name;
        const int runoffPlace = i < fourth.size() ? fourth.at(i) : 0;
        // A nonzero run-off place switches the third value from 3 to 4. For fourth {2, 1, 0},
        // riders 1 and 2 get 4 with places 2 and 1, and rider 3 gets 3 with place 0.
        table << name << QString::number(points.at(i)) << QString::number(runoffPlace ? 4 : 3)
              << QStringLiteral("1") << QStringLiteral("2") << QStringLiteral("3")
              << QString::number(runoffPlace);
    }
    folder.writeLines(QStringLiteral("roster.dat"), names);
    folder.writeLines(QStringLiteral("table.dat"), table);
    // Every ridden heat gets the same four lines, two name and time pairs with a decimal comma.
    // With a single rider, names.value(1) yields an empty name.
    for (int h : ridden)
        folder.writeLines(QStringLiteral("jizda%1.dat").arg(h),
                          {names.first(), QStringLiteral("80,5"), names.value(1), QStringLiteral("81")});
}

// Rows are taken for riders 1 to riderCount, so comparing two such lists checks every rider's
// score at once.
QList<race::ScoreRow> Scores(const race::RaceDay &day)
{
    QList<race::ScoreRow> rows;
    for (int i = 1; i <= day.riderCount(); ++i)
        rows.append(day.score(i));
    return rows;
}

using testsupport::Snapshot;


} // namespace

class TestMainScreen : public QObject
{
    Q_OBJECT
private:
    // Both fields are recreated in init, and cleanup resets them first, so no queued answer,
    // logged box or clock setting carries over into the next test.
    std::unique_ptr<testsupport::UiTestMode> m_ui;
    std::unique_ptr<testsupport::FakeOutside> m_world;

private slots:
    void init()
    {
        m_ui = std::make_unique<testsupport::UiTestMode>();
        m_world = std::make_unique<testsupport::FakeOutside>();
    }
    void cleanup()
    {
        m_ui.reset();
        m_world.reset();
        // An empty widget list passes outright; otherwise no top-level widget may still be visible
        // after the test.
        QVERIFY(QApplication::topLevelWidgets().isEmpty()
                || std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                                [](QWidget *w) { return w->isVisible(); }));
    }

    void startupStates_data()
    {
        QTest::addColumn<QList<int>>("points");
        QTest::addColumn<QList<int>>("ridden");
        QTest::addColumn<QList<int>>("fourth");
        QTest::addColumn<bool>("extraBefore");
        QTest::addColumn<QString>("state");
        // An empty points list means MakeRace is skipped, so the folder holds no roster or table
        // at all.
        QTest::newRow("no start list") << QList<int>{} << QList<int>{} << QList<int>{} << false << u"none"_qs;
        QTest::newRow("qualifying after heats 1 to 3") << QList<int>{10, 7, 5} << QList<int>{1, 2, 3} << QList<int>{} << false << u"qualifying"_qs;
        // Points {30, 30, 5} after heats 1 to 6 leave two riders level at the top; extraBefore
        // decides whether extra.dat already exists before start.
        QTest::newRow("run-off due, drawn now") << QList<int>{30, 30, 5} << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{} << false << u"runoff"_qs;
        QTest::newRow("run-off due, drawn before") << QList<int>{30, 30, 5} << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{} << true << u"runoff"_qs;
        QTest::newRow("one leader") << QList<int>{30, 27, 5} << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{} << false << u"leader"_qs;
        // Run-off places {2, 1, 0} together with heat 7 ridden give the finished state checked
        // further down.
        QTest::newRow("after the run-off") << QList<int>{30, 30, 5} << QList<int>{1, 2, 3, 4, 5, 6, 7} << QList<int>{2, 1, 0} << true << u"afterRunoff"_qs;
    }
    void startupStates()
    {
        QFETCH(QList<int>, points);
        QFETCH(QList<int>, ridden);
        QFETCH(QList<int>, fourth);
        QFETCH(bool, extraBefore);
        QFETCH(QString, state);
        RaceFolder folder;
        if (!points.isEmpty())
            MakeRace(folder, points, ridden, fourth);
        if (extraBefore)
            folder.writeLines(u"extra.dat"_qs, {u"2,1,"_qs});
        MainScreen form(m_world->outside(), folder.configPath());
        QVERIFY(form.start());
        form.show();

        // Only the no-start-list state shows the draw button; the standings, start list and reset
        // controls show in every other state.
        const bool raceView = state != u"none"_qs;
        QCOMPARE(DrawButton(&form)->isVisible(), !raceView);
        QVERIFY(ExitButton(&form)->isVisible());
        QVERIFY(ClockLabel(&form)->isVisible());
        for (QWidget *control : QList<QWidget *>{StandingsButton(&form), StartListButton(&form), ResetLabel(&form)})
            QCOMPARE(control->isVisible(), raceView);
        // Status labels must read ridden or not ridden for heats 1 to 7 even when they are hidden,
        // because their text is compared independently of visibility.
        for (int heat = 1; heat <= 7; ++heat) {
            QCOMPARE(form.heatIcon(heat)->isVisible(), raceView);
            QCOMPARE(form.heatStatusLabel(heat)->isVisible(), raceView);
            QCOMPARE(form.heatStatusLabel(heat)->text(),
                     ridden.contains(heat) ? u"[ odjeta ]"_qs : u"[ neodjeta ]"_qs);
        }
        for (int heat = 1; heat <= 6; ++heat)
            QVERIFY(form.heatIcon(heat)->isEnabled());

        auto *heat7 = form.heatIcon(7);
        auto *standings = StandingsButton(&form);
        const bool runoff = state == u"runoff"_qs;
        QCOMPARE(CloseRaceLabel(&form)->isVisible(), runoff);
        // Heat 7 is enabled and wears its active face only while a run-off is due or has been
        // ridden.
        QCOMPARE(heat7->isEnabled(), runoff || state == u"afterRunoff"_qs);
        QCOMPARE(heat7->faceName(), runoff || state == u"afterRunoff"_qs ? u"ikona-jizda7a.jpg"_qs
                                                                          : u"main_heat7_grey"_qs);
        // Both one clear leader and a ridden run-off count as a finished race, which switches the
        // standings button to its final face.
        const bool final = state == u"leader"_qs || state == u"afterRunoff"_qs;
        QCOMPARE(standings->faceName(), final ? u"konecne.jpg"_qs : u"main_standings"_qs);
        QCOMPARE(form.raceDay().isFinished(), final);
        // A run-off that is due leaves extra.dat on disk after start; one written beforehand must
        // keep its exact bytes, including the CRLF line end.
        QCOMPARE(folder.exists(u"extra.dat"_qs), runoff || extraBefore);
        if (extraBefore)
            QCOMPARE(folder.readBytes(u"extra.dat"_qs), QByteArray("2,1,\r\n"));
        // With run-off places {2, 1, 0}, rider 2 holds place 1 and so must rank first.
        if (state == u"afterRunoff"_qs)
            QCOMPARE(form.raceDay().rankedRider(1), 2);
        QVERIFY(ui::ShownBoxes().isEmpty());
        QVERIFY(ui::OpenedScreens().isEmpty());
    }

    // Bad start-up input: a message naming the file and what is wrong, the
    // program ends, and no file of the folder changes.
    void startupBadInput_data()
    {
        // Each row names a fault, the file the message must name, and a fragment of the problem
        // text that must appear in it.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("fileInMessage");
        QTest::addColumn<QString>("problem");
        QTest::newRow("configuration missing") << u"noconfig"_qs << u"gp_zeva.dat"_qs << u"nebyl nalezen"_qs;
        QTest::newRow("configuration is a folder") << u"configdir"_qs << u"gp_zeva.dat"_qs << u"nelze přečíst"_qs;
        QTest::newRow("laps not a number") << u"laps"_qs << u"gp_zeva.dat"_qs << u"není číslo"_qs;
        QTest::newRow("laps out of range") << u"laps11"_qs << u"gp_zeva.dat"_qs << u"1 až 10"_qs;
        QTest::newRow("draw factor not a number") << u"rounds"_qs << u"gp_zeva.dat"_qs << u"není číslo"_qs;
        QTest::newRow("21 riders") << u"riders21"_qs << u"roster.dat"_qs << u"nejvýše"_qs;
        QTest::newRow("table missing") << u"notable"_qs << u"table.dat"_qs << u"nebyl nalezen"_qs;
        QTest::newRow("table short") << u"shorttable"_qs << u"table.dat"_qs << u"řádků"_qs;
        QTest::newRow("empty roster line") << u"emptyname"_qs << u"roster.dat"_qs << u"prázdný"_qs;
        QTest::newRow("a name of a million characters") << u"longname"_qs << u"roster.dat"_qs << u"jméno má 1000000 znaků"_qs;
        QTest::newRow("data folder not there") << u"nodatadir"_qs << u"gp_zeva.dat"_qs << u"řádek 2"_qs;
    }
    void startupBadInput()
    {
        QFETCH(QString, fault);
        QFETCH(QString, fileInMessage);
        QFETCH(QString, problem);
        RaceFolder folder;
        // The race starts out valid; exactly one branch below then breaks it in a single way.
        MakeRace(folder, {10, 7, 5}, {1});
        if (fault == u"noconfig"_qs)
            QFile::remove(folder.configPath());
        if (fault == u"configdir"_qs) {
            QFile::remove(folder.configPath());
            QDir(folder.path()).mkdir(u"gp_zeva.dat"_qs);
        }
        // writeConfig takes the configuration's three lines in order: laps, data folder, and the
        // third value.
        if (fault == u"laps"_qs)
            folder.writeConfig({u"five"_qs, folder.dataDir(), u"3"_qs});
        if (fault == u"laps11"_qs)
            folder.writeConfig({u"11"_qs, folder.dataDir(), u"3"_qs});
        if (fault == u"rounds"_qs)
            folder.writeConfig({u"5"_qs, folder.dataDir(), u"tři"_qs});
        // MakeRace rewrites the roster and table for 21 riders, one more than the row expects to
        // be allowed.
        if (fault == u"riders21"_qs) {
            QList<int> points(21, 0);
            MakeRace(folder, points, {});
        }
        if (fault == u"notable"_qs)
            QFile::remove(folder.file(u"table.dat"_qs));
        // Three riders need 21 table lines at seven per rider; keeping only the first 20 leaves
        // the table one line short.
        if (fault == u"shorttable"_qs)
            folder.writeLines(u"table.dat"_qs, folder.readLines(u"table.dat"_qs).mid(0, 20));
        if (fault == u"emptyname"_qs)
            folder.writeLines(u"roster.dat"_qs, {u"A"_qs, QString(), u"C"_qs});
        if (fault == u"longname"_qs)
            folder.writeLines(u"roster.dat"_qs, {u"A"_qs, QString(1000000, u'B'), u"C"_qs});
        if (fault == u"nodatadir"_qs)
            folder.writeConfig({u"5"_qs, folder.dataDir() + u"chybi "_qs, u"3"_qs});
        // The snapshot is taken after the fault is set up, so the final compare proves the failed
        // start changed nothing.
        const auto before = Snapshot(folder);

        MainScreen form(m_world->outside(), folder.configPath());
        // start() returns false on bad input, and exactly one box may be shown.
        QVERIFY(!form.start());
        QCOMPARE(ui::ShownBoxes().size(), qsizetype(1));
        const QString text = ui::ShownBoxes().first().text;
        QVERIFY2(text.contains(fileInMessage), qPrintable(text));
        QVERIFY2(text.contains(problem), qPrintable(text));
        QCOMPARE(Snapshot(folder), before);
    }

    // A race folder copied with its absolute data folder: the operator is
    // asked which folder will be used; Storno ends the start with that
    // question alone, nothing else said and nothing written; OK opens it.
    void dataFolderElsewhere_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Storno") << false;
        QTest::newRow("OK") << true;
    }
    void dataFolderElsewhere()
    {
        QFETCH(bool, ok);
        RaceFolder original;
        MakeRace(original, {10, 7, 5}, {1});
        RaceFolder copy;
        // The copy's configuration names the original's data folder, so the data lies outside the
        // copy's own folder.
        copy.writeConfig({u"5"_qs, original.dataDir(), u"3"_qs});
        const auto before = Snapshot(original);

        // The single queued answer is consumed by the question about the outside folder; start()
        // returns that same answer.
        ui::QueueAnswer(ok);
        MainScreen form(m_world->outside(), copy.configPath());
        QCOMPARE(form.start(), ok);
        QCOMPARE(ui::ShownBoxes().size(), qsizetype(1));
        const ui::ShownBox box = ui::ShownBoxes().first();
        QVERIFY(box.question);
        QCOMPARE(box.icon, ui::BoxIcon::Warning);
        QVERIFY2(box.text.contains(u"jsou mimo ni, ve složce"_qs), qPrintable(box.text));
        // On Storno, nothing in the original folder may have changed.
        if (!ok) {
            QCOMPARE(Snapshot(original), before);
            return;
        }
        // On OK, the original's race of three riders is loaded.
        QCOMPARE(form.raceDay().riderCount(), 3);
    }

    // Names of table.dat that differ from the start list are said once at
    // start-up, each with its line; the race opens with the start list's
    // names.
    void tableNamesThatDifferAreShown()
    {
        RaceFolder folder;
        MakeRace(folder, {10, 7, 5}, {1});
        QStringList table = folder.readLines(u"table.dat"_qs);
        table[7] = u"Jezdec Druhý"_qs;
        table[14] = u"Jezdec Třetí"_qs;
        folder.writeLines(u"table.dat"_qs, table);
        MainScreen form(m_world->outside(), folder.configPath());
        QVERIFY(form.start());
        QCOMPARE(ui::ShownBoxes().size(), qsizetype(1));
        const ui::ShownBox box = ui::ShownBoxes().first();
        QCOMPARE(box.icon, ui::BoxIcon::Warning);
        QVERIFY2(box.text.contains(u"řádek 8: jezdec 2 se tam jmenuje „Jezdec Druhý“"_qs), qPrintable(box.text));
        QVERIFY2(box.text.contains(u"řádek 15: jezdec 3 se tam jmenuje „Jezdec Třetí“"_qs), qPrintable(box.text));
        // The start list's name wins over the changed table name.
        QCOMPARE(form.raceDay().riderName(2), u"Jezdec č. 2"_qs);
        QVERIFY(!form.heatIcon(1)->isHidden());
    }

    void clockShowsCzechDateAndTime()
    {
        RaceFolder folder;
        MainScreen form(m_world->outside(), folder.configPath());
        QVERIFY(form.start());
        const QString text = ClockLabel(&form)->text();
        // Day and month may have one or two digits, and hour as well; minutes and seconds always
        // have two.
        static const QRegularExpression pattern(u"^\\d{1,2}\\.\\d{1,2}\\.\\d{4} - \\d{1,2}:\\d{2}:\\d{2}$"_qs);
        QVERIFY2(pattern.match(text).hasMatch(), qPrintable(text));
        auto *timer = ClockTimer(&form);
        QVERIFY(timer->isActive());
        // The timer must fire at least about once a second and as a precise timer, so that the
        // shown seconds do not skip.
        QVERIFY(timer->interval() <= 1003);
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        // The fake clock's time of day sets the first text exactly.
        QCOMPARE(text, u"13.6.2026 - 10:00:00"_qs);
        // The label follows the clock.
        m_world->clock.advance(1000);
        QTRY_COMPARE_WITH_TIMEOUT(ClockLabel(&form)->text(), u"13.6.2026 - 10:00:01"_qs, 2500);
    }

    void exitEndsTheProgram()
    {
        RaceFolder folder;
        MakeRace(folder, {10, 7}, {1});
        const auto before = Snapshot(folder);
        MainScreen form(m_world->outside(), folder.configPath());
        QVERIFY(form.start());
        form.show();
        QTest::mouseClick(ExitButton(&form), Qt::LeftButton);
        // The exit goes through the fake process, so quitting is counted rather than ending the
        // test run.
        QCOMPARE(m_world->process.quits, 1);
        QCOMPARE(Snapshot(folder), before);
    }

    // Reset after heat 2: every present state file goes to its backup, then
    // away; the program starts itself again with the same arguments.
    void resetAfterHeatTwo()
    {
        RaceFolder folder;
        // drivers.dat and 3.dat are files the reset must leave in place.
        folder.writeLines(u"drivers.dat"_qs, {u"A"_qs, u"B"_qs, u"C"_qs});
        folder.writeLines(u"3.dat"_qs, {u"1,2,3,"_qs});
        MakeRace(folder, {10, 7, 5}, {1, 2});
        // The older backups test both cases: table.bak is overwritten because table.dat exists,
        // while jizda5.bak stays because no jizda5.dat exists.
        folder.writeBytes(u"jizda5.bak"_qs, "older 5");
        folder.writeBytes(u"table.bak"_qs, "older table");
        const QByteArray table = folder.readBytes(u"table.dat"_qs);
        const QByteArray roster = folder.readBytes(u"roster.dat"_qs);
        const QByteArray heat2 = folder.readBytes(u"jizda2.dat"_qs);
        const QByteArray config = folder.readBytes(u"gp_zeva.dat"_qs);
        const QByteArray drivers = folder.readBytes(u"drivers.dat"_qs);
        MainScreen form(m_world->outside(), folder.configPath());
        QVERIFY(form.start());
        form.show();
        ui::QueueAnswer(true);
        QTest::mouseDClick(ResetLabel(&form), Qt::LeftButton);

        // The reset asks exactly one question; with the queued answer of true it goes on.
        QCOMPARE(ui::ShownBoxes().size(), qsizetype(1));
        const ui::ShownBox box = ui::ShownBoxes().first();
        QCOMPARE(box.title, u"RESET"_qs);
        QCOMPARE(box.text, u"Resetovat databáze?"_qs);
        QCOMPARE(box.icon, ui::BoxIcon::Stop);
        QVERIFY(box.question);

        QCOMPARE(folder.readBytes(u"table.bak"_qs), table);
        QCOMPARE(folder.readBytes(u"roster.bak"_qs), roster);
        QCOMPARE(folder.readBytes(u"jizda2.bak"_qs), heat2);
        QVERIFY(folder.exists(u"jizda1.bak"_qs));
        // With no extra.dat present, no extra backup is made.
        QVERIFY(!folder.exists(u"extra.bak"_qs));
        QCOMPARE(folder.readBytes(u"jizda5.bak"_qs), QByteArray("older 5"));
        // Every backed-up state file must be gone afterwards.
        for (const QString &name : {u"table.dat"_qs, u"roster.dat"_qs, u"jizda1.dat"_qs, u"jizda2.dat"_qs})
            QVERIFY2(!folder.exists(name), qPrintable(name));
        // The configuration and the extra files keep their exact bytes.
        QCOMPARE(folder.readBytes(u"gp_zeva.dat"_qs), config);
        QCOMPARE(folder.readBytes(u"drivers.dat"_qs), drivers);
        QVERIFY(folder.exists(u"3.dat"_qs));

        // The reset restarts through the fake process once and quits once.
        QCOMPARE(m_world->process.restarts, 1);
        QCOMPARE(m_world->process.quits, 1);

        // The new instance finds no start list.
        MainScreen fresh(m_world->outside(), folder.configPath());
        QVERIFY(fresh.start());
        fresh.show();
        // With roster and table removed, a new main screen offers the draw again.
        QVERIFY(DrawButton(&fresh)->isVisible());
    }

    void resetWithRunoffBacksUpExtra()
    {
        RaceFolder folder;
        // Two riders level on 30 after six heats make start write extra.dat, as in the run-off
        // rows above.
        MakeRace(folder, {30, 30}, {1, 2, 3, 4, 5, 6});
        MainScreen form(m_world->outside(), folder.configPath());
        QVERIFY(form.start());
        const QByteArray extra = folder.readBytes(u"extra.dat"_qs);
        QVERIFY(!extra.isEmpty());
        ui::QueueAnswer(true);
        QTest::mouseDClick(ResetLabel(&form), Qt::LeftButton);
        // extra.dat is backed up like every other state file before it is removed, along with the
        // heat files.
        QCOMPARE(folder.readBytes(u"extra.bak"_qs), extra);
        QVERIFY(!folder.exists(u"extra.dat"_qs));
        QVERIFY(!folder.exists(u"jizda6.dat"_qs));
        QCOMPARE(m_world->process.quits, 1);
    }

    void resetCancelled()
    {
        RaceFolder folder;
        MakeRace(folder, {10, 7}, {1});
        const auto before = Snapshot(folder);
        MainScreen form(m_world->outside(), folder.configPath());
        QVERIFY(form.start());
        // A declined reset leaves every file as it was and neither quits nor restarts.
        ui::QueueAnswer(false);
        QTest::mouseDClick(ResetLabel(&form), Qt::LeftButton);
        QCOMPARE(Snapshot(folder), before);
        QCOMPARE(m_world->process.quits, 0);
        QCOMPARE(m_world->process.restarts, 0);
    }

    // A backup that cannot be written keeps every state file and the program
    // running.
    void resetBackupFails()
    {
        RaceFolder folder;
        MakeRace(folder, {10, 7}, {1});
        // A folder named like the backup makes writing that backup fail.
        QDir(folder.path()).mkdir(u"jizda1.bak"_qs);
        MainScreen form(m_world->outside(), folder.configPath());
        QVERIFY(form.start());
        ui::QueueAnswer(true);
        QTest::mouseDClick(ResetLabel(&form), Qt::LeftButton);
        for (const QString &name : {u"table.dat"_qs, u"roster.dat"_qs, u"jizda1.dat"_qs})
            QVERIFY2(folder.exists(name), qPrintable(name));
        // Two boxes are logged: the reset question and then the error naming the file whose backup
        // failed.
        QCOMPARE(ui::ShownBoxes().size(), qsizetype(2));
        QVERIFY(ui::ShownBoxes().last().text.contains(u"jizda1.dat"_qs));
        QCOMPARE(m_world->process.quits, 0);
        QCOMPARE(m_world->process.restarts, 0);
    }

    // Closing the race instead of the run-off: final standings, champion,
    // heat 7 inactive, a two-line jizda7.dat, points unchanged.
    void closeTheRace()
    {
        RaceFolder folder;
        // Riders 1 and 3 are level on 30 after six heats, so the close-race label is shown.
        MakeRace(folder, {30, 27, 30}, {1, 2, 3, 4, 5, 6});
        MainScreen form(m_world->outside(), folder.configPath());
        QVERIFY(form.start());
        form.show();
        auto *label3 = CloseRaceLabel(&form);
        QVERIFY(label3->isVisible());
        const QByteArray table = folder.readBytes(u"table.dat"_qs);
        const QList<race::ScoreRow> scores = Scores(form.raceDay());

        // Declining the first question must leave the race exactly as it was.
        ui::QueueAnswer(false);
        QTest::mouseDClick(label3, Qt::LeftButton);
        QVERIFY(!folder.exists(u"jizda7.dat"_qs));
        QVERIFY(label3->isVisible());
        QVERIFY(!form.raceDay().isFinished());

        ui::QueueAnswer(true);
        QTest::mouseDClick(label3, Qt::LeftButton);
        const ui::ShownBox box = ui::ShownBoxes().last();
        QCOMPARE(box.title, u"END"_qs);
        QCOMPARE(box.text, u"Ukončit závod?"_qs);
        QCOMPARE(box.icon, ui::BoxIcon::Stop);
        QCOMPARE(ui::OpenedScreens(), QStringList{championcontrols::ScreenName()});
        // The two-line heat 7 file is compared byte for byte, legacy encoding included.
        QCOMPARE(folder.readBytes(u"jizda7.dat"_qs), QByteArray("J\xEDzda zru\x9A" "ena\r\n00,00\r\n"));
        QVERIFY(form.raceDay().isFinished());
        QVERIFY(!label3->isVisible());
        QVERIFY(!form.heatIcon(7)->isEnabled());
        QCOMPARE(form.heatIcon(7)->faceName(), u"ikona-jizda7n.jpg"_qs);
        QCOMPARE(StandingsButton(&form)->faceName(), u"konecne.jpg"_qs);
        // In this running instance heat 7 still reads as not ridden; only the restart below counts
        // it.
        QCOMPARE(form.heatStatusLabel(7)->text(), u"[ neodjeta ]"_qs);
        // Closing the race must change neither the table file nor any score row.
        QCOMPARE(folder.readBytes(u"table.dat"_qs), table);
        QVERIFY(Scores(form.raceDay()) == scores);

        // After a restart heat 7 counts as ridden.
        MainScreen fresh(m_world->outside(), folder.configPath());
        QVERIFY(fresh.start());
        fresh.show();
        QCOMPARE(fresh.heatStatusLabel(7)->text(), u"[ odjeta ]"_qs);
        QVERIFY(fresh.heatIcon(7)->isEnabled());
        QVERIFY(!CloseRaceLabel(&fresh)->isVisible());
    }

    // The last regular heat through the real modal loops of its screens: the
    // heat screen, its results opened from it, and then the champion, each
    // window closed by its own button while the one below waits in exec().
    void lastHeatThroughRealModalScreens()
    {
        race::TestStandIns().modalScreens = false;
        RaceFolder folder(1);
        folder.writeLines(u"roster.dat"_qs, {u"Eva Černá"_qs, u"Jan Novák"_qs});
        // Two riders get seven table lines each in MakeRace's layout, written by hand.
        folder.writeLines(u"table.dat"_qs, {u"Eva Černá"_qs, u"20"_qs, u"2"_qs, u"1"_qs, u"1"_qs, u"0"_qs, u"0"_qs,
                                           u"Jan Novák"_qs, u"14"_qs, u"2"_qs, u"2"_qs, u"2"_qs, u"0"_qs, u"0"_qs});
        // 2.dat holds six identical lines "1,2,".
        folder.writeLines(u"2.dat"_qs, QStringList(6, u"1,2,"_qs));
        // Heats 1 to 5 are already ridden, which makes heat 6 the last regular heat.
        for (int heat = 1; heat <= 5; ++heat)
            folder.writeLines(u"jizda%1.dat"_qs.arg(heat), {u"Eva Černá"_qs, u"60"_qs, u"Jan Novák"_qs, u"61"_qs});
        MainScreen form(m_world->outside(), folder.configPath());
        QVERIFY(form.start());
        form.show();

        QStringList seen;
        QTimer driver;
        driver.setInterval(20);
        // Every 20 ms the timer looks for the topmost modal widget; the "driven" property makes
        // sure each screen is handled only once, and seen records the order in which they
        // appeared.
        connect(&driver, &QTimer::timeout, this, [&] {
            QWidget *top = QApplication::activeModalWidget();
            if (!top || !top->isVisible() || top->property("driven").toBool())
                return;
            top->setProperty("driven", true);
            seen << top->objectName();
            // The buttons are pressed from a fresh event, so that the modal
            // loop a press opens leaves this timer free to drive it.
            QPointer<QWidget> screen = top;
            // The QPointer is captured by value and checked, so a screen that has closed before
            // the deferred call runs is skipped.
            QTimer::singleShot(0, this, [&, screen] {
                if (!screen)
                    return;
                if (screen->objectName() == heatcontrols::ScreenName()) {
                    QTest::mousePress(heatcontrols::StartButton(screen), Qt::LeftButton);
                    QTest::mouseRelease(heatcontrols::StartButton(screen), Qt::LeftButton);
                    // START is followed by 60000 ms to lane 1 and 1500 ms more to lane 2, which
                    // jizda6.dat records as 60 and 61,5.
                    m_world->clock.advance(60000);
                    QTest::mouseClick(heatcontrols::LaneButtonOf(screen, 1), Qt::LeftButton);
                    m_world->clock.advance(1500);
                    QTest::mouseClick(heatcontrols::LaneButtonOf(screen, 2), Qt::LeftButton);
                    QTest::mouseClick(heatcontrols::ConfirmButton(screen), Qt::LeftButton);
                } else if (screen->objectName() == heatresultscontrols::ScreenName()) {
                    QTest::mouseClick(heatresultscontrols::OkButton(screen), Qt::LeftButton);
                } else {
                    // Any screen other than the heat and heat-results screens is taken to be the
                    // champion screen.
                    QTest::mouseClick(championcontrols::CongratulateButton(screen), Qt::LeftButton);
                }
            });
        });
        driver.start();
        QTest::mouseClick(form.heatIcon(6), Qt::LeftButton);
        // The timer stops only after the whole nested chain of modal loops has returned.
        driver.stop();

        QCOMPARE(seen, (QStringList{heatcontrols::ScreenName(), heatresultscontrols::ScreenName(),
                              championcontrols::ScreenName()}));
        QCOMPARE(folder.readLines(u"jizda6.dat"_qs), (QStringList{u"Eva Černá"_qs, u"60"_qs, u"Jan Novák"_qs, u"61,5"_qs}));
        QVERIFY(form.raceDay().isFinished());
        QCOMPARE(form.raceDay().championName(), u"Eva Černá"_qs);
        QCOMPARE(form.heatStatusLabel(6)->text(), u"[ odjeta ]"_qs);
        QCOMPARE(StandingsButton(&form)->faceName(), u"konecne.jpg"_qs);
    }

    // Every heat button sits in the frame painted on the background for it:
    // the frame's corners a few pixels outside the button's left and right
    // edges, just above it, and nothing of a frame under the button.
    void heatButtonsInTheirFrames()
    {
        RaceFolder folder;
        MakeRace(folder, {10, 7}, {1});
        MainScreen form(m_world->outside(), folder.configPath());
        QVERIFY(form.start());
        // The background pixmap is scaled to the form's size, so its pixel coordinates match the
        // buttons' geometry.
        const auto *background = form.findChild<QLabel *>(testsupport::BackgroundName());
        QVERIFY(background);
        const QImage art = background->pixmap().toImage().scaled(form.size());
        const auto frameAt = [&](int x, int y) {
            const QColor c = art.pixelColor(x, y);
            // A pixel counts as frame when the mean of its three channels is above 95.
            return (c.red() + c.green() + c.blue()) / 3 > 95;
        };
        for (int heat = 1; heat <= 7; ++heat) {
            const QRect button = form.heatIcon(heat)->geometry();
            // Sampling two pixels below the button's top edge crosses both vertical sides of the
            // frame.
            const int y = button.top() + 2;   // the frame's sides run down beside the button
            const auto frameIn = [&](int from, int to) {
                for (int x = from; x <= to; ++x)
                    if (frameAt(x, y))
                        return true;
                return false;
            };
            // A frame pixel must lie 2 to 6 pixels left of the button and 2 to 6 pixels right of
            // it, and none may lie in the band from one pixel left to one pixel right of the
            // button.
            QVERIFY2(frameIn(button.left() - 6, button.left() - 2), qPrintable(QString::number(heat)));
            QVERIFY2(frameIn(button.right() + 2, button.right() + 6), qPrintable(QString::number(heat)));
            QVERIFY2(!frameIn(button.left() - 1, button.right() + 1), qPrintable(QString::number(heat)));
            // The top of the frame just above the button.
            bool topFound = false;
            // The frame's top edge must be found within 6 pixels above the button, 3 pixels to its
            // left.
            for (int up = 1; up <= 6 && !topFound; ++up)
                topFound = frameAt(button.left() - 3, button.top() - up);
            QVERIFY2(topFound, qPrintable(QString::number(heat)));
        }
    }

    // The captions "Jízda 1" to "Jízda 6" have one size on their buttons of
    // different widths: their letters, white on the red face, are as high and
    // as wide on every button (the digit aside).
    void heatCaptionsHaveOneSize()
    {
        RaceFolder folder;
        MakeRace(folder, {10, 7}, {1});
        MainScreen form(m_world->outside(), folder.configPath());
        QVERIFY(form.start());
        QList<QRect> inks;
        for (int heat = 1; heat <= 6; ++heat) {
            QWidget *button = form.heatIcon(heat);
            // Each button is grabbed as rendered, and the bounding box of its near-white pixels
            // (all channels above 235) in its right three quarters is taken as the caption.
            const QImage face = button->grab().toImage();
            QRect ink;
            // Right of the chequered tab, where the caption stands.
            for (int y = 0; y < face.height(); ++y)
                for (int x = face.width() / 4; x < face.width(); ++x) {
                    const QColor c = face.pixelColor(x, y);
                    if (c.red() > 235 && c.green() > 235 && c.blue() > 235)
                        ink |= QRect(x, y, 1, 1);
                }
            QVERIFY2(!ink.isEmpty(), qPrintable(QString::number(heat)));
            inks << ink;
        }
        for (int heat = 2; heat <= 6; ++heat) {
            const QRect &ink = inks.at(heat - 1);
            // Each caption's box is compared with heat 1's, allowing 1 pixel in height and 2 in
            // width for the different digit.
            QVERIFY2(qAbs(ink.height() - inks.first().height()) <= 1, qPrintable(QString::number(heat)));
            QVERIFY2(qAbs(ink.width() - inks.first().width()) <= 2, qPrintable(QString::number(heat)));
        }
    }

    void closeTheRaceCannotWrite()
    {
        RaceFolder folder;
        MakeRace(folder, {30, 30}, {1, 2, 3, 4, 5, 6});
        MainScreen form(m_world->outside(), folder.configPath());
        QVERIFY(form.start());
        // The folder is created after start, so it only blocks writing heat 7's file when the race
        // is closed.
        QDir(folder.path()).mkdir(u"jizda7.dat"_qs);
        form.show();
        ui::QueueAnswer(true);
        QTest::mouseDClick(CloseRaceLabel(&form), Qt::LeftButton);
        // A failed write leaves the race unfinished, opens no screen, names the file in the last
        // box, and keeps heat 7 and the label usable.
        QVERIFY(!form.raceDay().isFinished());
        QVERIFY(ui::OpenedScreens().isEmpty());
        QVERIFY(ui::ShownBoxes().last().text.contains(u"jizda7.dat"_qs));
        QVERIFY(CloseRaceLabel(&form)->isVisible());
        QVERIFY(form.heatIcon(7)->isEnabled());
    }

    // A configuration whose data folder lies outside its own folder (a race
    // folder copied elsewhere, still naming the original's data): before
    // anything is opened or locked the operator is told which folder will
    // be used; Storno ends, OK goes on. The main screen names its data
    // folder in its tooltip.
    void dataFolderElsewhereIsToldFirst()
    {
        RaceFolder original;
        MakeRace(original, {10, 7, 5}, {1});
        QTemporaryDir copy;
        const QString config = copy.filePath(u"gp_zeva.dat"_qs);
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The configuration is written by hand with three CRLF lines: 5, the original's data
        // folder, and 0.
        file.write(QStringLiteral("5\r\n%1\r\n0\r\n").arg(original.dataDir()).toUtf8());
        file.close();
        const auto before = Snapshot(original.path());
        // The folder is expected in the messages and the tooltip in native separators and cleaned
        // form.
        const QString shown = QDir::toNativeSeparators(QDir::cleanPath(original.path()));
        {
            ui::QueueAnswer(false);
            MainScreen form(m_world->outside(), config);
            QVERIFY(!form.start());
            // Storno makes start() return false after this single question, whose text must carry
            // the path between blank lines.
            QCOMPARE(ui::ShownBoxes().size(), 1);
            const ui::ShownBox box = ui::ShownBoxes().first();
            QVERIFY(box.question);
            QVERIFY2(box.text.contains(u"mimo ni, ve složce:\n\n"_qs + shown + u"\n\n"_qs), qPrintable(box.text));
            QVERIFY2(box.text.contains(u"Storno: program ukončit"_qs), qPrintable(box.text));
        }
        QCOMPARE(Snapshot(original.path()), before);   // not even locked
        ui::ClearBoxLog();
        {
            ui::QueueAnswer(true);
            MainScreen form(m_world->outside(), config);
            // OK lets start() go on; the question is still the only box, and the tooltip names the
            // data folder.
            QVERIFY(form.start());
            QCOMPARE(ui::ShownBoxes().size(), 1);
            QCOMPARE(form.toolTip(), u"Složka dat: "_qs + shown);
        }
        ui::ClearBoxLog();
        // The race's own configuration, beside its data: no question.
        MainScreen form(m_world->outside(), original.configPath());
        // A configuration that sits beside its own data asks nothing and shows the same tooltip.
        QVERIFY(form.start());
        QVERIFY(ui::ShownBoxes().isEmpty());
        QCOMPARE(form.toolTip(), u"Složka dat: "_qs + shown);
    }
};

QTEST_MAIN(TestMainScreen)
#include "tst_mainscreen.moc"
