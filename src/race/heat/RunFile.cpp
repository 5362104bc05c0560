/*
 * Keeps a heat's run on disk as text lines so that an unfinished heat can be rebuilt. RunFileLines
 * writes the three head lines for heat, laps and line-up, then one line per recorded action, with
 * START as milliseconds since midnight and each lap or retirement as lane and elapsed time.
 * ParseRunLines checks only the format and turns the lines into a RunRecord. RecoverRun then
 * compares that record with the current set-up and replays its actions to rebuild the HeatRun.
 * CheckRunFile chains the existence checks, reading and parsing to classify a run file, and
 * ResumeMs works out where the race clock stands after a restart.
 */
#include "race/heat/RunFile.h"
#include "race/CzechCount.h"

#include "race/DataFiles.h"
#include "race/Numbers.h"
#include "race/FileWrites.h"
#include "race/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace race {

namespace {

// One day in milliseconds; START times must be below it, and ResumeMs wraps across midnight with
// it.
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

const QString kHeatTag = QStringLiteral("JIZDA");
const QString kLapsTag = QStringLiteral("KOL");
const QString kLineupTag = QStringLiteral("NASAZENI");
const QString kStartTag = QStringLiteral("START");
const QString kLapTag = QStringLiteral("KOLO");
const QString kRetireTag = QStringLiteral("DNF");

// Milliseconds as seconds with a decimal comma and three decimals.
QString FormatMs(qint64 ms)
{
    // 61,250 ms gives "61,250" and 5 ms gives "0,005"; the fraction is zero-padded to three
    // digits.
    return QStringLiteral("%1,%2").arg(ms / 1000).arg(ms % 1000, 3, 10, QChar(u'0'));
}

bool ParseMs(const QString &text, qint64 *ms)
{
    // Up to nine whole digits and exactly three decimals; "61,25" and "61.250" do not match.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,9}),(\\d{3})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    *ms = m.captured(1).toLongLong() * 1000 + m.captured(2).toLongLong();
    return true;
}

bool ParseSmall(const QString &text, int low, int high, int *value)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{1,3}$"));
    if (!digits.match(text).hasMatch())
        return false;
    *value = text.toInt();
    return *value >= low && *value <= high;
}

QString AtLine(const QString &path, qsizetype line)
{
    // Prefix for error messages, naming the file and its 1-based line.
    return QStringLiteral("Soubor \u201E%1\u201C, řádek %2: ").arg(path).arg(line);
}

} // namespace

QStringList RunFileLines(const HeatRun &run)
{
    const HeatSetup &setup = run.setup();
    QStringList lines = {
        kHeatTag + u' ' + QString::number(setup.heat),
        kLapsTag + u' ' + QString::number(setup.lapCount),
        kLineupTag + u' ' + FormatCommaList(setup.riders),
    };
    for (const HeatAction &action : run.actions()) {
        switch (action.kind) {
        case HeatAction::Kind::Start:
            // START is stored as a time of day rounded to whole milliseconds; ParseRunLines
            // divides it back into seconds.
            lines << kStartTag + u' ' + FormatMs(qRound64(action.timeOfDay * 1000.0));
            break;
        case HeatAction::Kind::Lap:
            lines << QStringLiteral("%1 %2 %3").arg(kLapTag).arg(action.lane).arg(FormatMs(action.ms));
            break;
        case HeatAction::Kind::Retire:
            lines << QStringLiteral("%1 %2 %3").arg(kRetireTag).arg(action.lane).arg(FormatMs(action.ms));
            break;
        }
    }
    return lines;
}

