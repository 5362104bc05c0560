/*
 * Builds the board's content for each moment of the race day from the race results and the heat
 * state. The standings are the usual fallback: BoardBetweenHeats (once a start list exists) and
 * BoardHeatResult (when the heat has no ridden sheet) both end there. BoardStandings itself falls
 * back to BoardIdle without a start list and to the start list before any heat sheet. Heat boards
 * and their clocks go to BuildHeatBoard and BuildHeatBoardClock, fed either a HeatHistory's own
 * display or one derived from a bare HeatRun. The run-off heat drops the points column from its
 * result and adds its places as an extra standings column.
 */
#include "race/board/BoardBuilders.h"

#include "race/RaceShape.h"
#include "race/RiderGender.h"
#include "race/heat/HeatHistory.h"
#include "race/heat/HeatViews.h"
#include "race/results/ResultsModel.h"

#include <QMap>

namespace race {

namespace {

// The title of the idle and draw posters and the tail of the winner's title.
const QString kRaceName = QStringLiteral("Grand Prix ZEVA");

// Start numbers of zero or below show as an empty cell: Number(0) gives "", Number(7) gives "7".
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
    // Rows keep the order of results.startList as given; nothing is sorted here.
    for (const StartListEntry &entry : results.startList)
        content.rows.append({{Number(entry.startNumber), entry.name}, BoardRow::State::Normal});
    return content;
}

// The run-off's place ("1.") of each rider who rode it, by start number;
// empty when it was not ridden.
QMap<int, QString> RunoffPlaces(const RaceResults &results)
{
    // A called-off run-off adds nothing, and rows without a start number are left out; with
    // several ridden run-off sheets, QMap::insert lets a later sheet's place replace an earlier
    // one for the same rider.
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

QString BoardHeatName(int heat)
{
    return heat == kRunoffHeat ? QStringLiteral("Rozjížďka o vítěze") : QStringLiteral("%1. jízda").arg(heat);
}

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
    // An invalid day leaves the date empty; the date shows without zero padding, as day, month and
    // year separated by ". ".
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
    // The champion word appears twice, as the start of the title and again in championWord, where
    // it is also kept apart.
    content.title = content.championWord + u' ' + kRaceName;
    content.champion = champion;
    return content;
}

BoardContent BoardBetweenHeats(const RaceResults &results, const QDate &day)
{
    // Before the draw has produced a start list, the poster is shown instead of the standings.
    return results.startList.isEmpty() ? BoardDraw(day) : BoardStandings(results);
}

QString BoardClock(const HeatRun &run)
{
    // A bare HeatRun gets its display derived by HeatDisplay::Of, while a HeatHistory passes its
    // own, so both overloads share one clock builder.
    return BuildHeatBoardClock(run, HeatDisplay::Of(run));
}

QString BoardClock(const HeatHistory &heat)
{
    return BuildHeatBoardClock(heat.run(), heat.display());
}

BoardContent BoardFromHeat(const HeatRun &run)
{
    return BuildHeatBoard(run, HeatDisplay::Of(run));
}

BoardContent BoardFromHeat(const HeatHistory &heat)
{
    return BuildHeatBoard(heat.run(), heat.display());
}

BoardContent BoardHeatResult(const RaceResults &results, int heat)
{
    // The first sheet of this heat that was not called off is shown; a called-off sheet is
    // skipped, so the board falls back to the standings.
    for (const HeatSheet &sheet : results.heats) {
        if (sheet.heat != heat || sheet.calledOff)
            continue;
        // The run-off scores nothing: its places are all it tells.
        const bool runoff = heat == kRunoffHeat;
        BoardContent content;
        content.phase = BoardPhase::HeatResult;
        content.heat = heat;
        // The run-off takes the generic headline from BoardHeatName instead of the sheet's own
        // title.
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
            // The cells stay one per column: four for the run-off, five with points otherwise.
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
    // The race counts as decided only when the champion's name is non-empty; that switches the
    // phase, the title and the champion word together.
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
    // The extra column appears only when some ridden run-off row recorded a start number.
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
