// In-process figures of the real screens on the offscreen platform:
//   lap FOLDER HEATS    lap presses on the heat screen, heat 5 of a mid-day race,
//                       opened HEATS times afresh (never confirmed)
//   lap-board FOLDER HEATS  the same with the spectators' board open
//   lap-voice FOLDER HEATS  the same with the announcer on (the board's feed
//                       followed, the board not shown), speaking silently
//   lap-board-web FOLDER HEATS CLIENTS  the same with the board open and its
//                       page served to fifty phones polling once a second
//                       (CLIENTS: the web benchmark, run as "clients PORT")
//   lap-board-hostile FOLDER HEATS CLIENTS  the same with 300 hostile
//                       connections to the page instead (run as "hostile PORT")
//   confirm FOLDER N    storing heat 5 and updating the score table, N times
//   raceday FOLDER      a whole race day through the screens, from the draw
//                       to the champion; the caller reads the peak memory
//   results FOLDER N    the day's result files (CSVs, page, PDF) built from
//                       the race day and written into FOLDER/vysledky, N times
// Each prints key=value figures on one line.

#include "BenchSupport.h"
#include "SilentSpeaker.h"

#include "board/BoardFeed.h"
#include "board/BoardFollower.h"
#include "board/ScreenState.h"
#include "board/BoardWindow.h"
#include "print/DayResults.h"
#include "race/DataFiles.h"
#include "race/Outside.h"
#include "race/SystemOutside.h"
#include "race/RaceDay.h"
#include "race/RaceFiles.h"
#include "race/heat/HeatRun.h"
#include "web/PageServer.h"
#include "screens/heat/HeatScreen.h"
#include "screens/heat/LaneButton.h"
#include "screens/main/MainScreen.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"
#include "voice/Announcer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr int kLapHeat = 5;   // not yet ridden in the mid-day folder

[[noreturn]] void Fail(const QString &message)
{
    std::fprintf(stderr, "gpz_bench_screens: %s\n", qPrintable(message));
    std::exit(2);
}

template <class T = QWidget>
T *Child(QWidget *screen, const QString &name)
{
    T *w = screen->findChild<T *>(name);
    if (!w)
        Fail(QStringLiteral("no control ") + name + QStringLiteral(" on ") + screen->objectName());
    return w;
}

// Lets the screen handle what is queued, painting included.
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

std::unique_ptr<race::RaceDay> Load(const QString &folder)
{
    auto day = std::make_unique<race::RaceDay>();
    QString error;
    if (!day->load(bench::ConfigIn(folder), &error))
        Fail(error);
    return day;
}

// The heat screen with a stamp of the moment a lane's new lap count has been
// painted and the repaint handed to the window, that is when the update
// request in which the count's label was painted with a new text is done.
class TimedHeatScreen : public HeatScreen
{
public:
    using HeatScreen::HeatScreen;

    // Watches label from now on; the stamp is nanoseconds on clock, -1 until
    // the label has been painted with a text other than its present one.
    void arm(const QElapsedTimer *clock, QLabel *label)
    {
        if (m_label)
            m_label->removeEventFilter(this);
        m_clock = clock;
        m_label = label;
        m_oldText = label->text();
        m_labelPainted = false;
        m_paintedNs = -1;
        label->installEventFilter(this);
    }
    qint64 paintedNs() const { return m_paintedNs; }

protected:
    bool event(QEvent *event) override
    {
        const bool handled = HeatScreen::event(event);
        if (event->type() == QEvent::UpdateRequest && m_labelPainted && m_paintedNs < 0)
            m_paintedNs = m_clock->nsecsElapsed();
        return handled;
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint && m_label->text() != m_oldText)
            m_labelPainted = true;
        return HeatScreen::eventFilter(watched, event);
    }

private:
    const QElapsedTimer *m_clock = nullptr;
    QLabel *m_label = nullptr;
    QString m_oldText;
    bool m_labelPainted = false;
    qint64 m_paintedNs = -1;
};

struct PressStats {
    QList<double> shownMs;  // press to the new counts painted, one per lap press
    QList<double> busyMs;   // press to everything it set off handled
    int unpainted = 0;      // presses after which the lane's lap count was not repainted
};

// Drives a shown, not yet started heat screen to the end of its heat: START,
// then every lap of every lane in the crossing order, each press and release
// handled and everything they set off done before the next, as an operator's
// clicks come. With stats, screen is a TimedHeatScreen and every press is timed.
void RunHeat(HeatScreen *screen, PressStats *stats)
{
    auto *timed = stats ? dynamic_cast<TimedHeatScreen *>(screen) : nullptr;
    Settle();
    QTest::mousePress(Child<LaneButton>(screen, QStringLiteral("Command2")), Qt::LeftButton);
    Settle();
    const race::HeatSetup &setup = screen->heat().setup();
    const int lanes = int(setup.riders.size());
    for (int lap = 1; lap <= setup.lapCount; ++lap) {
        for (int lane : bench::CrossingOrder(setup.heat, lap, lanes)) {
            auto *button = Child<LaneButton>(screen, QStringLiteral("Command3_%1").arg(lane - 1));
            auto *lapsDone = Child<QLabel>(screen, QStringLiteral("Label6_%1").arg(lane - 1));
            QElapsedTimer clock;
            clock.start();
            if (timed)
                timed->arm(&clock, lapsDone);
            QTest::mousePress(button, Qt::LeftButton);
            Settle();
            QTest::mouseRelease(button, Qt::LeftButton);
            Settle();
            if (stats) {
                const qint64 busy = clock.nsecsElapsed();
                const qint64 shown = timed ? timed->paintedNs() : -1;
                if (shown < 0)
                    ++stats->unpainted;
                stats->shownMs.append(double(shown) / 1e6);
                stats->busyMs.append(double(busy) / 1e6);
            }
        }
    }
    if (!screen->heat().isComplete())
        Fail(QStringLiteral("the heat did not complete"));
}

