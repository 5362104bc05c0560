// Whole race days driven through the real screens with simulated mouse
// events: the draw, heats 1 to 6 in a shuffled order with finishes and
// retirements, the run-off or the closing of the race, the champion and the
// final standings. After every confirmed action a fresh main screen is
// started over the same folder and must show the same state, and every
// stored file is compared byte for byte with what the rules fix.

#include "race/RaceDay.h"
#include "race/TextFile.h"
#include "screens/main/MainScreen.h"
#include "support/DrawControls.h"
#include "support/FakeOutside.h"
#include "support/HeatControls.h"
#include "support/MainControls.h"
#include "support/ResultsControls.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"

#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

using testsupport::RaceFolder;

// Helpers check with QVERIFY and QCOMPARE, which only leave the helper: a
// step stops the test at its first failure.
#define STEP(call) \
    do { \
        call; \
        if (QTest::currentTestFailed()) \
            return; \
    } while (false)

namespace {

using Int16 = std::int16_t;
// The score table by start number (row 0 unused) and column: points, heats
// ridden, then the places of the first to fourth heat ridden (column 0 unused).
using Table = std::array<std::array<Int16, 7>, 22>;

Table ScoreTable(const race::RaceDay &day)
{
    Table table{};
    for (int i = 1; i <= day.riderCount(); ++i) {
        const race::ScoreRow row = day.score(i);
        table[size_t(i)][1] = Int16(row.points);
        table[size_t(i)][2] = Int16(row.heatsRidden);
        for (int c = 0; c < 4; ++c)
            table[size_t(i)][size_t(c + 3)] = Int16(row.places[size_t(c)]);
    }
    return table;
}

constexpr int kLaps = 3;
// Heat times start late enough that every finishing time reads as a time,
// not as a retirement lap.
constexpr qint64 kFirstPress = 60000;
constexpr qint64 kPressGap = 1250;

// Bytes as the data files hold them: Windows-1250, every line ending CR LF.
QByteArray FileBytes(const QStringList &lines)
{
    return race::JoinLines(lines);
}

// Seconds with a decimal comma and no trailing zeros: 61250 ms is "61,25".
QString Seconds(qint64 ms)
{
    QString text = QString::number(ms / 1000);
    if (const qint64 rest = ms % 1000) {
        QString fraction = QStringLiteral("%1").arg(rest, 3, 10, QLatin1Char('0'));
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
        text += u',' + fraction;
    }
    return text;
}

int PointsFor(int place)
{
    static const int points[] = {0, 10, 7, 5, 3, 1};
    return place >= 1 && place <= 5 ? points[place] : 0;
}

QStringList DemoDrivers()
{
    RaceFolder scratch;
    scratch.copyDemoInputs();
    return scratch.readLines(QStringLiteral("drivers.dat"));
}

QStringList TwentyDrivers()
{
    QStringList names = DemoDrivers();
    const QStringList more = {
        QStringLiteral("Štěpán Žák"), QStringLiteral("Aleš Říha"), QStringLiteral("Filip Ďurica"),
        QStringLiteral("Karel Bílý"), QStringLiteral("Roman Šimek"), QStringLiteral("Libor Čech"),
        QStringLiteral("Pavel Kříž"), QStringLiteral("Igor Ťažký")};
    return names + more;
}

// One heat as the operator rides it: riders in the order in which they cross
// the line, and riders who retire after a number of completed laps, listed
// in the order in which they retire.
struct Retirement {
    int rider = 0;
    int lapsDone = 0;
};

} // namespace

