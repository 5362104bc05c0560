/*
 * Turns the results model into printable sheets. DaySheets lists the sheets the day has so far,
 * and MakeSheet builds each one through a builder per kind. Each builder fills the title, columns,
 * rows with their notes, and footnotes or the highlighted champion. A heat's sheet is found by its
 * number, drops the points column when the heat is not scored and carries each rider's lap times
 * as the note under his row.
 */
#include "print/ResultSheets.h"

#include "race/RiderGender.h"
#include "race/results/ResultsModel.h"

namespace print {

namespace {

const Qt::Alignment kRight = Qt::AlignRight;
const Qt::Alignment kLeft = Qt::AlignLeft;

// Zero or a negative number gives an empty cell, so a row without a start number shows none.
QString NumberOrEmpty(int number)
{
    return number > 0 ? QString::number(number) : QString();
}

Sheet StartListSheet(const race::RaceResults &results)
{
    Sheet sheet;
    sheet.title = QStringLiteral("Startovní listina");
    sheet.columns = {{QStringLiteral("Číslo"), 20, kRight}, {QStringLiteral("Jméno"), 0, kLeft}};
    for (const race::StartListEntry &entry : results.startList)
        sheet.rows.append({{QString::number(entry.startNumber) + u'.', entry.name}, {}});
    return sheet;
}

// The lap times of a rider as the note under his row; the heat's fastest lap
// is emphasised and starred.
QList<NotePiece> LapNote(const race::HeatSheetRow &row)
{
    QList<NotePiece> note;
    if (row.laps.isEmpty())
        return note;
    note.append({QStringLiteral("Kola [s]:"), false});
    // Laps are numbered from 1: with laps "31.2" and "30.8", the second the fastest, the pieces
    // are "Kola [s]:", "1. 31.2" and "2. 30.8*", only the last emphasised.
    for (qsizetype i = 0; i < row.laps.size(); ++i) {
        const race::LapTime &lap = row.laps.at(i);
        QString text = QStringLiteral("%1. %2").arg(i + 1).arg(lap.text);
        if (lap.fastest)
            text += u'*';
        note.append({text, lap.fastest});
    }
    return note;
}

Sheet HeatSheetOf(const race::RaceResults &results, int heat)
{
    Sheet sheet;
    sheet.columns = {{QStringLiteral("Pořadí"), 16, kRight}, {QStringLiteral("Číslo"), 14, kRight},
                     {QStringLiteral("Jméno"), 0, kLeft},    {QStringLiteral("Čas [s]"), 38, kRight},
                     {QStringLiteral("Ztráta"), 24, kRight}, {QStringLiteral("Body"), 14, kRight},
                     {QStringLiteral("Kola"), 13, kRight}};
    const race::HeatSheet *found = nullptr;
    // The loop does not stop at a match, so with two heats of the same number the last one is
    // used.
    for (const race::HeatSheet &candidate : results.heats) {
        if (candidate.heat == heat)
            found = &candidate;
    }
    // A heat missing from the results still gets a sheet with a numbered title and the column
    // titles but no rows.
    if (!found) {
        sheet.title = QStringLiteral("Výsledky %1. jízdy").arg(heat);
        return sheet;
    }
    sheet.title = found->title;
    // A called-off heat shows its title and one footnote; its rows are not listed.
    if (found->calledOff) {
        sheet.footnotes << QStringLiteral("Jízda zrušena.");
        return sheet;
    }
    // The run-off scores nothing: no points column.
    const qsizetype pointsColumn = 5;
    if (!found->scored)
        sheet.columns.removeAt(pointsColumn);
    bool fastestShown = false;
    for (const race::HeatSheetRow &row : found->rows) {
        QStringList cells{row.placeText, NumberOrEmpty(row.startNumber), row.name, row.time, row.gap,
                          row.pointsText, QString::number(row.lapsRidden)};
        if (!found->scored)
            cells.removeAt(pointsColumn);
        sheet.rows.append({cells, LapNote(row)});
        // The footnote explaining the star is added only when some listed lap is marked fastest.
        for (const race::LapTime &lap : row.laps)
            fastestShown = fastestShown || lap.fastest;
    }
    if (fastestShown)
        sheet.footnotes << QStringLiteral("* nejrychlejší kolo jízdy");
    if (!found->hasLapTimes)
        sheet.footnotes << QStringLiteral("Časy kol této jízdy nejsou uloženy.");
    return sheet;
}

Sheet StandingsSheet(const race::RaceResults &results)
{
    Sheet sheet;
    // An empty champion gives the running standings' title; any name gives the final standings'
    // title.
    sheet.title = results.champion.isEmpty() ? QStringLiteral("Průběžné pořadí")
                                             : QStringLiteral("Konečné pořadí");
    sheet.columns = {{QStringLiteral("Pořadí"), 18, kRight}, {QStringLiteral("Číslo"), 14, kRight},
                     {QStringLiteral("Jméno"), 0, kLeft},    {QStringLiteral("J1"), 12, kRight},
                     {QStringLiteral("J2"), 12, kRight},     {QStringLiteral("J3"), 12, kRight},
                     {QStringLiteral("DJ"), 12, kRight},     {QStringLiteral("Body"), 16, kRight}};
    // heatPlaces is read at 0 to 2 for J1 to J3, and the run-off place fills DJ.
    for (const race::StandingsEntry &entry : results.standings)
        sheet.rows.append({{entry.position, NumberOrEmpty(entry.startNumber), entry.name,
                            entry.heatPlaces[0], entry.heatPlaces[1], entry.heatPlaces[2],
                            entry.runoffPlace, entry.pointsText},
                           {}});
    return sheet;
}

Sheet ChampionSheet(const race::RaceResults &results)
{
    Sheet sheet;
    sheet.title = race::ChampionWord(results.champion) + QStringLiteral(" závodu");
    sheet.highlight = results.champion;
    // The points line needs a champion and at least one standings row; it takes the first row's
    // points.
    if (!results.champion.isEmpty() && !results.standings.isEmpty())
        sheet.highlightNote = QStringLiteral("Body: ") + results.standings.first().pointsText;
    return sheet;
}

} // namespace

Sheet MakeSheet(const race::RaceResults &results, const SheetRequest &request)
{
    // Champion breaks out of the switch, so any kind not matched above also gets the champion's
    // sheet.
    switch (request.kind) {
    case SheetKind::StartList:
        return StartListSheet(results);
    case SheetKind::Heat:
        return HeatSheetOf(results, request.heat);
    case SheetKind::Standings:
        return StandingsSheet(results);
    case SheetKind::Champion:
        break;
    }
    return ChampionSheet(results);
}

QList<SheetRequest> DaySheets(const race::RaceResults &results)
{
    // The start list always comes first; heats follow in the order results.heats holds them.
    QList<SheetRequest> sheets{{SheetKind::StartList, 0}};
    for (const race::HeatSheet &heat : results.heats)
        sheets.append({SheetKind::Heat, heat.heat});
    if (!results.standings.isEmpty())
        sheets.append({SheetKind::Standings, 0});
    if (!results.champion.isEmpty())
        sheets.append({SheetKind::Champion, 0});
    return sheets;
}

} // namespace print