// With withBoard, the spectators' board is open at 1920x1080 and follows
// every press; with clientsProgram, its page is served as the program serves
// it, to the phones that program plays.
// With withVoice, the announcer follows the heat's screen and speaks silently.
int LapMode(const QString &folder, int heats, bool withBoard, const QString &clientsProgram = QString(),
            const QString &clientsMode = QStringLiteral("clients"), bool withVoice = false)
{
    const auto day = Load(folder);
    const race::Outside outside = race::SystemOutside();
    BoardFeed feed;
    BoardWindow board(feed);
    // The board's feed follows the race day and the heat's screen as in the
    // program.
    ScreenState screens;
    std::optional<BoardFollower> follower;
    if (withBoard || withVoice)
        follower.emplace(*day, screens, feed, *outside.clock);
    if (withBoard) {
        board.resize(1920, 1080);
        board.show();
    }
    SilentSpeaker speaker;
    Announcer announcer(speaker, screens, *day);
    if (withVoice) {
        announcer.turnOn();
        while (!announcer.isOn())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    web::PageServer page;
    QProcess phones;
    if (!clientsProgram.isEmpty()) {
        QString error;
        if (!page.start(0, &error))
            Fail(error);
        page.publish(feed.content());
        QObject::connect(&feed, &BoardFeed::changed, &page, [&feed, &page] { page.publish(feed.content()); });
        phones.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        phones.start(clientsProgram, {clientsMode, QString::number(page.port())});
        // The phones connect through this event loop: wait for them here.
        QElapsedTimer patience;
        patience.start();
        while (!phones.canReadLine() && patience.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!phones.readLine().startsWith("connected="))
            Fail(QStringLiteral("the phones did not connect"));
    }
    PressStats stats;
    for (int h = 0; h < heats; ++h) {
        TimedHeatScreen screen(nullptr, *day, outside, kLapHeat);
        if (screen.loadAborted())
            Fail(QStringLiteral("heat screen did not load"));
        QObject::connect(&screen, &HeatScreen::heatChanged, &screens, &ScreenState::showHeat);
        QObject::connect(&screen, &HeatScreen::clockTicked, &screens, &ScreenState::tickClock);
        screens.showHeat(screen.heat());
        screen.show();
        RunHeat(&screen, &stats);
        screen.hide();
    }
    if (withVoice && speaker.said == 0)
        Fail(QStringLiteral("the announcer said nothing"));
    // What the phones' program says last (the hostile one: its phones
    // answered) goes on this program's line.
    QByteArray phonesSaid;
    if (phones.state() != QProcess::NotRunning) {
        phones.closeWriteChannel();
        if (!phones.waitForFinished(5000))
            phones.kill();
        phonesSaid = phones.readAllStandardOutput().trimmed();
    }
    std::printf("presses=%lld p50_ms=%.4f p99_ms=%.4f max_ms=%.4f busy_p50_ms=%.4f "
                "busy_p99_ms=%.4f unpainted=%d %s\n",
                static_cast<long long>(stats.shownMs.size()), bench::Median(stats.shownMs),
                bench::Percentile(stats.shownMs, 99), bench::Percentile(stats.shownMs, 100),
                bench::Median(stats.busyMs), bench::Percentile(stats.busyMs, 99), stats.unpainted,
                phonesSaid.constData());
    return 0;
}

int ConfirmMode(const QString &folder, int count)
{
    auto day = Load(folder);
    race::HeatSetup setup;
    QString error;
    if (!day->heatSetup(kLapHeat, &setup, &error))
        Fail(error);
    race::HeatRun run(setup);
    run.start(36000.0);
    qint64 ms = 0;
    for (int lap = 1; lap <= setup.lapCount; ++lap)
        for (int lane : bench::CrossingOrder(kLapHeat, lap, int(setup.riders.size())))
            run.lapPress(lane, ms += 1500);

    // Stored on every pass over the same table.dat, which gets its first
    // content back before each pass.
    const QString tablePath = day->folder().table();
    QByteArray table;
    {
        QFile file(tablePath);
        if (!file.open(QIODevice::ReadOnly))
            Fail(QStringLiteral("cannot read table.dat"));
        table = file.readAll();
    }
    QList<double> times;
    for (int i = 0; i < count; ++i) {
        // Each time as the first time: the heat not yet stored.
        QFile::remove(day->folder().heat(kLapHeat));
        {
            QFile file(tablePath);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(table) != table.size())
                Fail(QStringLiteral("cannot restore table.dat"));
        }
        day = Load(folder);
        QElapsedTimer timer;
        timer.start();
        if (!day->confirmHeat(run, &error))
            Fail(error);
        times.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("confirmations=%d median_ms=%.4f max_ms=%.4f\n", count, bench::Median(times),
                bench::Percentile(times, 100));
    return 0;
}

int ResultsMode(const QString &folder, int count)
{
    race::RaceDay day;
    QString error;
    if (!day.load(bench::ConfigIn(folder), &error))
        Fail(error);
    int heats = 0;
    for (int heat = 1; heat <= 7; ++heat)
        heats += day.heatRidden(heat) ? 1 : 0;
    const QString target = day.folder().results();
    QList<double> times;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!print::WriteDayResults(day, target, QDate::currentDate(), &error))
            Fail(error);
        times.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("heats=%d median_ms=%.4f max_ms=%.4f\n", heats, bench::Median(times),
                bench::Percentile(times, 100));
    return 0;
}

