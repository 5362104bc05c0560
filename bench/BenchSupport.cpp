/*
 * Builds benchmark race folders through the program's own race logic rather than by writing result
 * files directly. The config, driver list and demo line-up are written first. A RaceDay then loads
 * the config and confirms the draw, and RunAndConfirm plays each heat through a HeatRun, pressing
 * lanes in the order CrossingOrder gives. For a whole day, the folder is rebuilt with new salts
 * until the decision after heat 6 calls for a run-off, which is then ridden as heat 7. Median and
 * Percentile stand apart from this and each sorts its own copy of the sample.
 */
#include "BenchSupport.h"

#include "race/DataFiles.h"
#include "race/Outside.h"
#include "race/RaceDay.h"
#include "race/RaceFiles.h"
#include "race/FileWrites.h"
#include "race/TextFile.h"
#include "race/heat/HeatFiles.h"
#include "race/heat/HeatRun.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <random>

namespace bench {

// Their order is the registration order that MakeRaceFolder passes to confirmDraw unless the
// caller gives other names.
QStringList TwentyNames()
{
    return {
        QStringLiteral("Petr Novák"),      QStringLiteral("Jiří Dvořák"),
        QStringLiteral("Tomáš Černý"),     QStringLiteral("Lukáš Procházka"),
        QStringLiteral("Martin Kučera"),   QStringLiteral("Ondřej Veselý"),
        QStringLiteral("Jan Horák"),       QStringLiteral("Michal Němec"),
        QStringLiteral("Zdeněk Pokorný"),  QStringLiteral("Radek Marek"),
        QStringLiteral("Václav Růžička"),  QStringLiteral("Vojtěch Šťastný"),
        QStringLiteral("Karel Pospíšil"),  QStringLiteral("Josef Hájek"),
        QStringLiteral("Pavel Král"),      QStringLiteral("Miroslav Jelínek"),
        QStringLiteral("František Beneš"), QStringLiteral("Jaroslav Fiala"),
        QStringLiteral("Stanislav Sedláček"), QStringLiteral("Milan Doležal"),
    };
}

QString ConfigIn(const QString &dir)
{
    return QDir(dir).filePath(race::files::Config());
}

QList<int> CrossingOrder(int heat, int lap, int lanes)
{
    QList<int> order;
    for (int k = 1; k <= lanes; ++k)
        order.append(k);
    // The seed is heat*100+lap, so one heat and lap always get the same seed (heat 3, lap 2 gives
    // 302), while each lap of a heat gets a different one.
    std::mt19937 random(std::uint32_t(heat * 100 + lap));
    std::shuffle(order.begin(), order.end(), random);
    return order;
}

namespace {

bool Write(const QString &path, const QStringList &lines, QString *error)
{
    return race::WriteLines(path, lines, error);
}

// Runs heat `heat` of the loaded race as the operator would, every rider
// finishing, and confirms it. A salt other than 0 gives other crossing orders.
bool RunAndConfirm(race::RaceDay &day, int heat, QString *error, int salt = 0)
{
    race::HeatSetup setup;
    if (!day.heatSetup(heat, &setup, error))
        return false;
    race::HeatRun run(setup);
    run.start(36000.0);
    // One running clock spans all laps, with presses 1500 ms apart: 10 lanes over 10 laps put the
    // last press at 150000 ms.
    qint64 ms = 0;
    const int lanes = int(setup.riders.size());
    for (int lap = 1; lap <= setup.lapCount; ++lap) {
        // The salt shifts the heat fed to CrossingOrder by 7 per step, so heat 2 with salt 1 is
        // shuffled as heat 9 would be; salt 0 gives the plain orders.
        for (int lane : CrossingOrder(heat + 7 * salt, lap, lanes)) {
            ms += 1500;
            run.lapPress(lane, ms);
        }
    }
    return day.confirmHeat(run, error);
}

} // namespace

bool MakeRaceFolder(const QString &dir, int laps, int drawRounds, bool startList,
                    int confirmedHeats, QString *error, const QStringList &names)
{
    QDir().mkpath(dir);
    // Ends in a slash because the file names below are appended to it directly.
    const QString dataDir = QDir(dir).absolutePath() + QLatin1Char('/');
    if (!Write(ConfigIn(dir),
               {QString::number(laps), dataDir, QString::number(drawRounds)}, error))
        return false;
    if (!Write(dataDir + race::files::Drivers(), names, error))
        return false;
    const QString lineup = dataDir + race::files::Lineup(20);
    // QFile::copy does not overwrite an existing file, so a line-up left by an earlier run is
    // removed first.
    QFile::remove(lineup);
    if (!QFile::copy(QStringLiteral(GPZ_DEMO_DIR "/data/20.dat"), lineup)) {
        *error = QStringLiteral("cannot copy the demo line-up file");
        return false;
    }
    // Without a start list the folder holds only the config, the names and the line-up.
    if (!startList)
        return true;

    race::RaceDay day;
    if (!day.load(ConfigIn(dir), error) || !day.confirmDraw(names, error))
        return false;
    // Zero runs no heats. Seven or more takes the run-off path below.
    if (confirmedHeats < 7) {
        for (int heat = 1; heat <= confirmedHeats; ++heat) {
            if (!RunAndConfirm(day, heat, error))
                return false;
        }
        return true;
    }
    // A whole day with its run-off: the first crossing orders that leave two
    // or more leaders level after heat 6.
    for (int salt = 0; salt < 200; ++salt) {
        // Each attempt deletes the heat, lap and extra files of all seven heats and reloads from
        // disk, so it starts again from a freshly confirmed draw.
        for (int heat = 1; heat <= 7; ++heat) {
            QFile::remove(dataDir + race::files::Heat(heat));
            QFile::remove(dataDir + race::files::Laps(heat));
        }
        QFile::remove(dataDir + race::files::Extra());
        if (!day.load(ConfigIn(dir), error) || !day.confirmDraw(names, error))
            return false;
        for (int heat = 1; heat <= 6; ++heat) {
            if (!RunAndConfirm(day, heat, error, salt))
                return false;
        }
        day.refresh();
        // The run-off line-up drawn from a fixed sequence that reaches every
        // leader (a constant would draw the same one for ever).
        struct Steps : race::RandomSource {
            // Yields the fractional parts of 0.37·n: 0.37, 0.74, 0.11, 0.48 and so on, which
            // spread over the whole range.
            double next() override { return std::fmod(0.37 * ++count, 1.0); }
            int count = 0;
        } random;
        const race::FinalDecision decision = day.decide(random);
        if (!decision.ok) {
            *error = decision.error;
            return false;
        }
        // Only a decision with a run-off ends the search. If no salt below 200 gives one, the
        // folder fails with the message below.
        if (decision.runoff)
            return RunAndConfirm(day, 7, error);
    }
    *error = QStringLiteral("no crossing orders give a run-off");
    return false;
}

// Odd sizes take the middle value, and even sizes average the two middle ones: {4, 1, 3, 2} sorts
// to 1 2 3 4 and gives 2.5. An empty sample gives 0.
double Median(QList<double> values)
{
    if (values.isEmpty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const qsizetype mid = values.size() / 2;
    return values.size() % 2 ? values.at(mid) : (values.at(mid - 1) + values.at(mid)) / 2.0;
}

double Percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0.0;
    std::sort(values.begin(), values.end());
    // Nearest rank: p = 99 over 20 values gives ceil(19.8) = 20, which is index 19, the largest
    // value. p = 0 gives rank 0, which the clamp turns into index 0.
    const auto rank = qsizetype(std::ceil(p / 100.0 * double(values.size())));
    return values.at(std::clamp<qsizetype>(rank - 1, 0, values.size() - 1));
}

} // namespace bench
