/*
 * Turns the results model into CSV bytes and reads such bytes back. The three sheet builders each
 * make a header row and one row per entry, pass every name through GuardName themselves, and hand
 * the rows to CsvBytes. CsvBytes puts the byte-order mark first, quotes each field as CsvField
 * decides, joins the fields with ";" and ends each row with CR LF. ParseCsv undoes both the
 * quoting and the guard, so a name written by CsvNameField reads back as it was given.
 */
#include "race/results/CsvExport.h"

#include "race/Numbers.h"

namespace race {

namespace {

// A text a spreadsheet would take for a formula (a tab or a carriage return
// before the formula too), or one beginning with the apostrophe the guard
// itself adds. A lone "-" (a heat not ridden) is none.
bool NeedsGuard(const QString &text)
{
    // Two characters at least are needed, so a lone "=" or "-" stays bare. For example, "=SUM(A1)"
    // and "'x" are guarded, while "-" and "Novák" are not.
    return text.size() > 1 && QStringLiteral("=+-@\t\r'").contains(text.front());
}

// Hundredths become seconds: 3127 becomes 31.27, which FormatDecimalComma writes with a comma.
QString Seconds(std::int64_t hundredths)
{
    return FormatDecimalComma(double(hundredths) / 100.0);
}

} // namespace

QString GuardName(const QString &name)
{
    // Guarding "'x" gives "''x". ParseCsv removes only the first apostrophe, because the remaining
    // "'x" itself needs the guard, so the name reads back as "'x".
    return NeedsGuard(name) ? u'\'' + name : name;
}

QByteArray CsvBytes(const QList<QStringList> &rows)
{
    // Every file starts with the byte-order mark, and ParseCsv strips it again.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QStringList &row : rows) {
        QStringList fields;
        for (const QString &text : row)
            fields << CsvField(text);
        bytes += fields.join(u';').toUtf8() + "\r\n";
    }
    return bytes;
}

QString CsvField(const QString &text)
{
    // Blanks at either end also force quotes, because the text then differs from its trimmed form.
    // Quotes inside are doubled, so a"b is written as "a""b".
    const bool quoted = text.contains(u';') || text.contains(u'"') || text.contains(u'\n')
                        || text.contains(u'\r') || text != text.trimmed();
    if (!quoted)
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString CsvNameField(const QString &name)
{
    return CsvField(GuardName(name));
}

QList<QStringList> ParseCsv(const QByteArray &bytes)
{
    // A row ends only at CR LF, and a bare LF or CR outside quotes stays in the field. Inside
    // quotes, ";" and line breaks are text, and a doubled quote is one quote.
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool inQuotes = false;
    const auto endField = [&] {
        // The guard is undone only when the rest would itself need it, mirroring GuardName: "'=1"
        // gives "=1", but "'abc" keeps its apostrophe.
        if (field.size() > 1 && field.startsWith(u'\'') && NeedsGuard(field.mid(1)))
            field.remove(0, 1);
        row << field;
        field.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
        } else if (c == u';') {
            endField();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            endField();
            rows << row;
            row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // A last row without a closing CR LF is still kept. After a final CR LF, both the field and
    // the row are empty, so no empty row is added.
    if (!field.isEmpty() || !row.isEmpty()) {
        endField();
        rows << row;
    }
    return rows;
}

QByteArray StartListCsv(const RaceResults &results)
{
    QList<QStringList> rows{{QStringLiteral("Číslo"), QStringLiteral("Jméno")}};
    for (const StartListEntry &entry : results.startList)
        rows << QStringList{QString::number(entry.startNumber), GuardName(entry.name)};
    return CsvBytes(rows);
}

QByteArray HeatCsv(const HeatSheet &sheet)
{
    // There are as many lap columns as the row with the most laps has. Shorter rows simply end
    // sooner, with no empty fields.
    int lapColumns = 0;
    for (const HeatSheetRow &row : sheet.rows)
        lapColumns = qMax(lapColumns, int(row.laps.size()));
    QStringList header{QStringLiteral("Pořadí"), QStringLiteral("Číslo"), QStringLiteral("Jméno"),
                       QStringLiteral("Čas [s]"), QStringLiteral("Ztráta"), QStringLiteral("Čas v sekundách"),
                       QStringLiteral("Body"), QStringLiteral("Kola"),
                       QStringLiteral("Nejrychlejší kolo jízdy (číslo kola)")};
    // The run-off scores nothing: no points column.
    const qsizetype pointsColumn = 6;
    // The header and each row drop the same index 6 ("Body"), so the columns stay aligned.
    if (!sheet.scored)
        header.removeAt(pointsColumn);
    for (int lap = 1; lap <= lapColumns; ++lap)
        header << QStringLiteral("%1. kolo [s]").arg(lap);
    QList<QStringList> rows{header};
    for (const HeatSheetRow &row : sheet.rows) {
        QString fastest;
        QStringList laps;
        for (qsizetype i = 0; i < row.laps.size(); ++i) {
            laps << Seconds(row.laps.at(i).hundredths);
            // The fastest column holds the 1-based number of the lap flagged fastest; if several
            // laps are flagged, the last one wins.
            if (row.laps.at(i).fastest)
                fastest = QString::number(i + 1);
        }
        // A start number of 0 or below leaves the cell empty, and seconds are written only for
        // finishers.
        QStringList fields{QString::number(row.place), row.startNumber > 0 ? QString::number(row.startNumber) : QString(),
                           GuardName(row.name), row.time, row.gap,
                           row.finisher ? Seconds(row.hundredths) : QString(),
                           row.pointsText, QString::number(row.lapsRidden), fastest};
        if (!sheet.scored)
            fields.removeAt(pointsColumn);
        rows << fields + laps;
    }
    return CsvBytes(rows);
}

QByteArray StandingsCsv(const RaceResults &results)
{
    QList<QStringList> rows{{QStringLiteral("Pořadí"), QStringLiteral("Číslo"), QStringLiteral("Jméno"),
                             QStringLiteral("Body"), QStringLiteral("J1"), QStringLiteral("J2"),
                             QStringLiteral("J3"), QStringLiteral("DJ")}};
    // The rank is written as a plain number, not as the position text the web page shows.
    for (const StandingsEntry &entry : results.standings)
        rows << QStringList{QString::number(entry.rank), QString::number(entry.startNumber), GuardName(entry.name),
                            entry.pointsText, entry.heatPlaces[0], entry.heatPlaces[1],
                            entry.heatPlaces[2], entry.runoffPlace};
    return CsvBytes(rows);
}

} // namespace race
