/*
 * Collects a heat's lap presses per rider and writes and reads them as a lap file, one line per
 * rider. Each line holds the rider's number, then his press times in seconds after START with a
 * decimal comma, all separated by ";". RecordedLaps builds the list from a run, LapFileLines
 * writes it, and ReadLapFile parses it back into milliseconds.
 */
#include "race/results/LapFile.h"

#include "race/Numbers.h"
#include "race/TextFile.h"
#include "race/heat/HeatRun.h"

#include <cmath>

namespace race {

QList<RiderLaps> RecordedLaps(const HeatRun &run)
{
    QList<RiderLaps> laps;
    // One entry is made per rider in line-up order, so lane N is index N-1. Only lap presses on
    // lanes within the line-up are kept; START and DNF actions are skipped.
    for (const Int16 rider : run.setup().riders)
        laps.append(RiderLaps{rider, {}});
    for (const HeatAction &action : run.actions()) {
        if (action.kind == HeatAction::Kind::Lap && action.lane >= 1 && action.lane <= laps.size())
            laps[action.lane - 1].pressMs.append(action.ms);
    }
    return laps;
}

QStringList LapFileLines(const QList<RiderLaps> &laps)
{
    QStringList lines;
    for (const RiderLaps &rider : laps) {
        QStringList fields{QString::number(rider.rider)};
        for (const std::int64_t ms : rider.pressMs)
            fields.append(FormatDecimalComma(double(ms) / 1000.0));
        lines.append(fields.join(u';'));
    }
    return lines;
}

namespace {

bool ParseSeconds(const QString &text, std::int64_t *ms)
{
    bool ok = false;
    // Accepts a comma or a dot and rounds to whole milliseconds, so "61,250" gives 61250.
    // Negative, non-finite or above-1e9 values fail.
    const double seconds = QString(text).replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0.0 || seconds > 1.0e9)
        return false;
    *ms = std::llround(seconds * 1000.0);
    return true;
}

} // namespace

LapFileRead ReadLapFile(const QString &path)
{
    LapFileRead read;
    const ReadResult file = ReadLines(path);
    // A missing file is not an error: it reads as ok, flagged missing, with no riders.
    if (file.missing) {
        read.ok = true;
        read.missing = true;
        return read;
    }
    if (!file.ok) {
        read.error = file.error;
        return read;
    }
    QStringList lines = file.lines;
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u';');
        RiderLaps rider;
        bool ok = ParseStrictInt(fields.first().trimmed(), &rider.rider);
        for (qsizetype f = 1; ok && f < fields.size(); ++f) {
            std::int64_t ms = 0;
            ok = ParseSeconds(fields[f].trimmed(), &ms);
            rider.pressMs.append(ms);
        }
        // One bad field fails the whole read, and the message names the 1-based line.
        if (!ok) {
            read.error = ReadErrorMessage(
                path, QStringLiteral("na řádku %1 nejsou časy kol.").arg(i + 1));
            return read;
        }
        read.riders.append(rider);
    }
    read.ok = true;
    return read;
}

} // namespace race
