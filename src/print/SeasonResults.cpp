/*
 * Builds the season's one-page sheet and writes the season's CSV, HTML and PDF. WriteSeasonPdfOf
 * writes only the PDF, into a race day's result folder. WriteSeasonFromCommandLine reads a season
 * file and writes all three beside it, reporting on standard error. Columns come from
 * SeasonHeader: position, name, points, then one per day.
 */
#include "print/SeasonResults.h"

#include "print/SheetPainter.h"
#include "race/FileWrites.h"
#include "race/season/SeasonExport.h"
#include "race/season/SeasonStandings.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace print {

namespace {

using race::season::SeasonStandings;

// The sheet's columns in millimetres, across the 180 mm of the page.
constexpr double kPositionMm = 16;
constexpr double kPointsMm = 14;
constexpr double kDaysMm = 105;        // what the days' columns share; the name takes the rest
constexpr double kLargestDayMm = 26;
constexpr double kLabelledDayMm = 18;  // narrower: the columns are numbered
constexpr int kLabelsPerLine = 3;

void PrintLine(const QString &text)
{
    std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

} // namespace

Sheet SeasonSheet(const SeasonStandings &standings)
{
    Sheet sheet;
    sheet.title = standings.title;
    sheet.onePage = true;
    const QStringList header = race::season::SeasonHeader(standings);
    const qsizetype days = standings.days.size();
    // The days share 105 mm, each getting at most 26 mm. With 3 days each has 26 mm and keeps its
    // label. With 7 days each has 15 mm, under 18, so the columns are numbered. With no days the
    // width is 0.
    const double dayMm = days > 0 ? qMin(kLargestDayMm, kDaysMm / double(days)) : 0.0;
    const bool numbered = dayMm < kLabelledDayMm;
    sheet.columns = {{header.at(0), kPositionMm, Qt::AlignRight},
                     {header.at(1), 0, Qt::AlignLeft},
                     {header.at(2), kPointsMm, Qt::AlignRight}};
    QStringList legend;
    for (qsizetype d = 0; d < days; ++d) {
        const QString number = QString::number(d + 1);
        // Header entries from index 3 on are the days' labels; the legend is built for every day
        // but used only when the columns are numbered.
        sheet.columns.append({numbered ? number : header.at(3 + d), dayMm, Qt::AlignRight});
        legend << number + QStringLiteral(" = ") + header.at(3 + d);
    }
    for (const race::season::SeasonRow &row : standings.rows)
        sheet.rows.append({race::season::SeasonCells(standings, row), {}});
    if (numbered) {
        // Three legend entries go on each footnote line: 7 days give lines of 3, 3 and 1.
        for (qsizetype i = 0; i < legend.size(); i += kLabelsPerLine)
            sheet.footnotes << legend.mid(i, kLabelsPerLine).join(QStringLiteral(";   "));
    }
    sheet.footnotes << standings.nameWarnings;
    return sheet;
}

QByteArray SeasonPdf(const SeasonStandings &standings, const QDate &date)
{
    return SheetsPdf({SeasonSheet(standings)}, date);
}

namespace {

bool WritePdf(const SeasonStandings &standings, const QString &path, const QDate &date, QString *error)
{
    const QByteArray pdf = SeasonPdf(standings, date);
    // An empty PDF is reported without writing, so an existing sezona.pdf stays as it was.
    if (pdf.isEmpty()) {
        *error = QStringLiteral("Soubor %1 nelze vytvořit.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return race::WriteFileBytes(path, pdf, error);
}

} // namespace

QString SeasonResultsFolder(const QString &seasonPath)
{
    return QFileInfo(seasonPath).absoluteDir().filePath(race::season::SeasonFolderName());
}

bool WriteSeasonResults(const SeasonStandings &standings, const QString &folder, const QDate &date,
                        QString *error)
{
    // The files are written in order, CSV, HTML, then PDF, and the first failure stops the rest;
    // the files written before it stay.
    if (!race::MakeFolder(folder, error))
        return false;
    const QDir dir(folder);
    return race::WriteFileBytes(dir.filePath(race::season::SeasonCsvName()), race::season::SeasonCsv(standings),
                                error)
           && race::WriteFileBytes(dir.filePath(race::season::SeasonHtmlName()),
                                   race::season::SeasonHtml(standings), error)
           && WritePdf(standings, dir.filePath(race::season::SeasonPdfName()), date, error);
}

bool WriteSeasonPdfOf(const QString &configPath, const QString &namedSeason, const QString &folder,
                      const QDate &date, QString *error)
{
    const race::season::DaySeason season = race::season::ReadSeasonOfDay(configPath, namedSeason);
    if (!season.error.isEmpty()) {
        *error = season.error;
        return false;
    }
    // An empty season path means the day belongs to no season, which is true without writing
    // anything.
    return season.seasonPath.isEmpty()
           || WritePdf(season.standings, QDir(folder).filePath(race::season::SeasonPdfName()), date, error);
}

int WriteSeasonFromCommandLine(const QString &seasonPath)
{
    if (seasonPath.isEmpty()) {
        PrintLine(QStringLiteral("Chybí soubor sezóny: gp_zeva --season SOUBOR"));
        return 1;
    }
    SeasonStandings standings;
    QString error;
    // The first failure, in reading or in writing, leaves its message in error, which is then
    // printed.
    if (!race::season::ReadSeasonStandings(seasonPath, &standings, &error)
        || !WriteSeasonResults(standings, SeasonResultsFolder(seasonPath), QDate::currentDate(), &error)) {
        PrintLine(error);
        return 1;
    }
    // Only after success are the day notes and name warnings printed, still to standard error.
    for (const QString &note : standings.dayNotes + standings.nameWarnings)
        PrintLine(note);
    return 0;
}

} // namespace print
