#include "race/results/ResultsModel.h"

#include "race/DataFiles.h"
#include "race/RaceDay.h"
#include "race/RaceShape.h"
#include "race/RiderGender.h"
#include "race/Scoring.h"
#include "race/TimeFormat.h"
#include "race/results/HeatResultFile.h"
#include "race/results/LapFile.h"
#include "race/results/StandingsRows.h"

namespace race {

namespace {

// The laps of a rider from his lap presses: each the time since the press
// before, the first since START. Every press is cut to whole hundredths as
// the result file cuts the finish time, and a finisher's last press is his
// time as the result file holds it, so his laps add up to his time.
QList<LapTime> LapsFromPresses(const QList<std::int64_t> &pressMs, const HeatSheetRow &row)
{
    QList<LapTime> laps;
    std::int64_t previous = 0;
    for (qsizetype i = 0; i < pressMs.size(); ++i) {
        const bool finish = row.finisher && i == pressMs.size() - 1;
        const std::int64_t at = finish ? row.hundredths : pressMs.at(i) / 10;
        const std::int64_t lap = at - previous;
        laps.append({lap, FormatExportTime(lap), false});
        previous = at;
    }
    return laps;
}

// The number a rank label starts with: 2 for "2." and for "2-4.".
int RankNumber(const QString &label)
{
    qsizetype digits = 0;
    while (digits < label.size() && label.at(digits).isDigit())
        ++digits;
    return label.left(digits).toInt();
}

void MarkFastestLap(QList<HeatSheetRow> *rows)
{
    LapTime *fastest = nullptr;
    for (HeatSheetRow &row : *rows) {
        for (LapTime &lap : row.laps) {
            if (!fastest || lap.hundredths < fastest->hundredths)
                fastest = &lap;
        }
    }
    if (fastest)
        fastest->fastest = true;
}

HeatSheet ReadHeatSheet(const RaceDay &day, int heat, QStringList *problems)
{
    HeatSheet sheet;
    sheet.heat = heat;
    // The run-off only breaks the tie: every sheet that leaves the screen
    // heads it so and shows no points for it.
    sheet.scored = heat != kRunoffHeat;
    sheet.title = sheet.scored ? HeatTitle(heat) : QStringLiteral("Rozjížďka o vítěze");
    const QString resultPath = day.folder().heat(heat);
    const HeatResultRead read = ReadHeatResultFile(resultPath, day.lapCount());
    if (!read.ok) {
        problems->append(read.error);
        return sheet;
    }
    const QList<HeatRecord> &records = read.result.records;
    if (heat == kRunoffHeat && IsCalledOff(read.result)) {
        sheet.calledOff = true;
        return sheet;
    }
    const LapFileRead laps = ReadLapFile(day.folder().laps(heat));
    if (!laps.ok)
        problems->append(laps.error);
    sheet.hasLapTimes = laps.ok && !laps.missing;

    const QStringList names = day.riderNames();
    const QList<ResultRowTexts> texts = ResultRows(records);
    // Gaps are measured from the first finisher, as on the results screen.
    const HeatRecord *winner = nullptr;
    for (const HeatRecord &record : records) {
        if (!winner && record.hasValue && record.value.finisher)
            winner = &record;
    }
    QList<HeatSheetRow> finishers;
    QList<HeatSheetRow> retired;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const HeatRecord &record = records.at(i);
        HeatSheetRow row;
        row.place = int(i) + 1;
        row.name = record.name;
        row.startNumber = int(names.indexOf(record.name)) + 1;
        row.finisher = record.hasValue && record.value.finisher;
        row.hundredths = row.finisher ? record.value.hundredths : 0;
        if (row.finisher) {
            row.time = FormatExportTime(row.hundredths);
            if (&record != winner)
                row.gap = FormatExportGap(row.hundredths - winner->value.hundredths);
        } else {
            row.retiredLap = record.hasValue ? record.value.lap : 0;
            // Outside the operator's screen a woman retires as a woman.
            row.time = record.hasValue ? RetiredInLap(record.name, row.retiredLap) : texts.at(i).time;
            row.gap = texts.at(i).gap;
        }
        if (sheet.scored) {
            row.points = PointsForPlace(row.place);
            row.pointsText = texts.at(i).points;
        }
        row.placeText = row.finisher ? QStringLiteral("%1.").arg(row.place) : QStringLiteral("DNF");
        // Without lap times the laps ridden follow from the result: all of
        // them for a finisher, those before his retirement lap otherwise.
        if (record.hasValue)
            row.lapsRidden = row.finisher ? day.lapCount() : qMax(0, record.value.lap - 1);
        for (const RiderLaps &rider : laps.riders) {
            if (row.startNumber > 0 && rider.rider == row.startNumber) {
                row.laps = LapsFromPresses(rider.pressMs, row);
                row.lapsRidden = int(rider.pressMs.size());
            }
        }
        (row.finisher ? finishers : retired).append(row);
    }
    sheet.rows = finishers + retired;
    MarkFastestLap(&sheet.rows);
    return sheet;
}

} // namespace

RaceResults BuildRaceResults(const RaceDay &day)
{
    RaceResults results;
    const QStringList names = day.riderNames();
    for (qsizetype i = 0; i < names.size(); ++i)
        results.startList.append({int(i) + 1, names.at(i)});
    for (int heat = 1; heat <= kHeatCount; ++heat) {
        if (day.heatRidden(heat))
            results.heats.append(ReadHeatSheet(day, heat, &results.problems));
    }
    const QList<StandingsRow> rows = StandingsRows(day);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const StandingsRow &row = rows.at(i);
        StandingsEntry entry;
        entry.position = row.rank;
        entry.rank = RankNumber(row.rank);
        entry.startNumber = day.rankedRider(int(i) + 1);
        entry.name = row.name;
        entry.points = day.score(entry.startNumber).points;
        entry.pointsText = row.points;
        entry.heatPlaces = {row.places[0], row.places[1], row.places[2]};
        entry.runoffPlace = row.places[3];
        results.standings.append(entry);
    }
    if (day.isFinished())
        results.champion = day.championName();
    return results;
}

} // namespace race
