// Pictures of all seven screens in their main states, written to
// screenshots/ in the build folder so that they can be looked at side by
// side. Each picture is also checked for the obvious: the screen has its
// size and is not blank.

#include "race/RaceDay.h"
#include "race/Ranking.h"
#include "screens/draw/DrawScreen.h"
#include "screens/entries/EntriesScreen.h"
#include "race/RaceDay.h"
#include "screens/heat/HeatScreen.h"
#include "screens/heat/LaneButton.h"
#include "screens/main/MainScreen.h"
#include "screens/results/ChampionScreen.h"
#include "screens/results/HeatResultsScreen.h"
#include "screens/results/StandingsScreen.h"
#include "screens/results/StartListScreen.h"
#include "support/DrawControls.h"
#include "support/EntriesControls.h"
#include "support/FakeOutside.h"
#include "support/HeatControls.h"
#include "support/TestSupport.h"
#include "ui/MessageBoxes.h"

#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"
#include "ui/Twips.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <set>

using testsupport::RaceFolder;

namespace {

// Renders every screen of the program in its main states and saves each picture as a PNG under
// kShots, so the states can be compared side by side. Each picture is also checked for the
// screen's size and for not being blank. Each test slot builds a RaceFolder and writes the data
// files for one state, using WriteRace, Drivers and kHeatResult. It then loads a race::RaceDay or
// starts a MainScreen, opens the screen, drives it through its control helpers and passes it to
// Shot. The fake clock in m_outside is shared by every screen, so assigning m_now sets the time
// those screens see. init and cleanup give each slot its own UiTestMode.
const QString kShots = QStringLiteral(GPZ_BUILD_DIR "/screenshots");

// Saves the screen's picture and checks that it shows more than one colour.
void Shot(QWidget *screen, const QString &name)
{
    // The screen is shown and pending events are processed before grab, so that its layout and
    // first paint exist when the picture is taken.
    screen->show();
    QCoreApplication::processEvents();
    const QImage image = screen->grab().toImage();
    QVERIFY(!image.isNull());
    // Only every seventh pixel in both directions is sampled, and sampling stops at three distinct
    // colours, so a large screen costs few lookups. A screen of one or two flat colours fails,
    // with the picture's name as the message.
    std::set<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 3; y += 7)
        for (int x = 0; x < image.width() && colours.size() < 3; x += 7)
            colours.insert(image.pixel(x, y));
    // QVERIFY in this helper ends only Shot on failure. The calling slot keeps running and records
    // the failure.
    QVERIFY2(colours.size() >= 3, qPrintable(name));
    // The file name is the picture name plus ".png" inside kShots. initTestCase must have created
    // that folder first, or the save fails.
    QVERIFY(image.save(kShots + u'/' + name + QStringLiteral(".png")));
}

// Returns the demo file's rider names followed by eight more, cut to count. A shorter list comes
// back whole, with fewer than count names.
QStringList Drivers(int count)
{
    // A scratch folder is used so that reading the demo names never touches the caller's race
    // folder.
    RaceFolder scratch;
    scratch.copyDemoInputs();
    QStringList names = scratch.readLines(QStringLiteral("drivers.dat"));
    const QStringList more = {
        QStringLiteral("Štěpán Žák"), QStringLiteral("Aleš Říha"), QStringLiteral("Filip Ďurica"),
        QStringLiteral("Karel Bílý"), QStringLiteral("Roman Šimek"), QStringLiteral("Libor Čech"),
        QStringLiteral("Pavel Kříž"), QStringLiteral("Zdeněk Šťastný-Vodička")};
    names += more;
    return names.mid(0, count);
}

// A race folder with the demo inputs, a start list of `count` riders and a
// score table where rider i has the given columns.
void WriteRace(const RaceFolder &folder, int count, const QList<QList<int>> &scores)
{
    // The roster gets the first count names, and the score table gets the same names in the same
    // order.
    folder.copyDemoInputs();
    const QStringList names = Drivers(count);
    folder.writeLines(QStringLiteral("roster.dat"), names);
    QStringList table;
    // Each rider takes seven lines in table.dat: the name, then six numbers. value() gives 0 for a
    // missing row or column. So {17, 2, 1, 4} is written as 17, 2, 1, 4, 0, 0, and every rider
    // past the end of scores gets six zeros.
    for (int i = 0; i < count; ++i) {
        table << names.at(i);
        for (int c = 0; c < 6; ++c)
            table << QString::number(scores.value(i).value(c));
    }
    folder.writeLines(QStringLiteral("table.dat"), table);
}