bool ParseRunLines(const QStringList &lines, int heat, const QString &path, RunRecord *record,
                   QString *error)
{
    // Filled locally and copied to *record only on success, so a failed parse leaves the caller's
    // record unchanged.
    RunRecord r;
    auto fail = [&](qsizetype line, const QString &problem) {
        *error = AtLine(path, line) + problem;
        return false;
    };
    if (lines.isEmpty()) {
        *error = QStringLiteral("Soubor \u201E%1\u201C je prázdný.").arg(path);
        return false;
    }
    // The fixed head: heat, laps, line-up, START.
    const QStringList heads = {kHeatTag, kLapsTag, kLineupTag, kStartTag};
    for (qsizetype i = 0; i < heads.size(); ++i) {
        const qsizetype lineNo = i + 1;
        if (i >= lines.size())
            return fail(lineNo, QStringLiteral("chybí záznam %1; soubor je neúplný.").arg(heads.at(i)));
        const QString &line = lines.at(i);
        // The tag must be followed by exactly one space; a lone "JIZDA" or a lower-case tag is
        // rejected.
        const QString prefix = heads.at(i) + u' ';
        if (!line.startsWith(prefix))
            return fail(lineNo, QStringLiteral("očekáván záznam %1, nalezeno \u201E%2\u201C.")
                                    .arg(heads.at(i), line));
        const QString value = line.mid(prefix.size());
        switch (i) {
        case 0:
            // The heat number must also be the one the caller expects, so a file renamed to
            // another heat is rejected.
            if (!ParseSmall(value, 1, kHeatCount, &r.heat) || r.heat != heat)
                return fail(lineNo, QStringLiteral("záznam patří jízdě \u201E%1\u201C, ne jízdě %2.")
                                        .arg(value).arg(heat));
            break;
        case 1:
            if (!ParseSmall(value, 1, kMaxLaps, &r.lapCount))
                return fail(lineNo, QStringLiteral("počet kol \u201E%1\u201C není číslo 1 až 10.")
                                        .arg(value));
            break;
        case 2:
            r.riders = ParseCommaList(value);
            // The parsed list must format back to exactly the same text, so extra spaces, a
            // missing trailing separator or any other spelling that FormatCommaList would not
            // produce are rejected.
            if (r.riders.isEmpty() || r.riders.size() > kMaxLanes
                || FormatCommaList(r.riders) != value)
                return fail(lineNo, QStringLiteral("nasazení \u201E%1\u201C není seznam 1 až 10 "
                                                   "startovních čísel zakončených čárkou.")
                                        .arg(value));
            break;
        case 3: {
            qint64 ms = 0;
            // A START of 86,400,000 ms or more is not a time of day.
            if (!ParseMs(value, &ms) || ms >= kDayMs)
                return fail(lineNo, QStringLiteral("čas startu \u201E%1\u201C není denní čas v "
                                                   "sekundách (například 36125,480).")
                                        .arg(value));
            r.actions << HeatAction::Start(double(ms) / 1000.0);
            break;
        }
        }
    }

    // Elapsed times start at 0 and must not decrease from one action line to the next, matching
    // the check in lapPress and retire.
    qint64 last = 0;
    for (qsizetype i = heads.size(); i < lines.size(); ++i) {
        const qsizetype lineNo = i + 1;
        const QStringList parts = lines.at(i).split(u' ');
        const bool lap = parts.value(0) == kLapTag;
        // Exactly three space-separated fields; a double space makes an empty field and fails
        // here.
        if (parts.size() != 3 || (!lap && parts.value(0) != kRetireTag))
            return fail(lineNo, QStringLiteral("neznámý záznam \u201E%1\u201C (očekáváno "
                                               "\u201EKOLO dráha čas\u201C nebo "
                                               "\u201EDNF dráha čas\u201C).")
                                    .arg(lines.at(i)));
        int lane = 0;
        // Lanes are checked only against the line-up's size; whether a lap or retirement is
        // possible is left to the replay in RecoverRun.
        if (!ParseSmall(parts.at(1), 1, int(r.riders.size()), &lane))
            return fail(lineNo, QStringLiteral("dráha \u201E%1\u201C není v nasazení (dráhy 1 až %2).")
                                    .arg(parts.at(1))
                                    .arg(r.riders.size()));
        qint64 ms = 0;
        if (!ParseMs(parts.at(2), &ms))
            return fail(lineNo, QStringLiteral("čas \u201E%1\u201C není počet sekund od startu "
                                               "(například 61,250).")
                                    .arg(parts.at(2)));
        if (ms < last)
            return fail(lineNo, QStringLiteral("čas %1 je dřívější než čas předchozího záznamu.")
                                    .arg(parts.at(2)));
        last = ms;
        r.actions << (lap ? HeatAction::Lap(lane, ms) : HeatAction::Retire(lane, ms));
    }
    *record = r;
    return true;
}