class TestRaceDay : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::UiTestMode> m_ui;
    std::unique_ptr<RaceFolder> m_folder;
    std::unique_ptr<testsupport::FakeOutside> m_world;
    std::unique_ptr<MainScreen> m_form;
    QStringList m_drivers;
    Table m_expected{};   // the score table as the heats so far must give it
    int riders() const { return m_form->raceDay().riderCount(); }
    const race::RaceDay &day() const { return m_form->raceDay(); }

    void beginDay(const QStringList &drivers)
    {
        endDay();
        m_ui = std::make_unique<testsupport::UiTestMode>();
        m_folder = std::make_unique<RaceFolder>(kLaps, 1);
        m_folder->copyDemoInputs();
        m_folder->writeBytes(QStringLiteral("drivers.dat"), FileBytes(drivers));
        m_drivers = drivers;
        m_expected = {};
        m_form = std::make_unique<MainScreen>(m_world->outside(), m_folder->configPath());
        QVERIFY(m_form->start());
        m_form->show();
        QVERIFY(maincontrols::DrawButton(m_form.get())->isVisible());
        QVERIFY(!m_folder->exists(QStringLiteral("roster.dat")));
    }

    void endDay()
    {
        m_form.reset();
        m_folder.reset();
        m_ui.reset();
    }

    // The draw from the main screen's draw button, confirmed.
    void draw()
    {
        ui::QueueModalHandler([](ui::ModalScreen *screen) {
            QCOMPARE(screen->objectName(), drawcontrols::ScreenName());
            QTest::mouseClick(drawcontrols::DrawButton(screen), Qt::LeftButton);
            auto *confirm = drawcontrols::ExitButton(screen);
            QCOMPARE(confirm->text(), QStringLiteral("Potvrdit"));
            QTest::mouseClick(confirm, Qt::LeftButton);
        });
        QTest::mouseClick(maincontrols::DrawButton(m_form.get()), Qt::LeftButton);
        QVERIFY(ui::OpenedScreens().contains(drawcontrols::ScreenName()));
        QVERIFY(!maincontrols::DrawButton(m_form.get())->isVisible());
        QVERIFY(!m_form->heatIcon(7)->isEnabled());

        // roster.dat: the drivers in drawn order; table.dat: each name and six zeros.
        const QStringList roster = m_folder->readLines(QStringLiteral("roster.dat"));
        QStringList sortedRoster = roster, sortedDrivers = m_drivers;
        std::sort(sortedRoster.begin(), sortedRoster.end());
        std::sort(sortedDrivers.begin(), sortedDrivers.end());
        QCOMPARE(sortedRoster, sortedDrivers);
        QCOMPARE(m_folder->readBytes(QStringLiteral("roster.dat")), FileBytes(roster));
        QStringList table;
        for (const QString &name : roster)
            table << name << QStringList(6, QStringLiteral("0"));
        QCOMPARE(m_folder->readBytes(QStringLiteral("table.dat")), FileBytes(table));
        checkRestart();
    }

    QList<int> lineup(int heat) const
    {
        const QString file = heat == 7 ? QStringLiteral("extra.dat")
                                       : QStringLiteral("%1.dat").arg(riders());
        const QString line = m_folder->readLines(file).value(heat == 7 ? 0 : heat - 1);
        QList<int> numbers;
        for (const QString &field : line.split(u',', Qt::SkipEmptyParts))
            numbers << field.toInt();
        return numbers;
    }

    // Rides heat `heat` from its icon on the main screen: riders finish in
    // the order of `priority`, the retirements happen as listed, then the
    // results are confirmed. Checks the result file, table.dat, and the
    // champion screen when one is expected.
    void ride(int heat, const QList<int> &priority, const QList<Retirement> &retirements = {},
              bool championExpected = false)
    {
        const QList<int> lanes = lineup(heat);
        QVERIFY(!lanes.isEmpty());
        QList<int> finishers;
        for (const int rider : priority)
            if (lanes.contains(rider)
                && std::none_of(retirements.begin(), retirements.end(),
                                [rider](const Retirement &r) { return r.rider == rider; }))
                finishers << rider;
        QCOMPARE(finishers.size() + retirements.size(), lanes.size());

        QStringList resultLines(2 * lanes.size());
        QMap<int, qint64> finishTimes;
        ui::ClearModalLog();
        ui::QueueModalHandler([&](ui::ModalScreen *screen) {
            QCOMPARE(screen->objectName(), heatcontrols::ScreenName());
            qint64 &m_now = m_world->clock.monotonic;
            m_now = 0;
            QTest::mousePress(heatcontrols::StartButton(screen), Qt::LeftButton);
            auto laneOf = [&](int rider) { return int(lanes.indexOf(rider)) + 1; };
            for (int lap = 0; lap < kLaps; ++lap) {
                for (const Retirement &r : retirements) {
                    if (r.lapsDone == lap) {
                        m_now += kPressGap;
                        QTest::mouseDClick(heatcontrols::RetireLabel(screen, laneOf(r.rider)), Qt::LeftButton);
                    }
                }
                for (const int rider : priority) {
                    if (!lanes.contains(rider))
                        continue;
                    const auto retired = std::find_if(retirements.begin(), retirements.end(),
                                                      [rider](const Retirement &r) { return r.rider == rider; });
                    if (retired != retirements.end() && retired->lapsDone <= lap)
                        continue;
                    m_now = std::max(m_now + kPressGap, kFirstPress);
                    QTest::mouseClick(heatcontrols::LaneButtonOf(screen, laneOf(rider)), Qt::LeftButton);
                    finishTimes[rider] = m_now;
                }
            }
            auto *confirm = heatcontrols::ConfirmButton(screen);
            QVERIFY(confirm->isVisible());
            QTest::mouseClick(confirm, Qt::LeftButton);
            QVERIFY(!screen->isVisible());
        });
        // The results of the heat follow it, opened by the main screen.
        ui::QueueModalHandler([heat](ui::ModalScreen *screen) {
            QCOMPARE(screen->objectName(), heatresultscontrols::ScreenName());
            QCOMPARE(heatresultscontrols::TitleLabel(screen)->text(),
                     QStringLiteral("Výsledky %1. jízdy").arg(heat));
        });
        if (championExpected)
            ui::QueueModalHandler([this](ui::ModalScreen *screen) { checkChampion(screen); });

        QCOMPARE(m_form->heatStatusLabel(heat)->text(), QStringLiteral("[ neodjeta ]"));
        QTest::mouseClick(m_form->heatIcon(heat), Qt::LeftButton);
        QStringList opened = {heatcontrols::ScreenName(), heatresultscontrols::ScreenName()};
        if (championExpected)
            opened << championcontrols::ScreenName();
        QCOMPARE(ui::OpenedScreens(), opened);
        QCOMPARE(m_form->heatStatusLabel(heat)->text(), QStringLiteral("[ odjeta ]"));

        // The result file: finishers in order with their times, retirees from
        // the last place upwards with the lap they retired in.
        const QStringList names = day().riderNames();
        for (int k = 0; k < finishers.size(); ++k) {
            resultLines[2 * k] = names.at(finishers[k] - 1);
            resultLines[2 * k + 1] = Seconds(finishTimes[finishers[k]]);
        }
        for (int k = 0; k < retirements.size(); ++k) {
            const int slot = int(lanes.size()) - 1 - k;
            resultLines[2 * slot] = names.at(retirements[k].rider - 1);
            resultLines[2 * slot + 1] = QString::number(retirements[k].lapsDone + 1);
        }
        QCOMPARE(m_folder->readBytes(QStringLiteral("jizda%1.dat").arg(heat)), FileBytes(resultLines));

        for (int slot = 0; slot < lanes.size(); ++slot) {
            const int place = slot + 1;
            const int rider = slot < finishers.size()
                                  ? finishers[slot]
                                  : retirements[lanes.size() - 1 - slot].rider;
            auto &row = m_expected[size_t(rider)];
            if (heat < 7)
                row[1] = Int16(row[1] + PointsFor(place));
            row[2] = Int16(row[2] + 1);
            row[size_t(row[2] + 2)] = Int16(place);
        }
        QVERIFY(ScoreTable(day()) == m_expected);
        QStringList table;
        for (int i = 1; i <= riders(); ++i) {
            table << names.at(i - 1);
            for (int c = 1; c <= 6; ++c)
                table << QString::number(m_expected[size_t(i)][size_t(c)]);
        }
        QCOMPARE(m_folder->readBytes(QStringLiteral("table.dat")), FileBytes(table));
        checkRestart();
    }

    void checkChampion(ui::ModalScreen *screen)
    {
        QCOMPARE(screen->objectName(), championcontrols::ScreenName());
        const QString name = day().riderName(day().rankedRider(1));
        QCOMPARE(championcontrols::NameLabel(screen)->text(), name);
    }

    // A fresh main screen over the same folder shows what the running one
    // shows, and the race state it loads is the same. A race closed without
    // its run-off shows heat 7 as ridden only from the next start on.
    void checkRestart(bool heat7ChangesOnRestart = false)
    {
        const QStringList boxes = [] {
            QStringList texts;
            for (const ui::ShownBox &box : ui::ShownBoxes())
                texts << box.text;
            return texts;
        }();
        const QStringList opened = ui::OpenedScreens();
        {
            MainScreen fresh(m_world->outside(), m_folder->configPath());
            QVERIFY(fresh.start());
            for (int heat = 1; heat <= 6; ++heat)
                QCOMPARE(fresh.heatStatusLabel(heat)->text(), m_form->heatStatusLabel(heat)->text());
            if (!heat7ChangesOnRestart) {
                QCOMPARE(fresh.heatStatusLabel(7)->text(), m_form->heatStatusLabel(7)->text());
                QCOMPARE(fresh.heatIcon(7)->faceName(), m_form->heatIcon(7)->faceName());
                QCOMPARE(fresh.heatIcon(7)->isEnabled(), m_form->heatIcon(7)->isEnabled());
            }
            QCOMPARE(maincontrols::CloseRaceLabel(&fresh)->isVisibleTo(&fresh),
                     maincontrols::CloseRaceLabel(m_form.get())->isVisibleTo(m_form.get()));
            QCOMPARE(maincontrols::DrawButton(&fresh)->isVisibleTo(&fresh),
                     maincontrols::DrawButton(m_form.get())->isVisibleTo(m_form.get()));
            QCOMPARE(maincontrols::StandingsButton(&fresh)->isVisibleTo(&fresh),
                     maincontrols::StandingsButton(m_form.get())->isVisibleTo(m_form.get()));
            QCOMPARE(maincontrols::StandingsButton(&fresh)->faceName(),
                     maincontrols::StandingsButton(m_form.get())->faceName());
            QCOMPARE(fresh.raceDay().rankOrder(), day().rankOrder());
            QVERIFY(ScoreTable(fresh.raceDay()) == ScoreTable(day()));
            QCOMPARE(fresh.raceDay().riderNames(), day().riderNames());
            QCOMPARE(fresh.raceDay().isFinished(), day().isFinished());
        }
        // A restart never asks or tells the operator anything.
        QCOMPARE(ui::ShownBoxes().size(), boxes.size());
        QCOMPARE(ui::OpenedScreens(), opened);
    }

    void checkFinalStandings(const QList<int> &topOfTheTable)
    {
        for (int p = 0; p < topOfTheTable.size(); ++p)
            QCOMPARE(day().rankedRider(p + 1), topOfTheTable[p]);
        QVERIFY(day().isFinished());
        QCOMPARE(maincontrols::StandingsButton(m_form.get())->faceName(), QStringLiteral("konecne.jpg"));
        // The final standings lead to the champion and back.
        ui::ClearModalLog();
        ui::QueueModalHandler([](ui::ModalScreen *screen) {
            QCOMPARE(screen->objectName(), standingscontrols::ScreenName());
            auto *button = standingscontrols::ChampionButton(screen);
            QVERIFY(button && button->isVisibleTo(screen));
            QTest::mouseClick(button, Qt::LeftButton);
        });
        ui::QueueModalHandler([this](ui::ModalScreen *screen) { checkChampion(screen); });
        QTest::mouseClick(maincontrols::StandingsButton(m_form.get()), Qt::LeftButton);
        QCOMPARE(ui::OpenedScreens(), QStringList({standingscontrols::ScreenName(), championcontrols::ScreenName()}));
    }