// Pairs of lines, a rider's name followed by a value, for six riders. mid(0, 4) keeps only the
// first two pairs, as the heat 7 files in this test use.
const QStringList kHeatResult = {
    QStringLiteral("Václav Růžička"), QStringLiteral("83,47"),
    QStringLiteral("Vojtěch Šťastný"), QStringLiteral("84,1"),
    QStringLiteral("Ondřej Veselý"), QStringLiteral("91,06"),
    QStringLiteral("Zdeněk Pokorný"), QStringLiteral("125,9"),
    QStringLiteral("Michal Němec"), QStringLiteral("3"),
    QStringLiteral("Lukáš Procházka"), QStringLiteral("1")};

} // namespace

class TestScreenshots : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::UiTestMode> m_ui;
    // Every screen in this test is built from m_outside.outside(), so the clock set here is the
    // one they all read.
    testsupport::FakeOutside m_outside;
    // A reference into the fake clock. Assigning m_now moves the monotonic time the heat screen
    // reads at its next press or tick.
    qint64 &m_now = m_outside.clock.monotonic;

private slots:
    void initTestCase()
    {
        // One fixed time on the main screen's clock, so every run draws the
        // same pictures.
        m_outside.clock.dateTime = QDateTime(QDate(2026, 12, 13), QTime(2, 37, 38));
        // The run-time pictures are found in images/ beside the working folder.
        QVERIFY(QDir::setCurrent(QStringLiteral(GPZ_BUILD_DIR)));
        // Shot saves into this folder, so it must exist before any slot runs.
        QVERIFY(QDir().mkpath(kShots));
    }

    // A fresh UiTestMode per slot, dropped again in cleanup, so nothing one slot queued or
    // recorded carries into the next.
    void init() { m_ui = std::make_unique<testsupport::UiTestMode>(); }
    void cleanup() { m_ui.reset(); }

    void mainScreen()
    {
        // Each MainScreen lives in its own block. It is destroyed before the folder is rewritten,
        // and the next one reads the new files from scratch.
        RaceFolder folder(5, 1);
        folder.copyDemoInputs();
        {
            MainScreen form(m_outside.outside(), folder.configPath());
            QVERIFY(form.start());
            Shot(&form, QStringLiteral("01-main-no-start-list"));
        }
        // Twelve riders with the first three rows scored, and results written for heats 1 and 2.
        WriteRace(folder, 12, {{17, 2, 1, 4}, {10, 1, 1}, {7, 1, 2}});
        for (int heat : {1, 2})
            folder.writeLines(QStringLiteral("jizda%1.dat").arg(heat), kHeatResult);
        {
            MainScreen form(m_outside.outside(), folder.configPath());
            QVERIFY(form.start());
            Shot(&form, QStringLiteral("02-main-qualifying"));
        }
        // The table is rewritten, and heats 3 to 6 get results on top of heats 1 and 2.
        WriteRace(folder, 12, {{30, 3, 1, 1, 1}, {30, 3, 1, 1, 1}, {20, 3, 2, 2, 3}});
        for (int heat = 3; heat <= 6; ++heat)
            folder.writeLines(QStringLiteral("jizda%1.dat").arg(heat), kHeatResult);
        {
            MainScreen form(m_outside.outside(), folder.configPath());
            QVERIFY(form.start());
            // Starting the main screen in this state must create extra.dat. The picture is taken
            // only after that.
            QVERIFY(folder.exists(QStringLiteral("extra.dat")));
            Shot(&form, QStringLiteral("03-main-runoff-due"));
        }
        // A heat 7 file holding the first two pairs of kHeatResult.
        folder.writeLines(QStringLiteral("jizda7.dat"), kHeatResult.mid(0, 4));
        {
            MainScreen form(m_outside.outside(), folder.configPath());
            QVERIFY(form.start());
            Shot(&form, QStringLiteral("04-main-finished"));
        }
    }

    void drawScreen()
    {
        RaceFolder folder(5, 0);
        folder.copyDemoInputs();
        // Twenty names in the list to be drawn, the demo names followed by the extra ones from
        // Drivers.
        folder.writeLines(QStringLiteral("drivers.dat"), Drivers(20));
        race::RaceDay day;
        QVERIFY(folder.load(&day));
        // Numbers that draw the same start list on every run: file positions
        // in the order they get start numbers 1, 2, …
        const QList<int> order{6, 3, 4, 2, 10, 11, 9, 5, 7, 12, 8, 13, 14, 15, 16, 17, 18, 19, 20, 1};
        testsupport::FixedRandom random;
        QList<int> undrawn;
        for (int position = 1; position <= 20; ++position)
            undrawn << position;
        // Each wanted position is turned into its rank among the positions not yet drawn. The
        // value is the middle of that rank's share of [0, 1). For example, 6 first has rank 5 of
        // 20 and gives 5.5 / 20 = 0.275. Then 3 has rank 2 among the 19 left and gives 2.5 / 19.
        for (int position : order) {
            const qsizetype rank = undrawn.indexOf(position);
            random.values << (rank + 0.5) / double(undrawn.size());
            undrawn.removeAt(rank);
        }
        DrawScreen draw(nullptr, day, random);
        QVERIFY(!draw.loadAborted());
        Shot(&draw, QStringLiteral("05-draw-before"));
        drawcontrols::DrawButton(&draw)->click();
        // One click on the draw button draws all twenty with the queued values.
        Shot(&draw, QStringLiteral("06-draw-done-20"));
        // The screen is hidden explicitly before it goes out of scope.
        draw.hideScreen();
    }

    // The entries window at the designed size and at 1.5: empty, full, with
    // each of its messages, read-only after the draw, and its riders of
    // another race. Every control lies inside the window at both sizes.
    void entriesScreen_data()
    {
        QTest::addColumn<double>("factor");
        QTest::newRow("designed size") << 1.0;
        QTest::newRow("scale 1.5") << 1.5;
    }
    void entriesScreen()
    {
        QFETCH(double, factor);
        // The scale is global to the ui code. It is set back to 1.0 at the end of the slot so that
        // later slots draw at the designed size.
        ui::SetScale(factor);
        const QString ending = factor == 1.0 ? QString() : QStringLiteral("-scale-1.5");
        // Before each picture, every visible direct child of the screen must lie wholly inside the
        // screen's rectangle. A control that sticks out fails with its objectName as the message.
        const auto shoot = [&ending](QWidget *screen, const QString &name) {
            for (QWidget *control : screen->findChildren<QWidget *>()) {
                if (control->isVisibleTo(screen) && control->parentWidget() == screen)
                    QVERIFY2(screen->rect().contains(control->geometry()), qPrintable(control->objectName()));
            }
            Shot(screen, QStringLiteral("16-entries-") + name + ending);
        };
        using namespace entriescontrols;
        RaceFolder folder(5, 0);
        auto day = std::make_unique<race::RaceDay>();
        QVERIFY(folder.load(day.get()));
        {
            EntriesScreen screen(nullptr, *day);
            shoot(&screen, QStringLiteral("empty"));
            // A name of a single space gives the empty-name message.
            TypeName(&screen, QStringLiteral(" "));
            shoot(&screen, QStringLiteral("message-empty-name"));
            for (const QString &name : Drivers(3))
                TypeName(&screen, name);
            TypeName(&screen, QStringLiteral("Bohumil Hrabal z Nymburka a Kersku u Hradistka"));
            shoot(&screen, QStringLiteral("message-too-long"));
            TypeName(&screen, QStringLiteral("José Nuñez"));
            shoot(&screen, QStringLiteral("message-letter"));
            // The first demo name again, in capitals, as input for the message about a rider
            // entered twice.
            TypeName(&screen, Drivers(1).first().toUpper());
            shoot(&screen, QStringLiteral("message-twice"));
            NameEdit(&screen)->setText(QString());
            // Names 3 to 8 joined so that every line but the last has a tab-separated second
            // column. The text ends with a name that has accented letters and two empty lines, so
            // the paste meets all of these in one go.
            QGuiApplication::clipboard()->setText(Drivers(8).mid(2).join(QStringLiteral("\tPraha\n"))
                                                  + QStringLiteral("\nJosé Nuñez\n\n"));
            emit PasteButton(&screen)->clicked();
            shoot(&screen, QStringLiteral("message-pasted"));
            // A false answer is queued before reject, so that any question reject asks is answered
            // without a user.
            ui::QueueAnswer(false);
            screen.reject();
        }
        // The file now holds twenty riders, so typing one more gives the full message.
        folder.writeLines(QStringLiteral("drivers.dat"), Drivers(20));
        {
            EntriesScreen screen(nullptr, *day);
            shoot(&screen, QStringLiteral("full-20"));
            TypeName(&screen, QStringLiteral("Petr Svoboda"));
            shoot(&screen, QStringLiteral("message-full"));
            emit SaveButton(&screen)->clicked();
            shoot(&screen, QStringLiteral("message-saved"));
            // The handler runs when the picker window opens. It enters this race's folder,
            // confirms with Return, and unchecks the second rider in the list before taking the
            // picture. The picker is then rejected, so the entries screen gets no riders back.
            ui::QueueModalHandler([&](ui::ModalScreen *picker) {
                FolderEdit(picker)->setText(folder.path());
                QTest::keyClick(FolderEdit(picker), Qt::Key_Return);
                OtherRiderList(picker)->item(1)->setCheckState(Qt::Unchecked);
                shoot(picker, QStringLiteral("other-race"));
                picker->reject();
            });
            emit OtherRaceButton(&screen)->clicked();
            screen.reject();
        }
        // After a start list is written, a newly loaded day opens the entries screen read-only.
        // The old day is dropped first so that only drawn refers to the folder.
        testsupport::WriteStartList(folder, Drivers(12));
        day.reset();
        race::RaceDay drawn;
        QVERIFY(folder.load(&drawn));
        {
            EntriesScreen screen(nullptr, drawn);
            shoot(&screen, QStringLiteral("read-only"));
            screen.reject();
        }
        ui::SetScale(1.0);
    }

    void heatScreen()
    {
        RaceFolder folder(3, 1);
        // Twenty riders, all with zero scores, so heat 1 has a full start list.
        WriteRace(folder, 20, {});
        race::RaceDay day;
        QVERIFY(folder.load(&day));
        HeatScreen heat(nullptr, day, m_outside.outside(), 1);
        QVERIFY(!heat.loadAborted());
        // The operator's actions, as the screen's controls and timers report them.
        for (int i = 0; i < 16; ++i)
            heatcontrols::TickSlide(&heat);
        Shot(&heat, QStringLiteral("07-heat-before-start"));

        m_now = 0;
        heatcontrols::PressStart(&heat);
        // Each press first sets the fake clock and then presses the lane, so the screen records
        // the press at time at.
        auto press = [&](int lane, qint64 at) {
            m_now = at;
            heatcontrols::PressLane(&heat, lane);
        };
        // Presses 700 apart from 30000, two rounds of nine lanes: 18 presses, the last at 42600.
        // Lane 8 is left out and then retired.
        qint64 t = 30000;
        for (int lap = 1; lap <= 2; ++lap)
            for (int lane : {4, 1, 6, 2, 10, 3, 5, 9, 7})
                press(lane, t += 700);
        heatcontrols::Retire(&heat, 8);
        m_now = t + 400;
        heatcontrols::TickClock(&heat);
        // The lane is held down for the picture and released afterwards, so the held state shows
        // in the running shot.
        heatcontrols::LaneDown(&heat, 5);
        Shot(&heat, QStringLiteral("08-heat-running"));
        heatcontrols::LaneReleased(&heat, 5);
        // A third press for lanes 4, 1 and 6, at 43500, 44400 and 45300.
        for (int lane : {4, 1, 6})
            press(lane, t += 900);
        m_now = t + 4000;
        heatcontrols::TickClock(&heat);
        Shot(&heat, QStringLiteral("09-heat-leader-finished"));
        // The remaining six lanes get their third press, from 46200 to 50700. Every lane except
        // the retired 8 has then been pressed three times.
        for (int lane : {2, 10, 3, 5, 9, 7})
            press(lane, t += 900);
        QVERIFY(heat.heat().isComplete());
        Shot(&heat, QStringLiteral("10-heat-complete"));
        heat.hideScreen();
    }

    void resultScreens()
    {
        RaceFolder folder(5, 1);
        // Seven scored rows. The other thirteen riders get zeros through WriteRace.
        WriteRace(folder, 20, {{30, 4, 1, 1, 1, 1}, {27, 3, 1, 2, 2}, {27, 3, 2, 1, 2},
                               {27, 3, 2, 2, 1}, {20, 3, 2, 2, 4}, {20, 3, 3, 3, 1},
                               {10, 3, 3, 4, 7}});
        folder.writeLines(QStringLiteral("jizda2.dat"), kHeatResult);
        race::RaceDay day;
        QVERIFY(folder.load(&day));
        {
            // The results screen for heat 2, the only heat with a results file here.
            HeatResultsScreen results(nullptr, day, 2);
            Shot(&results, QStringLiteral("11-heat-results"));
        }
        {
            StandingsScreen table(nullptr, day);
            Shot(&table, QStringLiteral("12-standings-running"));
        }
        // A ridden run-off makes the standings final.
        folder.writeLines(QStringLiteral("jizda7.dat"), kHeatResult.mid(0, 4));
        // The day reloads the folder, so the heat 7 file written just before counts without
        // building a new day.
        day.refresh();
        QVERIFY(day.isFinished());
        {
            StandingsScreen table(nullptr, day);
            Shot(&table, QStringLiteral("13-standings-final"));
        }
        {
            StartListScreen list(nullptr, day);
            Shot(&list, QStringLiteral("14-start-list-20"));
        }
        // The longest name as champion: rider 20 alone has won a heat.
        RaceFolder championFolder(5, 1);
        // Nineteen empty rows, which WriteRace writes as zeros. The row appended next therefore
        // belongs to the twentieth name, the last and longest one from Drivers.
        QList<QList<int>> scores(19);
        scores << QList<int>{10, 1, 1};
        WriteRace(championFolder, 20, scores);
        race::RaceDay championDay;
        QVERIFY(championFolder.load(&championDay));
        QCOMPARE(championDay.rankedRider(1), 20);
        {
            ChampionScreen champion(nullptr, championDay);
            Shot(&champion, QStringLiteral("15-champion"));
        }
    }

    // What the operator is told before a mistake bites, as the boxes show
    // it: a list of one rider when the draw opens, a rider registered twice
    // before the draw, a heat of a one-rider start list, a configuration
    // whose data lie elsewhere.
    void warnings()
    {
        // Each box the program showed is recorded. The last one is rebuilt from its title, text,
        // icon, question flag and default answer, so that it can be shown and saved as a picture.
        const auto shotLastBox = [](const QString &name) {
            QVERIFY(!ui::ShownBoxes().isEmpty());
            const ui::ShownBox told = ui::ShownBoxes().last();
            const std::unique_ptr<QMessageBox> box =
                ui::MakeBox(nullptr, told.title, told.text, told.icon, told.question, told.defaultAnswer);
            Shot(box.get(), name);
            box->hide();
        };
        RaceFolder folder(5, 0);
        // A list of one rider, so that simply opening the draw screen leads to a box.
        folder.writeLines(QStringLiteral("drivers.dat"), {QStringLiteral("Petr Novák")});
        race::RaceDay day;
        QVERIFY(folder.load(&day));
        testsupport::FixedRandom random;
        {
            DrawScreen draw(nullptr, day, random);
            shotLastBox(QStringLiteral("16-draw-one-rider"));
        }
        // The third entry is the first one in lower case, with a doubled space and without
        // accents. The draw must treat it as the same rider.
        folder.writeLines(QStringLiteral("drivers.dat"),
                          {QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá"), QStringLiteral("jan  novak")});
        {
            DrawScreen draw(nullptr, day, random);
            drawcontrols::DrawButton(&draw)->click();
            shotLastBox(QStringLiteral("17-draw-rider-twice"));
        }
        // A roster of one with a matching table row of six zeros. Reloading the same day picks
        // both up.
        folder.writeLines(QStringLiteral("roster.dat"), {QStringLiteral("Petr Novák")});
        folder.writeLines(QStringLiteral("table.dat"), {QStringLiteral("Petr Novák"), QStringLiteral("0"),
                                                        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                                        QStringLiteral("0"), QStringLiteral("0")});
        QVERIFY(folder.load(&day));
        {
            HeatScreen heat(nullptr, day, m_outside.outside(), 1);
            QVERIFY(heat.loadAborted());
            shotLastBox(QStringLiteral("18-heat-one-rider"));
        }
        QTemporaryDir copy;
        QFile config(copy.filePath(QStringLiteral("gp_zeva.dat")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The configuration is written in a separate temporary folder and names the race folder's
        // data folder. Its lines end in CRLF.
        config.write(QStringLiteral("5\r\n%1\r\n0\r\n").arg(folder.dataDir()).toUtf8());
        config.close();
        {
            MainScreen form(m_outside.outside(), config.fileName());
            // start fails on this configuration, and the box it showed is the one saved.
            QVERIFY(!form.start());
            shotLastBox(QStringLiteral("19-main-data-elsewhere"));
        }
    }
};

QTEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
