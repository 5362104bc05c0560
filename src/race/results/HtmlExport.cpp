/*
 * Builds the results web page as one string. HtmlPageStart writes the head, with the embedded
 * style, and the heading. ResultsHtml then adds the champion line, the standings table, one
 * section per heat from HeatSection and the start list, and returns UTF-8 bytes. Every text goes
 * through Cell, which HTML-escapes it, and HtmlTable wraps finished rows under a header row. Heat
 * tables use the look "cards", which the style turns into one card per rider on narrow screens,
 * labelling each value from its cell's data-label.
 */
#include "race/results/HtmlExport.h"

#include "race/RiderGender.h"

#include <QStringList>

namespace race {

namespace {

// The style is ASCII, so it is read with fromLatin1. On narrow screens the .cards rules hide the
// header row and make each row a wrapping flex box. Place and number come first (order -2), then
// the name (order -1). Every other cell gets its data-label as a prefix, and empty cells are
// hidden.
const char kStyle[] =
    "body{font-family:sans-serif;margin:0 auto;padding:0.5em;max-width:60em;}"
    "h1{font-size:1.4em;}h2{font-size:1.15em;margin-top:1.5em;}"
    ".table{overflow-x:auto;}table{border-collapse:collapse;}"
    "th,td{border:1px solid #999;padding:0.2em 0.5em;text-align:left;white-space:nowrap;}"
    "th{background:#eee;}td.fastest{font-weight:bold;background:#ffe9a8;}"
    ".champion{font-size:1.2em;font-weight:bold;}"
    // On a phone every table fits its width: the names (and the other texts
    // of words) wrap between words, and a heat's table, too wide with its
    // lap times, shows each rider as a card of labelled values.
    "@media (max-width:40em){"
    "body{font-size:15px;padding:0.4em;}"
    "th,td{white-space:normal;padding:0.2em 0.3em;}"
    ".cards table,.cards tbody,.cards tr{display:block;}"
    ".cards thead{display:none;}"
    ".cards tr{display:flex;flex-wrap:wrap;gap:0 0.8em;margin-bottom:0.5em;padding:0.2em 0.3em;"
    "border:1px solid #999;}"
    ".cards td{display:block;border:none;padding:0.1em 0;}"
    ".cards td:empty{display:none;}"
    ".cards td.name{flex:1 1 60%;font-weight:bold;order:-1;}"
    ".cards td.name::before{content:none;}"
    ".cards td::before{content:attr(data-label) \": \";color:#555;font-weight:normal;}"
    ".cards td.place,.cards td.number{order:-2;font-weight:bold;}"
    ".cards td.place::before,.cards td.number::before{content:none;}"
    "}";

// Escapes the text and the label, but not the tag or the class, which only this file passes in.
// For example, Cell("td", "A&B", "name", "Jméno") gives <td class="name"
// data-label="Jméno">A&amp;B</td>.
QString Cell(const QString &tag, const QString &text, const QString &cssClass = {}, const QString &label = {})
{
    QString open = tag;
    if (!cssClass.isEmpty())
        open += QStringLiteral(" class=\"%1\"").arg(cssClass);
    if (!label.isEmpty())
        open += QStringLiteral(" data-label=\"%1\"").arg(label.toHtmlEscaped());
    return QStringLiteral("<%1>%2</%3>").arg(open, text.toHtmlEscaped(), tag);
}

QString HeatSection(const HeatSheet &sheet)
{
    // The id "jizda" plus the heat number gives each heat an anchor in the page. A called-off heat
    // gets only its heading and a note.
    QString html = QStringLiteral("<h2 id=\"jizda%1\">%2</h2>\n").arg(sheet.heat).arg(sheet.title.toHtmlEscaped());
    if (sheet.calledOff)
        return html + QStringLiteral("<p>Jízda zrušena.</p>\n");
    int lapColumns = 0;
    for (const HeatSheetRow &row : sheet.rows)
        lapColumns = qMax(lapColumns, int(row.laps.size()));
    QStringList header{QStringLiteral("Pořadí"), QStringLiteral("Číslo"), QStringLiteral("Jméno"),
                       QStringLiteral("Čas [s]"), QStringLiteral("Ztráta"), QStringLiteral("Body"),
                       QStringLiteral("Kola")};
    // The run-off scores nothing: no points column.
    const qsizetype pointsColumn = 5;
    // The header and the texts drop the same index 5 ("Body"), so header.at(c) stays the label of
    // cell c.
    if (!sheet.scored)
        header.removeAt(pointsColumn);
    for (int lap = 1; lap <= lapColumns; ++lap)
        header << QStringLiteral("%1. kolo [s]").arg(lap);
    // Each cell labelled with its column, for the cards a phone shows.
    const QStringList classes{QStringLiteral("place"), QStringLiteral("number"), QStringLiteral("name")};
    QStringList rows;
    for (const HeatSheetRow &row : sheet.rows) {
        QStringList texts{row.placeText, row.startNumber > 0 ? QString::number(row.startNumber) : QString(),
                          row.name, row.time, row.gap, row.pointsText, QString::number(row.lapsRidden)};
        if (!sheet.scored)
            texts.removeAt(pointsColumn);
        QString cells;
        // Only the first three cells get a class. For later cells classes.value returns an empty
        // string, so Cell adds no class.
        for (qsizetype c = 0; c < texts.size(); ++c)
            cells += Cell(QStringLiteral("td"), texts.at(c), classes.value(c), header.at(c));
        // Every row gets all the lap columns, so the table stays rectangular. Past the rider's own
        // laps, the cell is empty but labelled, and td:empty hides it on a phone.
        for (int lap = 0; lap < lapColumns; ++lap) {
            const LapTime time = row.laps.value(lap);
            const QString label = header.at(texts.size() + lap);
            cells += lap < row.laps.size()
                         ? Cell(QStringLiteral("td"), time.text, time.fastest ? QStringLiteral("fastest") : QString(), label)
                         : Cell(QStringLiteral("td"), QString(), QString(), label);
        }
        rows << cells;
    }
    html += HtmlTable(header, rows, QStringLiteral("cards"));
    // The note appears when the sheet says no lap times are stored.
    if (!sheet.hasLapTimes)
        html += QStringLiteral("<p>Časy kol nejsou uloženy.</p>\n");
    return html;
}

} // namespace

QString HtmlTable(const QStringList &header, const QStringList &bodyRows, const QString &look)
{
    // The look becomes a second class on the wrapper; only "cards" has rules in the style.
    QString html = look.isEmpty() ? QStringLiteral("<div class=\"table\"><table>\n<thead><tr>")
                                  : QStringLiteral("<div class=\"table %1\"><table>\n<thead><tr>").arg(look);
    for (const QString &title : header)
        html += Cell(QStringLiteral("th"), title);
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    // Body rows are inserted as given, so callers build them from escaped cells, as HtmlRow and
    // HeatSection do.
    for (const QString &row : bodyRows)
        html += QStringLiteral("<tr>") + row + QStringLiteral("</tr>\n");
    return html + QStringLiteral("</tbody></table></div>\n");
}

QString HtmlRow(const QStringList &texts)
{
    QString row;
    for (const QString &text : texts)
        row += Cell(QStringLiteral("td"), text);
    return row;
}

QString HtmlPageStart(const QString &title)
{
    // The escaped title fills both the title element and the h1 heading.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\"/>\n"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
               "<title>%1</title>\n<style>%2</style>\n</head>\n<body>\n<h1>%1</h1>\n")
        .arg(title.toHtmlEscaped(), QString::fromLatin1(kStyle));
}

