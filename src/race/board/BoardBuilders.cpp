#include "race/board/BoardBuilders.h"

#include "race/RaceShape.h"
#include "race/TimeFormat.h"
#include "race/RiderGender.h"
#include "race/heat/HeatHistory.h"
#include "race/heat/HeatViews.h"
#include "race/results/ResultsModel.h"

#include <QMap>

namespace race {

namespace {

const QString kRaceName = QStringLiteral("Grand Prix ZEVA");

// A start number or a count; none for 0.
QString Number(int n)
{
    return n > 0 ? QString::number(n) : QString();
}

// The riders in start-number order.
BoardContent StartList(const RaceResults &results)
{
    BoardContent content;
    content.phase = BoardPhase::StartList;
    content.title = QStringLiteral("Startovní listina");
    content.columns = {QStringLiteral("Č."), QStringLiteral("Jezdec")};
    for (const StartListEntry &entry : results.startList)
        content.rows.append({{Number(entry.startNumber), entry.name}, BoardRow::State::Normal});
    return content;
}

// The run-off's place ("1.") of each rider who rode it, by start number;
// empty when it was not ridden.
QMap<int, QString> RunoffPlaces(const RaceResults &results)
{
    QMap<int, QString> places;
    for (const HeatSheet &sheet : results.heats) {
        if (sheet.heat != kRunoffHeat || sheet.calledOff)
            continue;
        for (const HeatSheetRow &row : sheet.rows) {
            if (row.startNumber > 0)
                places.insert(row.startNumber, row.placeText);
        }
    }
    return places;
}

} // namespace

BoardContent BoardIdle()
{
    BoardContent content;
    content.phase = BoardPhase::Empty;
    content.title = kRaceName;
    return content;
}

BoardContent BoardDraw(const QDate &day)
{
    BoardContent content;
    content.phase = BoardPhase::Draw;
    content.title = kRaceName;
    if (day.isValid())
        content.date = QStringLiteral("%1. %2. %3").arg(day.day()).arg(day.month()).arg(day.year());
    content.notice = QStringLiteral("Losování startovních čísel");
    return content;
}

BoardContent BoardWinner(const QString &champion)
{
    BoardContent content;
    content.phase = BoardPhase::Winner;
    content.championWord = ChampionWord(champion);
    content.title = content.championWord + u' ' + kRaceName;
    content.champion = champion;
    return content;
}

BoardContent BoardBetweenHeats(const RaceResults &results, const QDate &day)
{
    return results.startList.isEmpty() ? BoardDraw(day) : BoardStandings(results);
}

QString BoardClock(const HeatHistory &heat)
{
    const HeatRun &run = heat.run();
    if (!run.isStarted())
        return QString();
    // The riders still riding go on with the running clock; at the end the
    // board keeps the leader's time.
    const HeatState &state = run.state();
    return FormatRaceClock(state.leaderFinished && HeatIsOver(run) ? FinishMs(state.place(1)) : heat.display().clockMs);
}

BoardContent BoardFromHeat(const HeatHistory &heat)
{
    const HeatRun &run = heat.run();
    const HeatSetup &setup = run.setup();
    BoardContent content;
    content.heat = setup.heat;
    content.title = BoardHeatName(content.heat);
    if (!run.isStarted()) {
        content.phase = BoardPhase::Lineup;
        content.columns = {QStringLiteral("Dráha"), QStringLiteral("Č."), QStringLiteral("Jezdec")};
        for (qsizetype i = 0; i < setup.riders.size() && i < kMaxLanes; ++i)
            content.rows.append({{QString::number(i + 1), Number(setup.riders.at(i)), setup.names.value(i)},
                                 BoardRow::State::Normal});
        return content;
    }
    const HeatState &state = run.state();
    content.phase = BoardPhase::Running;
    content.clock = BoardClock(heat);
    const int laps = setup.lapCount;
    content.lap = state.leaderFinished ? QStringLiteral("FINISH")
                                       : QStringLiteral("Kolo %1/%2").arg(state.leaderLap).arg(laps);
    if (!state.leaderFinished && state.leaderLap == laps)
        content.banner = QStringLiteral("POSLEDNÍ KOLO");
    content.columns = {QStringLiteral("Poř."), QStringLiteral("Č."), QStringLiteral("Jezdec"),
                       QStringLiteral("Kola"), QStringLiteral("Čas")};

    // The heat's running order, retirements apart: those are listed after
    // everyone still in the heat.
    int place = 0;
    for (const int lane : RunningOrder(state)) {
        const LaneState &rider = state.lane(lane);
        if (rider.retired)
            continue;
        const QString shownPlace = QStringLiteral("%1.").arg(++place);
        if (rider.finished) {
            const ResultPlace &result = state.place(rider.lapPlace);
            content.rows.append({{shownPlace, Number(result.rider), result.name, QString::number(laps),
                                  FormatExportTime(FinishMs(result) / 10)},
                                 BoardRow::State::Finished});
            continue;
        }
        content.rows.append({{shownPlace, Number(rider.rider), setup.names.value(lane - 1),
                              QString::number(rider.lapsDone), QString()},
                             BoardRow::State::Normal});
    }
    // Retirements fill the result slots from the last one up: shown in slot
    // order, as the heat screen's running order shows them.
    for (int slot = state.ridersCounted + 1; slot <= state.laneCount; ++slot) {
        const ResultPlace &retired = state.place(slot);
        int lapsDone = 0;
        for (const LaneState &lane : state.lanes) {
            if (lane.rider == retired.rider && lane.retired)
                lapsDone = lane.lapsDone;
        }
        content.rows.append({{QStringLiteral("DNF"), Number(retired.rider), retired.name,
                              QString::number(lapsDone), QString()},
                             BoardRow::State::Retired});
    }
    return content;
}

BoardContent BoardHeatResult(const RaceResults &results, int heat)
{
    for (const HeatSheet &sheet : results.heats) {
        if (sheet.heat != heat || sheet.calledOff)
            continue;
        // The run-off scores nothing: its places are all it tells.
        const bool runoff = heat == kRunoffHeat;
        BoardContent content;
        content.phase = BoardPhase::HeatResult;
        content.heat = heat;
        content.title = runoff ? BoardHeatName(heat) : sheet.title;
        content.columns = {QStringLiteral("Poř."), QStringLiteral("Č."), QStringLiteral("Jezdec"),
                           QStringLiteral("Čas")};
        if (!runoff)
            content.columns.append(QStringLiteral("Body"));
        for (const HeatSheetRow &row : sheet.rows) {
            // A retirement's time short, so that the names keep their size.
            const QString time = row.finisher ? row.time
                                 : row.retiredLap > 0 ? QStringLiteral("DNF, %1. kolo").arg(row.retiredLap)
                                                      : QStringLiteral("DNF");
            BoardRow shown{{row.placeText, Number(row.startNumber), row.name, time},
                           row.finisher ? BoardRow::State::Finished : BoardRow::State::Retired};
            if (!runoff)
                shown.cells.append(row.pointsText);
            content.rows.append(shown);
        }
        return content;
    }
    return BoardStandings(results);
}

BoardContent BoardStandings(const RaceResults &results)
{
    if (results.startList.isEmpty())
        return BoardIdle();
    if (results.heats.isEmpty())
        return StartList(results);
    BoardContent content;
    const bool final = !results.champion.isEmpty();
    content.phase = final ? BoardPhase::Champion : BoardPhase::Standings;
    content.title = final ? QStringLiteral("Konečné pořadí") : QStringLiteral("Průběžné pořadí");
    content.champion = results.champion;
    if (final)
        content.championWord = ChampionWord(results.champion);
    content.columns = {QStringLiteral("Poř."), QStringLiteral("Č."), QStringLiteral("Jezdec"),
                       QStringLiteral("Body")};
    // After a run-off its places explain the order of the riders level on
    // points.
    const QMap<int, QString> runoff = RunoffPlaces(results);
    if (!runoff.isEmpty())
        content.columns.append(QStringLiteral("Rozjížďka"));
    for (const StandingsEntry &entry : results.standings) {
        BoardRow row{{entry.position, Number(entry.startNumber), entry.name, entry.pointsText},
                     BoardRow::State::Normal};
        if (!runoff.isEmpty())
            row.cells.append(runoff.value(entry.startNumber));
        content.rows.append(row);
    }
    return content;
}

} // namespace race
