#include "race/board/BoardBuilders.h"

#include "race/TimeFormat.h"
#include "race/heat/HeatRun.h"
#include "race/results/ResultsModel.h"

#include <algorithm>
#include <cmath>

namespace race {

namespace {

QString HeatHeadline(int heat)
{
    return QStringLiteral("%1. jízda").arg(heat);
}

QString Number(int n)
{
    return n > 0 ? QString::number(n) : QString();
}

QString Place(int place)
{
    return QStringLiteral("%1.").arg(place);
}

// A rider still riding: where he is in the running order.
struct Rider {
    int lane = 0;
    int laps = 0;
    qint64 lastPassMs = 0;   // when he last crossed the line
};

BoardContent RunningOrder(const HeatRun &run)
{
    const HeatState &s = run.state();
    BoardContent content;
    content.phase = BoardPhase::Running;
    content.title = HeatHeadline(run.setup().heat);
    content.clock = BoardClock(run);
    const int laps = run.setup().lapCount;
    content.lap = s.leaderFinished ? QStringLiteral("FINISH")
                                   : QStringLiteral("Kolo %1/%2").arg(s.leaderLap).arg(laps);
    if (!s.leaderFinished && s.leaderLap == laps)
        content.banner = QStringLiteral("POSLEDNÍ KOLO");
    content.columns = {QStringLiteral("Poř."), QStringLiteral("Č."), QStringLiteral("Jezdec"),
                       QStringLiteral("Kola"), QStringLiteral("Čas")};

    int place = 0;
    for (int f = 1; f <= s.finished; ++f) {
        const qint64 ms = std::llround(s.resultValue[size_t(f)] * 1000.0);
        content.rows.append({{Place(++place), Number(s.resultRider[size_t(f)]),
                              s.resultName[size_t(f)], QString::number(laps), FormatExportTime(ms / 10)},
                             BoardRow::State::Finished});
    }
    QList<Rider> riding;
    for (int lane = 1; lane <= s.laneCount; ++lane) {
        if (run.canPress(lane))
            riding.append({lane, s.lapsDone[size_t(lane)], 0});
    }
    for (const HeatAction &action : run.actions()) {
        if (action.kind != HeatAction::Kind::Lap)
            continue;
        for (Rider &rider : riding) {
            if (rider.lane == action.lane)
                rider.lastPassMs = action.ms;
        }
    }
    std::stable_sort(riding.begin(), riding.end(), [](const Rider &a, const Rider &b) {
        if (a.laps != b.laps)
            return a.laps > b.laps;
        return a.laps > 0 && a.lastPassMs < b.lastPassMs;
    });
    for (const Rider &rider : riding)
        content.rows.append({{Place(++place), Number(s.laneRider[size_t(rider.lane)]),
                              run.setup().names.value(rider.lane - 1), QString::number(rider.laps),
                              QString()},
                             BoardRow::State::Normal});
    // Retirements fill the result slots from the last one up: shown in slot
    // order, as the heat screen's running order shows them.
    for (int slot = s.ridersCounted + 1; slot <= s.laneCount; ++slot) {
        const int rider = s.resultRider[size_t(slot)];
        int lapsDone = 0;
        for (int lane = 1; lane <= s.laneCount; ++lane) {
            if (s.laneRider[size_t(lane)] == rider && run.isRetired(lane))
                lapsDone = s.lapsDone[size_t(lane)];
        }
        content.rows.append({{QStringLiteral("DNF"), Number(rider), s.resultName[size_t(slot)],
                              QString::number(lapsDone), QString()},
                             BoardRow::State::Retired});
    }
    return content;
}

} // namespace

BoardContent BoardIdle()
{
    BoardContent content;
    content.phase = BoardPhase::Empty;
    content.title = QStringLiteral("Grand Prix ZEVA");
    return content;
}

QString BoardClock(const HeatRun &run)
{
    if (!run.isStarted())
        return QString();
    const HeatView &v = run.view();
    return run.state().leaderFinished && v.clockRunning ? v.smallClock : v.bigClock;
}

BoardContent BoardFromHeat(const HeatRun &run)
{
    if (run.isStarted())
        return RunningOrder(run);
    BoardContent content;
    content.phase = BoardPhase::Lineup;
    content.title = HeatHeadline(run.setup().heat);
    content.columns = {QStringLiteral("Dráha"), QStringLiteral("Č."), QStringLiteral("Jezdec")};
    const HeatSetup &setup = run.setup();
    for (qsizetype i = 0; i < setup.riders.size() && i < kMaxLanes; ++i)
        content.rows.append({{QString::number(i + 1), Number(setup.riders.at(i)), setup.names.value(i)},
                             BoardRow::State::Normal});
    return content;
}

BoardContent BoardHeatResult(const RaceResults &results, int heat)
{
    for (const HeatSheet &sheet : results.heats) {
        if (sheet.heat != heat || sheet.calledOff)
            continue;
        BoardContent content;
        content.phase = BoardPhase::HeatResult;
        content.title = sheet.title;
        content.columns = {QStringLiteral("Poř."), QStringLiteral("Č."), QStringLiteral("Jezdec"),
                           QStringLiteral("Čas"), QStringLiteral("Body")};
        for (const HeatSheetRow &row : sheet.rows)
            content.rows.append({{row.placeText, Number(row.startNumber), row.name, row.time,
                                  row.pointsText},
                                 row.finisher ? BoardRow::State::Finished : BoardRow::State::Retired});
        return content;
    }
    return BoardStandings(results);
}

BoardContent BoardStandings(const RaceResults &results)
{
    if (results.startList.isEmpty())
        return BoardIdle();
    BoardContent content;
    const bool final = !results.champion.isEmpty();
    content.phase = final ? BoardPhase::Champion : BoardPhase::Standings;
    content.title = final ? QStringLiteral("Konečné pořadí") : QStringLiteral("Průběžné pořadí");
    content.champion = results.champion;
    content.columns = {QStringLiteral("Poř."), QStringLiteral("Č."), QStringLiteral("Jezdec"),
                       QStringLiteral("Body")};
    for (const StandingsEntry &entry : results.standings)
        content.rows.append({{entry.position, Number(entry.startNumber), entry.name, entry.pointsText},
                             BoardRow::State::Normal});
    return content;
}

} // namespace race