bool RecoverRun(const DataFolder &data, const HeatSetup &setup, const RunRecord &record,
                HeatRun *run, QString *error)
{
    const QString path = data.run(record.heat);
    // The record must match the current set-up in heat, laps and line-up, or the replay would
    // count a different race.
    if (record.heat != setup.heat) {
        *error = QStringLiteral("Záznam \u201E%1\u201C patří jízdě %2, ne jízdě %3.")
                     .arg(path)
                     .arg(record.heat)
                     .arg(setup.heat);
        return false;
    }
    if (record.lapCount != setup.lapCount) {
        const CzechForms laps{QStringLiteral("kolo"), QStringLiteral("kola"), QStringLiteral("kol")};
        *error = QStringLiteral("Jízda v záznamu \u201E%1\u201C se jela na %2, konfigurace teď "
                                "udává %3.")
                     .arg(path)
                     .arg(CzechCount(record.lapCount, laps))
                     .arg(CzechCount(setup.lapCount, laps));
        return false;
    }
    if (record.riders != setup.riders) {
        *error = QStringLiteral("Nasazení v záznamu \u201E%1\u201C (%2) se liší od nasazení "
                                "jízdy %3 v souborech závodu (%4).")
                     .arg(path, FormatCommaList(record.riders))
                     .arg(setup.heat)
                     .arg(FormatCommaList(setup.riders));
        return false;
    }
    HeatRun rebuilt(setup);
    for (qsizetype i = 0; i < record.actions.size(); ++i) {
        // Replay stops at the first action the run refuses, such as a press on a finished or
        // retired lane.
        if (!rebuilt.apply(record.actions.at(i))) {
            const HeatAction &a = record.actions.at(i);
            // The head takes lines 1 to 3, START is line 4.
            *error = AtLine(path, i + 4)
                     + QStringLiteral("%1 na dráze %2 nelze provést: jezdec už dojel nebo "
                                      "odstoupil.")
                           .arg(a.kind == HeatAction::Kind::Retire ? QStringLiteral("odstoupení")
                                                                   : QStringLiteral("kolo"))
                           .arg(a.lane);
            return false;
        }
    }
    *run = rebuilt;
    return true;
}

qint64 ResumeMs(const HeatAction &start, qint64 nowTimeOfDayMs, qint64 lastActionMs)
{
    // Elapsed time by the wall clock since START. Example: START at 23:59:00 (86,340,000 ms) and a
    // restart at 00:01:00 (60,000 ms) give -86,280,000, which wraps to 120,000.
    qint64 since = nowTimeOfDayMs - qRound64(start.timeOfDay * 1000.0);
    if (since < 0) {
        // Earlier by the clock than START: past midnight, when that leaves
        // at most half a day since START; otherwise the clock was set back
        // (a time sync at the restart, say), and the time since START is
        // not known beyond the last action.
        since = since + kDayMs <= kDayMs / 2 ? since + kDayMs : 0;
    }
    // The clock never resumes before the last recorded action.
    return std::max(since, lastActionMs);
}

bool WriteRunFile(const DataFolder &data, const HeatRun &run, QString *error)
{
    // The whole file is rewritten from the run's full action list each time.
    return WriteLines(data.run(run.setup().heat), RunFileLines(run), error);
}

bool RunFileExists(const DataFolder &data, int heat)
{
    return QFileInfo::exists(data.run(heat));
}

bool RemoveRunFile(const DataFolder &data, int heat, QString *error)
{
    QFile file(data.run(heat));
    // A file that is already missing counts as removed.
    if (!file.exists() || file.remove())
        return true;
    if (error)
        *error = QStringLiteral("Soubor \u201E%1\u201C nelze smazat: %2")
                     .arg(file.fileName(), file.errorString());
    return false;
}

bool BackUpRunFile(const DataFolder &data, int heat, QString *error)
{
    // If the copy fails the run file is left in place; it is removed only once the backup exists.
    if (!CopyFileReplacing(data.run(heat), data.backup(files::Run(heat)), error))
        return false;
    return RemoveRunFile(data, heat, error);
}

RunFileCheck CheckRunFile(const DataFolder &data, int heat)
{
    RunFileCheck check;
    const QString path = data.run(heat);
    // No run file: the check is returned as default-constructed.
    if (!QFileInfo::exists(path))
        return check;
    // If the file data.heat gives for this heat exists, the run file is Stale and is not read.
    if (FileExists(data.heat(heat))) {
        check.state = RunFileCheck::State::Stale;
        return check;
    }
    // The state stays Damaged unless both reading and parsing succeed.
    check.state = RunFileCheck::State::Damaged;
    const ReadResult file = ReadLines(path);
    if (!file.ok) {
        check.error = file.error;
        return check;
    }
    if (!ParseRunLines(file.lines, heat, path, &check.record, &check.error))
        return check;
    check.state = RunFileCheck::State::Unfinished;
    return check;
}

} // namespace race
