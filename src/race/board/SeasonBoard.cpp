/*
 * Builds the season's standings board for one race day. It first finds the season day whose
 * configuration path matches, then lists each season row with its position, name, place on that
 * day and season points.
 */
#include "race/board/SeasonBoard.h"

#include "race/SamePlace.h"
#include "race/season/SeasonStandings.h"


namespace race {

BoardContent BoardSeason(const season::SeasonStandings &standings, const QString &configPath)
{
    qsizetype today = -1;
    // With several matching days the last one wins; with none, today stays -1 and every "Dnes"
    // cell is empty.
    for (qsizetype day = 0; day < standings.days.size(); ++day) {
        if (SamePlace(standings.days.at(day).configPath, configPath))
            today = day;
    }
    BoardContent content;
    content.phase = BoardPhase::Standings;
    content.title = QStringLiteral("Pořadí sezóny %1").arg(standings.title);
    content.columns = {QStringLiteral("Poř."), QStringLiteral("Jezdec"), QStringLiteral("Dnes"),
                       QStringLiteral("Body")};
    for (const season::SeasonRow &row : standings.rows) {
        const QString place = today < 0 ? QString() : season::DayPlaceText(standings, row, today);
        // A place such as "3" gets a dot and shows as "3."; "-" and "" are shown as they are.
        content.rows.append({{row.positionText, row.name, place == QStringLiteral("-") || place.isEmpty()
                                                              ? place
                                                              : place + u'.',
                              QString::number(row.points)},
                             BoardRow::State::Normal});
    }
    return content;
}

} // namespace race
