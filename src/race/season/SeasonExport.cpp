/*
 * Turns the season standings into the bytes of the season's CSV sheet and HTML page. Both formats
 * take their headings and cells from SeasonHeader and SeasonCells, so the two files always show
 * the same columns: position, name, points, then one per day in the order of standings.days. The
 * name functions only pass on the file names the data files define.
 */
#include "race/season/SeasonExport.h"

#include "race/DataFiles.h"
#include "race/results/CsvExport.h"
#include "race/results/HtmlExport.h"

namespace race::season {

QString SeasonFolderName()
{
    return files::SeasonResultsFolder();
}

QString SeasonCsvName()
{
    return files::SeasonSheet();
}

QString SeasonHtmlName()
{
    return files::SeasonPage();
}

QString SeasonPdfName()
{
    return files::SeasonPdf();
}

QStringList SeasonHeader(const SeasonStandings &standings)
{
    QStringList header{QStringLiteral("Pořadí"), QStringLiteral("Jméno"), QStringLiteral("Body")};
    for (const SeasonDay &day : standings.days)
        header << DayHeading(day);
    return header;
}

QStringList SeasonCells(const SeasonStandings &standings, const SeasonRow &row)
{
    QStringList cells{row.positionText, row.name, QString::number(row.points)};
    for (qsizetype d = 0; d < standings.days.size(); ++d)
        cells << DayPlaceText(standings, row, d);
    return cells;
}

QByteArray SeasonCsv(const SeasonStandings &standings)
{
    QList<QStringList> rows{SeasonHeader(standings)};
    for (const SeasonRow &row : standings.rows) {
        QStringList cells = SeasonCells(standings, row);
        // Only the CSV swaps the name cell, index 1 after the position, for GuardName's form; the
        // HTML rows keep the name as SeasonCells gives it.
        cells[1] = GuardName(row.name);
        rows << cells;
    }
    return CsvBytes(rows);
}

QByteArray SeasonHtml(const SeasonStandings &standings)
{
    QString html = HtmlPageStart(standings.title);
    QStringList rows;
    for (const SeasonRow &row : standings.rows)
        rows << HtmlRow(SeasonCells(standings, row));
    html += HtmlTable(SeasonHeader(standings), rows);
    // The warnings list is written only when there are name warnings, each one HTML-escaped, after
    // the table.
    if (!standings.nameWarnings.isEmpty()) {
        html += QStringLiteral("<h2 id=\"upozorneni\">Upozornění</h2>\n<ul>\n");
        for (const QString &warning : standings.nameWarnings)
            html += QStringLiteral("<li>%1</li>\n").arg(warning.toHtmlEscaped());
        html += QStringLiteral("</ul>\n");
    }
    // Closes the page that HtmlPageStart opened, after the table and any warnings.
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

} // namespace race::season