private slots:
    void cleanup() { endDay(); }

    void init()
    {
        m_world = std::make_unique<testsupport::FakeOutside>();
    }

    // Riders 1 and 2 never meet in the twelve-rider line-ups: both win their
    // three heats and tie on 30 points; the run-off decides for rider 2.
    void dayWithRunoff()
    {
        STEP(beginDay(DemoDrivers()));
        STEP(draw());
        QList<int> priority;
        for (int i = 1; i <= 12; ++i)
            priority << i;
        STEP(ride(3, priority, {{12, 1}}));                     // 6, 7, 10, 12, 1, 4
        STEP(ride(1, priority));                                // 2, 4, 5, 8, 10, 11
        STEP(ride(6, priority, {{11, 0}}));                     // 5, 8, 9, 11, 2, 3
        STEP(ride(2, priority));                                // 4, 5, 7, 10, 11, 1
        STEP(ride(5, priority, {{9, 0}, {12, 2}}));             // 3, 6, 8, 9, 12, 2
        QVERIFY(!m_folder->exists(QStringLiteral("extra.dat")));
        QVERIFY(!m_form->heatIcon(7)->isEnabled());
        STEP(ride(4, priority));                                // 1, 3, 6, 7, 9, 12

        // The tie: the run-off line-up is drawn once, heat 7 offered.
        QCOMPARE(m_expected[1][1], Int16(30));
        QCOMPARE(m_expected[2][1], Int16(30));
        const QByteArray extra = m_folder->readBytes(QStringLiteral("extra.dat"));
        QVERIFY2(extra == "1,2,\r\n" || extra == "2,1,\r\n", extra.constData());
        QVERIFY(m_form->heatIcon(7)->isEnabled());
        QCOMPARE(m_form->heatIcon(7)->faceName(), QStringLiteral("ikona-jizda7a.jpg"));
        QVERIFY(maincontrols::CloseRaceLabel(m_form.get())->isVisibleTo(m_form.get()));
        QVERIFY(!day().isFinished());
        STEP(checkRestart());
        QCOMPARE(m_folder->readBytes(QStringLiteral("extra.dat")), extra);

        STEP(ride(7, {2, 1}, {}, true));
        QCOMPARE(m_expected[2][1], Int16(30));   // the run-off adds no points
        QCOMPARE(m_expected[2][6], Int16(1));
        QCOMPARE(m_expected[1][6], Int16(2));
        QVERIFY(!maincontrols::CloseRaceLabel(m_form.get())->isVisibleTo(m_form.get()));
        STEP(checkFinalStandings({2, 1}));
        QCOMPARE(m_world->process.quits, 0);
        endDay();
    }

    // Rider 3 beats rider 2 in the two heats they share and loses only to
    // rider 1: rider 1 alone on top after heat 6, the champion without a
    // run-off.
    void dayWithOneLeader()
    {
        STEP(beginDay(DemoDrivers()));
        STEP(draw());
        QList<int> priority = {1, 3, 2};
        for (int i = 4; i <= 12; ++i)
            priority << i;
        for (const int heat : {6, 5, 4, 3, 2})
            STEP(ride(heat, priority));
        STEP(ride(1, priority, {}, true));
        QVERIFY(!m_folder->exists(QStringLiteral("extra.dat")));
        QVERIFY(!m_folder->exists(QStringLiteral("jizda7.dat")));
        QVERIFY(!m_form->heatIcon(7)->isEnabled());
        QVERIFY(!maincontrols::CloseRaceLabel(m_form.get())->isVisibleTo(m_form.get()));
        STEP(checkFinalStandings({1, 3}));
        endDay();
    }

    // A tie, but the race is closed instead of riding the run-off.
    void dayClosedEarly()
    {
        STEP(beginDay(DemoDrivers()));
        STEP(draw());
        QList<int> priority;
        for (int i = 1; i <= 12; ++i)
            priority << i;
        for (int heat = 1; heat <= 6; ++heat)
            STEP(ride(heat, priority));
        QVERIFY(m_folder->exists(QStringLiteral("extra.dat")));
        const Table scores = ScoreTable(day());

        ui::ClearModalLog();
        ui::QueueAnswer(true);
        ui::QueueModalHandler([this](ui::ModalScreen *screen) { checkChampion(screen); });
        QTest::mouseDClick(maincontrols::CloseRaceLabel(m_form.get()), Qt::LeftButton);
        QCOMPARE(ui::ShownBoxes().last().text, QStringLiteral("Ukončit závod?"));
        QCOMPARE(ui::OpenedScreens(), QStringList({championcontrols::ScreenName()}));
        QCOMPARE(m_folder->readBytes(QStringLiteral("jizda7.dat")),
                 QByteArray("J\xEDzda zru\x9A" "ena\r\n00,00\r\n"));
        QVERIFY(ScoreTable(day()) == scores);
        QVERIFY(!m_form->heatIcon(7)->isEnabled());
        QCOMPARE(m_form->heatIcon(7)->faceName(), QStringLiteral("ikona-jizda7n.jpg"));
        QVERIFY(!maincontrols::CloseRaceLabel(m_form.get())->isVisibleTo(m_form.get()));
        // After a restart heat 7 counts as ridden and shows its one record.
        STEP(checkRestart(true));
        m_form = std::make_unique<MainScreen>(m_world->outside(), m_folder->configPath());
        QVERIFY(m_form->start());
        QCOMPARE(m_form->heatStatusLabel(7)->text(), QStringLiteral("[ odjeta ]"));
        ui::ClearModalLog();
        ui::QueueModalHandler([](ui::ModalScreen *screen) {
            QCOMPARE(screen->objectName(), heatresultscontrols::ScreenName());
            QCOMPARE(heatresultscontrols::NameLabel(screen, 1)->text(),
                     QStringLiteral("Jízda zrušena"));
        });
        QTest::mouseClick(m_form->heatIcon(7), Qt::LeftButton);
        QCOMPARE(ui::OpenedScreens(), QStringList({heatresultscontrols::ScreenName()}));
        endDay();
    }

    // Twenty riders, ten to a heat; rider 3 keeps rider 2 off the top.
    void twentyRiders()
    {
        STEP(beginDay(TwentyDrivers()));
        STEP(draw());
        QCOMPARE(riders(), 20);
        QList<int> priority = {1, 3, 2};
        for (int i = 4; i <= 20; ++i)
            priority << i;
        STEP(ride(2, priority, {{19, 0}, {17, 1}, {13, 2}}));
        for (const int heat : {4, 6, 1, 3})
            STEP(ride(heat, priority));
        STEP(ride(5, priority, {}, true));
        QVERIFY(!m_folder->exists(QStringLiteral("extra.dat")));
        STEP(checkFinalStandings({1, 3}));
        endDay();
    }
};

QTEST_MAIN(TestRaceDay)
#include "tst_raceday.moc"
