// The season benchmark: twenty race days of twenty riders each, forty riders
// in all, every day ridden to its end with a run-off; then the season's
// standings read from the days and written (sezona.pdf, .html, .csv), timed
// in process. Prints "days=… riders=… median_ms=… max_ms=…".

#include "BenchSupport.h"
#include "print/SeasonResults.h"
#include "race/season/SeasonStandings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kDays = 20;
constexpr int kRiders = 40;
constexpr int kRuns = 15;

int Fail(const QString &message)
{
    std::fprintf(stderr, "bench_season: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return Fail(QStringLiteral("usage: gpz_bench_season FOLDER"));
    const QDir work(QString::fromLocal8Bit(argv[1]));
    QDir(work.filePath(QStringLiteral("season"))).removeRecursively();
    QStringList season{QStringLiteral("Pohár ZEVA")};
    QString error;
    for (int d = 0; d < kDays; ++d) {
        // Twenty of the forty, a different twenty every day.
        QStringList names;
        for (int i = 0; i < 20; ++i)
            names << QStringLiteral("Jezdec číslo %1").arg((2 * d + i) % kRiders + 1);
        const QString dir = work.filePath(QStringLiteral("season/den%1").arg(d + 1));
        if (!bench::MakeRaceFolder(dir, 2, 0, true, 7, &error, names))
            return Fail(error);
        season << bench::ConfigIn(dir) + QStringLiteral(";Závod %1").arg(d + 1);
    }
    const QString seasonPath = work.filePath(QStringLiteral("season/sezona.txt"));
    QFile file(seasonPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(season.join(u'\n').toUtf8() + '\n') < 0)
        return Fail(QStringLiteral("cannot write ") + seasonPath);
    file.close();

    QList<double> times;
    int riders = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        race::season::SeasonStandings standings;
        if (!race::season::ReadSeasonStandings(seasonPath, &standings, &error)
            || !print::WriteSeasonResults(standings, print::SeasonResultsFolder(seasonPath), QDate::currentDate(),
                                          &error))
            return Fail(error);
        times.append(double(timer.nsecsElapsed()) / 1e6);
        riders = int(standings.rows.size());
        if (!standings.dayNotes.isEmpty())
            return Fail(standings.dayNotes.first());
    }
    std::printf("days=%d riders=%d median_ms=%.4f max_ms=%.4f\n", kDays, riders, bench::Median(times),
                *std::max_element(times.begin(), times.end()));
    return 0;
}
