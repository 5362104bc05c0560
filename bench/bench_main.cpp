// The benchmark: builds its race folders, runs the real program, the floor
// program and the in-process screen benchmark as child processes, and prints
// one line per figure and a last line naming the targets met.
//
// Whole-process figures (start-up, idle cost) run on the platform of the
// environment: xcb when DISPLAY is set (scripts/bench.sh runs this under
// xvfb-run), else offscreen. In-process figures and memory run offscreen.

#include "BenchProcess.h"
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <numeric>

#include <sys/wait.h>
#include <unistd.h>

using bench::Child;
using bench::CpuTicks;
using bench::Fail;
using bench::Figure;
using bench::Finished;
using bench::Run;
using bench::Spawn;
using bench::kChildNice;

namespace {

// Every figure below is the median over this many runs. Start-up adds two warm-up pairs that are
// not counted.
constexpr int kStartupRuns = 21;
constexpr int kIdleRuns = 3;
// The program settles for 3 s before its CPU time is sampled over a 10 s window.
constexpr int kIdleSettleMs = 3000;
constexpr int kIdleMeasureMs = 10000;
constexpr int kLapRuns = 9;
constexpr int kLapHeatsPerRun = 20;
constexpr int kConfirmRuns = 5;
constexpr int kConfirmsPerRun = 20;
constexpr int kResultRuns = 5;
constexpr int kResultsPerRun = 10;
constexpr int kMemoryRuns = 3;

// Build-time paths. kWork is deleted and recreated at the start of main, and every race folder
// lives inside it.
const QString kProgram = QStringLiteral(GPZ_BENCH_PROGRAM);
const QString kFloor = QStringLiteral(GPZ_BENCH_FLOOR);
const QString kScreens = QStringLiteral(GPZ_BENCH_SCREENS);
const QString kWeb = QStringLiteral(GPZ_BENCH_WEB);
const QString kSeason = QStringLiteral(GPZ_BENCH_SEASON);
const QString kImages = QStringLiteral(GPZ_BENCH_IMAGES);
const QString kWork = QStringLiteral(GPZ_BENCH_WORK);

void Progress(const QString &message)
{
    // Progress goes to standard error, so standard output carries only the figure lines and the
    // summary.
    std::fprintf(stderr, "bench: %s\n", qPrintable(message));
}

// The figures move with what else the machine is doing: say how busy it was.
void ReportLoad(const char *when)
{
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    // When /proc/loadavg cannot be opened, nothing is reported.
    if (loadavg.open(QIODevice::ReadOnly))
        Progress(QStringLiteral("load average %1: %2 on %3 cores")
                     .arg(QLatin1String(when), QString::fromLatin1(loadavg.readAll().trimmed()))
                     .arg(QThread::idealThreadCount()));
}

void CopyImages(const QString &to)
{
    QDir().mkpath(to);
    const QDir from(kImages);
    // Only .jpg files are copied; an empty list ends the benchmark.
    const QStringList images = from.entryList({QStringLiteral("*.jpg")}, QDir::Files);
    if (images.isEmpty())
        Fail(QStringLiteral("no pictures in ") + kImages + QStringLiteral(" (build gpz_images)"));
    for (const QString &name : images)
        QFile::copy(from.filePath(name), QDir(to).filePath(name));
}

QString MakeFolder(const QString &name, bool startList, int heats, int drawRounds = 3)
{
    const QString dir = QDir(kWork).filePath(name);
    // Any folder of the same name is deleted first, so a name used again, such as "confirm" on
    // every confirmation run, always starts fresh. Every folder gets 10 laps.
    QDir(dir).removeRecursively();
    QString error;
    if (!bench::MakeRaceFolder(dir, 10, drawRounds, startList, heats, &error))
        Fail(error);
    return dir;
}

struct Line {
    QString text;
    // A non-empty name makes the figure count in the closing summary as met or missed.
    QString name;   // set when the figure has a target
    bool met = true;
};

QString Ms(double ms)
{
    // Two decimals below 10 ms and one above: 3.456 becomes "3.46 ms" and 12.34 becomes "12.3 ms".
    return QString::number(ms, 'f', ms < 10 ? 2 : 1) + QStringLiteral(" ms");
}

QString MiB(double kb)
{
    // Kilobytes to MiB: 51200 becomes "50.0 MiB".
    return QString::number(kb / 1024.0, 'f', 1) + QStringLiteral(" MiB");
}

// The idle cost of gp_zeva started with args: its share of one core, from
// /proc, once per run.
QList<double> IdleShares(const QStringList &args, const QString &platform)
{
    QList<double> shares;
    const double ticksPerSecond = double(sysconf(_SC_CLK_TCK));
    for (int i = 0; i < kIdleRuns; ++i) {
        // Output goes to /dev/null. The program is expected to keep running until it is terminated
        // below.
        const Child child = Spawn(kProgram, args, kWork, {platform}, false);
        QThread::msleep(kIdleSettleMs);
        // WNOHANG returns 0 while the child is still running, so any other result means it exited
        // or failed during the settle time.
        if (waitpid(child.pid, nullptr, WNOHANG) != 0)
            Fail(QStringLiteral("gp_zeva ended on its own"));
        const long long before = CpuTicks(child.pid);
        QElapsedTimer window;
        window.start();
        QThread::msleep(kIdleMeasureMs);
        const long long after = CpuTicks(child.pid);
        const double seconds = double(window.nsecsElapsed()) / 1e9;
        // The child is terminated and then reaped, so no zombie is left between runs.
        kill(child.pid, SIGTERM);
        waitpid(child.pid, nullptr, 0);
        // Ticks over ticks per second gives CPU seconds, which are divided by the window and made
        // a percentage: 5 ticks at 100 per second over 10 s gives 0.5 %.
        shares.append(100.0 * double(after - before) / ticksPerSecond / seconds);
    }
    return shares;
}

// One run of the screen benchmark's lap press in mode ("lap", "lap-board"
// with the board open, or "lap-board-web" with its page polled too).
struct LapMode {
    QString mode;
    QString folder;
    QStringList extra;
};

// The lap press figures of kLapRuns rounds, by mode and key. The modes take
// turns within each round, so that what the machine does meanwhile falls on
// all of them alike and the rises between them are not its drift.
QMap<QString, QMap<QString, QList<double>>> LapFigures(const QList<LapMode> &modes, const QString &platform)
{
    QMap<QString, QMap<QString, QList<double>>> figures;
    // Rounds on the outside and modes on the inside, so run i of every mode is taken at about the
    // same time.
    for (int i = 0; i < kLapRuns; ++i) {
        for (const LapMode &m : modes) {
            const Finished f = Run(kScreens, QStringList{m.mode, m.folder, QString::number(kLapHeatsPerRun)} + m.extra,
                                   kWork, {platform}, QStringLiteral("lap benchmark"));
            // Figure fails if any of these six keys is missing. The phone counts are read only
            // when the output contains them.
            for (const char *key : {"p50_ms", "p99_ms", "max_ms", "busy_p50_ms", "busy_p99_ms", "unpainted"})
                figures[m.mode][QString::fromLatin1(key)].append(Figure(f.out, key));
            if (f.out.contains("phones_asked=")) {
                for (const char *key : {"phones_answered", "phones_asked"})
                    figures[m.mode][QString::fromLatin1(key)].append(Figure(f.out, key));
            }
        }
    }
    for (const LapMode &m : modes) {
        const QList<double> &unpainted = figures[m.mode][QStringLiteral("unpainted")];
        // unpainted is summed over all runs of a mode, so a single unpainted press in any run ends
        // the benchmark.
        if (std::accumulate(unpainted.cbegin(), unpainted.cend(), 0.0) > 0)
            Fail(QStringLiteral("lap presses were not repainted; the figure would be wrong"));
    }
    return figures;
}

// The runs' figures, lowest first, for the line that shows their spread.
QString Spread(QList<double> values)
{
    // Sorts its own copy and prints two decimals per run, lowest first.
    std::sort(values.begin(), values.end());
    QStringList texts;
    for (double v : values)
        texts.append(QString::number(v, 'f', 2));
    return texts.join(QLatin1Char(' '));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool display = !qEnvironmentVariable("DISPLAY").isEmpty();
    // Whole-process figures follow DISPLAY, while the in-process and memory figures always use
    // offscreen below.
    const QString platform = display ? QStringLiteral("xcb") : QStringLiteral("offscreen");
    const QString platformNote = display ? QStringLiteral("xcb under xvfb-run")
                                         : QStringLiteral("offscreen (no display)");
    // NAME=value entries for Spawn's set, which replace any inherited QT_QPA_PLATFORM.
    const QString whole = QStringLiteral("QT_QPA_PLATFORM=") + platform;
    const QString offscreen = QStringLiteral("QT_QPA_PLATFORM=offscreen");

    ReportLoad("at start");
    // Spawn lowers the nice value in the child without checking the result. Since only root can do
    // that, this line says which case applies.
    Progress(getuid() == 0 ? QStringLiteral("measured programs run at nice %1").arg(bench::kChildNice)
                           : QStringLiteral("measured programs run at normal priority (not root)"));
    QDir(kWork).removeRecursively();
    QDir().mkpath(kWork);
    CopyImages(QDir(kWork).filePath(QStringLiteral("images")));
    Progress(QStringLiteral("race folders in ") + kWork);
    const QString midday = MakeFolder(QStringLiteral("midday"), true, 4);
    const QStringList programArgs = {QStringLiteral("--config"), bench::ConfigIn(midday)};
    // Run waits for the child to exit, so a start-up time ends only when gp_zeva exits by itself
    // with this variable set.
    const QStringList quitAfterPaint = {whole, QStringLiteral("GP_ZEVA_QUIT_AFTER_PAINT=1")};

    QList<Line> lines;
    auto add = [&lines](const QString &name, bool hasTarget, bool met, const QString &text) {
        // Figures without a target keep an empty name and stay out of the summary.
        lines.append({name + QStringLiteral(": ") + text, hasTarget ? name : QString(), met});
    };

    // Start-up: the program and the floor alternate, after a warm-up of each.
    Progress(QStringLiteral("start-up, %1 runs each on %2").arg(kStartupRuns).arg(platformNote));
    QList<double> programMs, floorMs;
    // Starting at -2 runs 23 alternating pairs and keeps the last 21, so the two warm-up pairs are
    // not counted.
    for (int i = -2; i < kStartupRuns; ++i) {
        const double p = Run(kProgram, programArgs, kWork, quitAfterPaint, QStringLiteral("gp_zeva")).wallMs;
        const double f = Run(kFloor, {}, kWork, {whole}, QStringLiteral("floor")).wallMs;
        if (i >= 0) {
            programMs.append(p);
            floorMs.append(f);
        }
    }
    {
        const double p = bench::Median(programMs), f = bench::Median(floorMs);
        // 180 ms against a 150 ms floor gives 1.20, which meets the 1.5 target.
        const double ratio = p / f;
        add(QStringLiteral("start-up"), true, ratio <= 1.5,
            QStringLiteral("%1 x floor (target <= 1.5 x); gp_zeva %2, floor %3, median of %4 runs, %5")
                .arg(ratio, 0, 'f', 2).arg(Ms(p), Ms(f)).arg(kStartupRuns).arg(platformNote));
    }

    // Idle cost: the main screen with its clock running, CPU time from /proc.
    Progress(QStringLiteral("idle cost, %1 runs of %2 s").arg(kIdleRuns).arg(kIdleMeasureMs / 1000));
    // Used only in the report text; IdleShares reads the rate itself.
    const double ticksPerSecond = double(sysconf(_SC_CLK_TCK));
    const QList<double> idleShares = IdleShares(programArgs, whole);
    {
        const double share = bench::Median(idleShares);
        add(QStringLiteral("idle cost"), true, share <= 0.5,
            QStringLiteral("%1 % of one core (target <= 0.5 %); median of %2 runs of %3 s, "
                           "/proc/<pid>/stat at %4 ticks/s, %5")
                .arg(share, 0, 'f', 2).arg(kIdleRuns).arg(kIdleMeasureMs / 1000)
                .arg(ticksPerSecond).arg(platformNote));
    }

    // Lap press: the screen benchmark, in separate processes, alone, with the
    // spectators' board open beside the heat screen, and with the board's
    // page polled as well; each mode in a folder of its own (the heats are
    // left unfinished, with their run files).
    Progress(QStringLiteral("lap press alone, with the board, with its page, with its page under attack and with "
                            "the voice: %1 rounds of %2 heats each")
                 .arg(kLapRuns).arg(kLapHeatsPerRun));
    const QString alone = QStringLiteral("lap"), withBoard = QStringLiteral("lap-board"),
                  withPage = QStringLiteral("lap-board-web"), underAttack = QStringLiteral("lap-board-hostile"),
                  withVoice = QStringLiteral("lap-voice");
    // The five folders are all built, each with 4 confirmed heats, before the first round starts.
    auto laps = LapFigures({{alone, MakeFolder(alone, true, 4), {}},
                            {withBoard, MakeFolder(withBoard, true, 4), {}},
                            {withPage, MakeFolder(withPage, true, 4), {kWeb}},
                            {underAttack, MakeFolder(underAttack, true, 4), {kWeb}},
                            {withVoice, MakeFolder(withVoice, true, 4), {}}},
                           offscreen);
    // The mode without the board is the baseline for every rise below.
    const auto &lap = laps[alone];
    const QList<double> &lapP99 = lap[QStringLiteral("p99_ms")];
    const QString lapNote = QStringLiteral("10 lanes x 10 laps on the real heat screen, mouse press "
                                           "until the new counts and order are painted, median of %1 runs "
                                           "of %2 heats, offscreen")
                                .arg(kLapRuns).arg(kLapHeatsPerRun);
    add(QStringLiteral("lap press median"), false, true,
        Ms(bench::Median(lap[QStringLiteral("p50_ms")])) + QStringLiteral(" (no target); ") + lapNote);
    {
        const double p99 = bench::Median(lapP99);
        // The target applies to the median of the per-run p99 values, not to the p99 of all
        // presses together.
        add(QStringLiteral("lap press p99"), true, p99 <= 2.0,
            Ms(p99) + QStringLiteral(" (target <= 2 ms); slowest press %1; runs %2 ms; ")
                          .arg(Ms(bench::Median(lap[QStringLiteral("max_ms")])), Spread(lapP99))
                + lapNote);
    }
    add(QStringLiteral("lap press handled"), false, true,
        QStringLiteral("median %1, p99 %2 (no target); press until all it sets off is done, "
                       "run file included")
            .arg(Ms(bench::Median(lap[QStringLiteral("busy_p50_ms")])),
                 Ms(bench::Median(lap[QStringLiteral("busy_p99_ms")]))));

    // The rises: medians of the runs with the board (and its page) against
    // the median of the runs without it, the runs of each round taken in turn.
    const auto rise = [&](const QString &name, const QString &mode, const QString &what, double allowed = 0.2,
                          const QString &without = QStringLiteral("the board")) {
        const QList<double> &p99s = laps[mode][QStringLiteral("p99_ms")];
        const double p99 = bench::Median(p99s);
        // The rise is this mode's median p99 minus the baseline's: 1.70 against 1.55 gives 0.15,
        // within the default 0.2.
        const double up = p99 - bench::Median(lapP99);
        // Meets the target only when both the absolute and the relative limits hold. arg always
        // fills the lowest placeholder left, so the order of the calls below puts allowed into %4
        // and without into %5.
        add(name, true, p99 <= 2.0 && up <= allowed,
            Ms(p99) + QStringLiteral(" (target <= 2 ms, at most %4 ms above without %5: %1 ms); "
                                     "runs %2 ms; %3, offscreen")
                          .arg(up, 0, 'f', 2).arg(Spread(p99s), what).arg(allowed, 0, 'f', 1).arg(without));
    };
    rise(QStringLiteral("lap press p99 with the board"), withBoard, QStringLiteral("board window 1920x1080 open"));
    rise(QStringLiteral("lap press p99 with the board and 50 phones"), withPage,
         QStringLiteral("the board open and its page polled once a second by 50 clients in another process"));
    {
        // Phone counts are summed over all runs of this mode, not taken as medians.
        const auto &attack = laps[underAttack];
        const auto sum = [](const QList<double> &values) { return std::accumulate(values.cbegin(), values.cend(), 0.0); };
        rise(QStringLiteral("lap press p99 with 300 hostile connections"), underAttack,
             QStringLiteral("the board open and 300 hostile connections to its page from another process (slow "
                            "requests, heads at the limits, bodies, answers never read, silence); phones answered "
                            "%1 of %2 (a phone every 0.5 s from an address of its own, answered within 2 s)")
                 .arg(sum(attack.value(QStringLiteral("phones_answered"))))
                 .arg(sum(attack.value(QStringLiteral("phones_asked")))));
    }
    // The voice is allowed a rise of only 0.1 ms, half the default.
    rise(QStringLiteral("lap press p99 with the voice"), withVoice,
         QStringLiteral("the announcer on, following the heat's screen, its sentences spoken silently for as long "
                        "as the engine takes"),
         0.1, QStringLiteral("the voice"));

    // The program idle with the board open.
    Progress(QStringLiteral("idle cost with the board open"));
    {
        // The same measurement as the idle cost above, with --board added to gp_zeva's arguments.
        const double share = bench::Median(IdleShares(programArgs + QStringList{QStringLiteral("--board")}, whole));
        add(QStringLiteral("idle cost with the board"), true, share <= 0.5,
            QStringLiteral("%1 % of one core (target <= 0.5 %); median of %2 runs of %3 s, %4")
                .arg(share, 0, 'f', 2).arg(kIdleRuns).arg(kIdleMeasureMs / 1000).arg(platformNote));
    }

    // Confirmation.
    Progress(QStringLiteral("confirmation, %1 runs of %2").arg(kConfirmRuns).arg(kConfirmsPerRun));
    QList<double> confirmMs, confirmMax;
    for (int i = 0; i < kConfirmRuns; ++i) {
        // Rebuilt before every run, so each run starts from the same four confirmed heats.
        const QString confirm = MakeFolder(QStringLiteral("confirm"), true, 4);
        const Finished f = Run(kScreens, {QStringLiteral("confirm"), confirm, QString::number(kConfirmsPerRun)},
                               kWork, {offscreen}, QStringLiteral("confirmation benchmark"));
        confirmMs.append(Figure(f.out, "median_ms"));
        confirmMax.append(Figure(f.out, "max_ms"));
    }
    {
        const double ms = bench::Median(confirmMs);
        add(QStringLiteral("confirmation"), true, ms <= 20.0,
            Ms(ms) + QStringLiteral(" (target <= 20 ms); heat file and table.dat stored atomically "
                                    "with the score table updated, slowest %1, median of %2 x %3, "
                                    "folder in %4")
                         .arg(Ms(bench::Median(confirmMax))).arg(kConfirmRuns).arg(kConfirmsPerRun)
                         .arg(kWork));
    }

    // The day's result files: CSVs, page and PDF of a whole day.
    Progress(QStringLiteral("result files, %1 runs of %2").arg(kResultRuns).arg(kResultsPerRun));
    QList<double> resultMs, resultMax;
    // Built once with a whole day, run-off included (7 heats), and used by every run.
    const QString resultFolder = MakeFolder(QStringLiteral("results"), true, 7);
    int resultHeats = 0;
    for (int i = 0; i < kResultRuns; ++i) {
        const Finished f = Run(kScreens, {QStringLiteral("results"), resultFolder, QString::number(kResultsPerRun)},
                               kWork, {offscreen}, QStringLiteral("result files benchmark"));
        resultMs.append(Figure(f.out, "median_ms"));
        resultMax.append(Figure(f.out, "max_ms"));
        // The heat count of the last run is the one shown in the report.
        resultHeats = int(Figure(f.out, "heats"));
    }
    {
        const double ms = bench::Median(resultMs);
        add(QStringLiteral("result files"), true, ms <= 200.0,
            Ms(ms) + QStringLiteral(" (target <= 200 ms); result files of the whole day (20 riders, %1 heats): "
                                    "results built from the race day, CSVs, vysledky.html and vysledky.pdf "
                                    "each written atomically, slowest %2, median of %3 x %4, offscreen")
                         .arg(resultHeats).arg(Ms(bench::Median(resultMax))).arg(kResultRuns).arg(kResultsPerRun));
    }

    // Memory: a whole race day against the floor, both offscreen.
    Progress(QStringLiteral("memory, %1 race days").arg(kMemoryRuns));
    QList<double> dayKb, floorKb;
    for (int i = 0; i < kMemoryRuns; ++i) {
        // No start list and no heats: just the config, names and line-up.
        const QString day = MakeFolder(QStringLiteral("raceday"), false, 0);
        const Finished f = Run(kScreens, {QStringLiteral("raceday"), day}, kWork, {offscreen},
                               QStringLiteral("race day"));
        // Called only as a check; it fails when the run printed no heats figure.
        Figure(f.out, "heats");
        dayKb.append(double(f.maxRssKb));
        // The floor runs once per race day, so each pair is measured close together.
        floorKb.append(double(Run(kFloor, {}, kWork, {offscreen}, QStringLiteral("floor")).maxRssKb));
    }
    {
        const double d = bench::Median(dayKb), f = bench::Median(floorKb);
        const double ratio = d / f;
        add(QStringLiteral("memory"), true, ratio <= 1.5,
            QStringLiteral("%1 x floor (target <= 1.5 x); race day peak %2, floor peak %3, "
                           "median of %4 runs, offscreen")
                .arg(ratio, 0, 'f', 2).arg(MiB(d), MiB(f)).arg(kMemoryRuns));
    }

    // The spectators' page: fifty phones polling it, in programs of their own.
    Progress(QStringLiteral("spectators' page, 50 clients"));
    {
        // An empty set, so the page benchmark inherits the environment unchanged.
        const Finished f = Run(kWeb, {}, kWork, {}, QStringLiteral("page benchmark"));
        const double p99 = Figure(f.out, "p99_ms");
        add(QStringLiteral("page request p99"), true, p99 <= 5.0,
            Ms(p99) + QStringLiteral(" (target <= 5 ms); median %1, slowest %2 of %3 requests of /stav.json "
                                     "(20 rows), 50 clients polling once a second over loopback; at ten "
                                     "times the rate p99 %4")
                          .arg(Ms(Figure(f.out, "p50_ms")), Ms(Figure(f.out, "max_ms")))
                          .arg(Figure(f.out, "requests")).arg(Ms(Figure(f.out, "stress_p99_ms"))));
        add(QStringLiteral("page server CPU"), false, true,
            QStringLiteral("%1 % of one core (no target); the page server alone, 50 clients at one "
                           "request a second each, the board changing every second")
                .arg(Figure(f.out, "cpu_pct"), 0, 'f', 2));
    }

    // A season of twenty days: its standings read from the days and written.
    Progress(QStringLiteral("season, 20 days x 40 riders"));
    {
        // Given the work folder as its argument.
        const Finished f = Run(kSeason, {kWork}, kWork, {offscreen}, QStringLiteral("season benchmark"));
        const double median = Figure(f.out, "median_ms");
        add(QStringLiteral("season"), true, median <= 300.0,
            Ms(median) + QStringLiteral(" (target <= 300 ms); slowest %1; %2 days of 20 riders, %3 riders in all, "
                                        "read from the days' files and written as sezona.pdf, .html and .csv")
                             .arg(Ms(Figure(f.out, "max_ms")))
                             .arg(Figure(f.out, "days"))
                             .arg(Figure(f.out, "riders")));
    }

    ReportLoad("at end");
    QStringList met, missed;
    // Lines are printed in the order they were added, and only named ones are counted as met or
    // missed.
    for (const Line &line : std::as_const(lines)) {
        std::printf("%s\n", qPrintable(line.text));
        if (!line.name.isEmpty())
            (line.met ? met : missed).append(line.name);
    }
    // For example "targets met: 9 of 11 (start-up, ...); missed: memory, season".
    std::printf("targets met: %lld of %lld (%s)%s\n", static_cast<long long>(met.size()),
                static_cast<long long>(met.size() + missed.size()),
                qPrintable(met.isEmpty() ? QStringLiteral("none") : met.join(QStringLiteral(", "))),
                qPrintable(missed.isEmpty() ? QString()
                                            : QStringLiteral("; missed: ") + missed.join(QStringLiteral(", "))));
    // Exit code 3 means the benchmark ran but missed a target, while Fail exits with 1, so a
    // script can tell them apart.
    return missed.isEmpty() ? 0 : 3;
}
