/*
 * Writes and reads a heat's result file as pairs of name and value lines, and turns the records
 * read into the texts of the result rows. ReadHeatResultFile reads the lines and hands them to
 * ReadHeatRecords, whose records then feed HeatResultWarning and ResultRows. The called-off
 * run-off is a single record with a fixed name; IsCalledOff recognises it among records and
 * IsRunoffRidden among raw lines.
 */
#include "race/results/HeatResultFile.h"

#include "race/TextFile.h"
#include "race/TimeFormat.h"

namespace race {

namespace {

const QString kCalledOffName = QStringLiteral("Jízda zrušena");

} // namespace

QStringList HeatResultLines(const QList<ResultSlot> &places)
{
    QStringList lines;
    for (const ResultSlot &slot : places) {
        lines.append(slot.name);
        // A retirement is written as a whole lap number, and a finish with a decimal comma.
        lines.append(slot.finisher ? FormatDecimalComma(slot.value)
                                   : QString::number(qint64(slot.value)));
    }
    return lines;
}

QStringList CalledOffLines()
{
    return {kCalledOffName, QStringLiteral("00,00")};
}

bool IsCalledOff(const HeatResult &result)
{
    // Only the record count and the name are checked, not the value line.
    return result.records.size() == 1 && result.records.first().name == kCalledOffName;
}

bool IsRunoffRidden(const QStringList &heat7Lines)
{
    // Four lines make two name/value pairs, while the called-off record takes only two lines.
    return heat7Lines.size() >= 4;
}

QString HeatTitle(int heat)
{
    return QStringLiteral("Výsledky %1. jízdy").arg(heat);
}

HeatResult ReadHeatRecords(const QStringList &lines, int lapCount)
{
    // Blank lines at the end that make no record with a name are what an
    // editor leaves behind, not riders.
    qsizetype used = lines.size();
    while (used > 0) {
        // Trims from the end: a blank odd last line counts as a name without a value, and an even
        // tail must end in a blank pair. ["A","12,5","",""] stops at 2, but ["A","12,5","B",""]
        // keeps all four lines, because "B" is not blank.
        if (used % 2 == 1 && lines.at(used - 1).trimmed().isEmpty())
            used -= 1;
        else if (used % 2 == 0 && lines.at(used - 2).trimmed().isEmpty()
                 && lines.at(used - 1).trimmed().isEmpty())
            used -= 2;
        else
            break;
    }

    HeatResult result;
    // Rounds up so that a final name without a value still counts: 5 lines make 3 records. The
    // loop below stops at kMaxHeatResultRows, but this count covers the whole file.
    result.recordsInFile = int((used + 1) / 2);
    for (qsizetype i = 0; i < used && result.records.size() < kMaxHeatResultRows; i += 2) {
        HeatRecord record;
        record.name = lines.at(i);
        record.hasValue = i + 1 < used;
        if (record.hasValue)
            record.value = DecodeValueLine(lines.at(i + 1), lapCount);
        result.records.append(record);
    }
    return result;
}

HeatResultRead ReadHeatResultFile(const QString &path, int lapCount)
{
    const ReadResult file = ReadLines(path);
    HeatResultRead read;
    read.ok = file.ok;
    read.error = file.error;
    if (file.ok)
        read.result = ReadHeatRecords(file.lines, lapCount);
    return read;
}

QString HeatResultWarning(const HeatResult &result, const QString &path)
{
    QStringList parts;
    if (result.recordsInFile > kMaxHeatResultRows)
        parts << QStringLiteral("Soubor \u201E%1\u201C obsahuje %2 výsledků, jízda má nejvýše %3 jezdců. "
                                "Zobrazuje se prvních %3.")
                     .arg(path)
                     .arg(result.recordsInFile)
                     .arg(kMaxHeatResultRows);
    // Only the file's last record can lack its value line, so when the file holds more than ten
    // records, this second warning never shows.
    if (!result.records.isEmpty() && !result.records.constLast().hasValue)
        parts << QStringLiteral("Soubor \u201E%1\u201C je neúplný: u jezdce \u201E%2\u201C chybí řádek "
                                "s časem. Jeho čas se nezobrazuje.")
                     .arg(path, result.records.constLast().name);
    return parts.join(u'\n');
}

QList<ResultRowTexts> ResultRows(const QList<HeatRecord> &records)
{
    // The gaps are measured from the first finisher, who is the winner in
    // every file the heat screen writes.
    const HeatRecord *winner = nullptr;
    for (const HeatRecord &record : records) {
        if (record.hasValue && record.value.finisher) {
            winner = &record;
            break;
        }
    }

    QList<ResultRowTexts> rows;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const HeatRecord &record = records.at(i);
        ResultRowTexts row;
        // Points follow the position alone, so a retired rider or one without a value still gets
        // the points of his row.
        row.points = QString::number(PointsForPlace(int(i) + 1));
        if (!record.hasValue) {
            // time and gap unknown: left empty
        } else if (!record.value.finisher) {
            row.time = QStringLiteral("Odstoupil v %1. kole").arg(record.value.lap);
            row.gap = QStringLiteral("DNF");
        } else {
            row.time = FormatRaceTime(record.value.hundredths);
            // The winner's row repeats his own time, and the other rows show their difference from
            // him. This branch is reached only for a finisher with a value, so winner is always
            // set here.
            row.gap = &record == winner ? row.time
                                        : FormatTimeGap(record.value.hundredths - winner->value.hundredths);
        }
        rows.append(row);
    }
    return rows;
}

} // namespace race