// What the operator does on each screen of the race day.
void Operate(ui::ModalScreen *screen)
{
    ui::QueueModalHandler(Operate);   // for the screens this one opens
    Settle();
    const QString name = screen->objectName();
    if (name == QStringLiteral("Generovat")) {
        QTest::mouseClick(Child<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton);
        Settle();
        QTest::mouseClick(Child<QPushButton>(screen, QStringLiteral("Command2")), Qt::LeftButton);
    } else if (auto *heat = qobject_cast<HeatScreen *>(screen)) {
        RunHeat(heat, nullptr);
        QTest::mouseClick(Child<LaneButton>(screen, QStringLiteral("Command4")), Qt::LeftButton);
    }
    Settle();
}

int RaceDayMode(const QString &folder)
{
    race::TestStandIns().messageBoxes = true;
    race::TestStandIns().modalScreens = true;
    ui::QueueModalHandler(Operate);

    // The exit and the reset are never pressed; nothing is to end the program.
    struct StaysRunning : race::ProcessControl {
        void quit() override {}
        bool startAgain() override { return false; }
    } process;
    race::Outside outside = race::SystemOutside();
    outside.process = &process;
    MainScreen form(outside, bench::ConfigIn(folder));
    if (!form.start())
        Fail(QStringLiteral("main screen did not load"));
    form.show();
    Settle();
    QTest::mouseClick(Child(&form, QStringLiteral("Picture5")), Qt::LeftButton);
    Settle();
    for (int heat = 1; heat <= 7; ++heat) {
        if (form.heatIcon(heat)->isEnabled() && form.heatIcon(heat)->isVisible())
            QTest::mouseClick(form.heatIcon(heat), Qt::LeftButton);
        Settle();
    }
    QTest::mouseClick(Child(&form, QStringLiteral("Picture2")), Qt::LeftButton);
    QTest::mouseClick(Child(&form, QStringLiteral("Picture3")), Qt::LeftButton);
    QTest::mouseClick(form.heatIcon(1), Qt::LeftButton);
    Settle();

    int ridden = 0;
    for (int h = 1; h <= 7; ++h)
        ridden += form.raceDay().heatRidden(h) ? 1 : 0;
    if (ridden < 6 || !form.raceDay().isFinished() || !ui::ShownBoxes().isEmpty())
        Fail(QStringLiteral("the race day did not run to its end"));
    std::printf("heats=%d screens=%lld\n", ridden, static_cast<long long>(ui::OpenedScreens().size()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 4 && args.at(1) == QStringLiteral("lap"))
        return LapMode(args.at(2), args.at(3).toInt(), false);
    if (args.size() >= 4 && args.at(1) == QStringLiteral("lap-board"))
        return LapMode(args.at(2), args.at(3).toInt(), true);
    if (args.size() >= 4 && args.at(1) == QStringLiteral("lap-voice"))
        return LapMode(args.at(2), args.at(3).toInt(), false, QString(), QStringLiteral("clients"), true);
    if (args.size() >= 5 && args.at(1) == QStringLiteral("lap-board-web"))
        return LapMode(args.at(2), args.at(3).toInt(), true, args.at(4));
    if (args.size() >= 5 && args.at(1) == QStringLiteral("lap-board-hostile"))
        return LapMode(args.at(2), args.at(3).toInt(), true, args.at(4), QStringLiteral("hostile"));
    if (args.size() >= 4 && args.at(1) == QStringLiteral("confirm"))
        return ConfirmMode(args.at(2), args.at(3).toInt());
    if (args.size() >= 3 && args.at(1) == QStringLiteral("raceday"))
        return RaceDayMode(args.at(2));
    if (args.size() >= 4 && args.at(1) == QStringLiteral("results"))
        return ResultsMode(args.at(2), args.at(3).toInt());
    std::fprintf(stderr, "usage: gpz_bench_screens lap|lap-board|lap-voice|confirm|results FOLDER N | lap-board-web|lap-board-hostile FOLDER N CLIENTS | raceday FOLDER\n");
    return 2;
}