QByteArray ResultsHtml(const RaceResults &results)
{
    QString html = HtmlPageStart(QStringLiteral("Výsledky závodu"));
    // The champion line appears only when a champion is named, and the word before the name comes
    // from ChampionWord.
    if (!results.champion.isEmpty())
        html += QStringLiteral("<p class=\"champion\">%1: %2</p>\n")
                    .arg(ChampionWord(results.champion), results.champion.toHtmlEscaped());

    html += QStringLiteral("<h2 id=\"poradi\">Pořadí</h2>\n");
    QStringList standings;
    // The standings show the position text, while the CSV writes the rank number instead.
    for (const StandingsEntry &entry : results.standings)
        standings << HtmlRow({entry.position, QString::number(entry.startNumber), entry.name, entry.pointsText,
                          entry.heatPlaces[0], entry.heatPlaces[1], entry.heatPlaces[2], entry.runoffPlace});
    html += HtmlTable({QStringLiteral("Pořadí"), QStringLiteral("Číslo"), QStringLiteral("Jméno"),
                   QStringLiteral("Body"), QStringLiteral("J1"), QStringLiteral("J2"), QStringLiteral("J3"),
                   QStringLiteral("DJ")},
                  standings);

    // The heat sections follow the order of results.heats.
    for (const HeatSheet &sheet : results.heats)
        html += HeatSection(sheet);

    html += QStringLiteral("<h2 id=\"startovni-listina\">Startovní listina</h2>\n");
    QStringList startList;
    for (const StartListEntry &entry : results.startList)
        startList << HtmlRow({QString::number(entry.startNumber), entry.name});
    html += HtmlTable({QStringLiteral("Číslo"), QStringLiteral("Jméno")}, startList);
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

} // namespace race
