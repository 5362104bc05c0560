/*
 * Loads and checks the line-up of one heat before it is run. LoadHeatSetup checks the heat number
 * and laps first. It then picks the file, the line-up file for the rider count or data.extra() for
 * the run-off, reads the heat's line and parses its start numbers. Each number is checked against
 * the start list and the score rows, and setup is written only when every check passes. Each
 * failure puts a Czech message into error. Past the first check, that message opens with the heat
 * that cannot run, and line-up faults also name the file and line.
 */
#include "race/heat/HeatFiles.h"
#include "race/CzechCount.h"

#include "race/DataFiles.h"
#include "race/Numbers.h"
#include "race/TextFile.h"
#include "race/draw/DriverList.h"

#include <QSet>

namespace race {

namespace {

QString CannotRun(int heat)
{
    return QStringLiteral("Jízdu %1 nelze spustit.\n").arg(heat);
}

QString AtLine(const QString &path, int line)
{
    return QStringLiteral("Soubor \u201E%1\u201C, řádek %2: ").arg(path).arg(line);
}

} // namespace

bool LoadHeatSetup(const DataFolder &data, int lapCount, const QStringList &names,
                   const QList<ScoreRow> &scores, int heat, HeatSetup *setup, QString *error)
{
    const int riderCount = int(names.size());
    // This is checked first, so a bad heat number is reported without the CannotRun prefix.
    if (heat < 1 || heat > kHeatCount) {
        *error = QStringLiteral("Jízda %1 neexistuje; jízdy jsou číslovány 1 až 7.").arg(heat);
        return false;
    }
    if (lapCount < 1 || lapCount > kMaxLaps) {
        *error = CannotRun(heat)
                 + QStringLiteral("Počet kol v konfiguraci je %1; musí být 1 až 10.").arg(lapCount);
        return false;
    }

    const bool runoff = heat == kRunoffHeat;
    // The run-off is exempt because it reads data.extra(), which does not depend on the rider
    // count.
    if (!runoff && riderCount < kMinRiders) {
        // No line-up file is prepared for such a field: say what is wrong
        // rather than that its file is missing.
        *error = CannotRun(heat) + draw::TooFewRiders(riderCount, QStringLiteral("Ve startovní listině"))
                 + QStringLiteral("\n\nDoplňte jména jezdců do souboru \u201E%1\u201C, dvojklikem na "
                                  "\u201EReset\u201C na hlavní obrazovce vraťte závod před losování a "
                                  "losujte znovu.")
                       .arg(data.drivers());
        return false;
    }
    const QString path = runoff ? data.extra() : data.lineup(riderCount);
    const int lineNo = runoff ? 1 : heat;
    const ReadResult file = ReadLines(path);
    if (!file.ok) {
        *error = CannotRun(heat) + file.error;
        return false;
    }
    // A file with 2 lines fails here for heat 3, and the message names both how many lines there
    // are and which line is missing.
    if (file.lines.size() < lineNo) {
        *error = CannotRun(heat)
                 + QStringLiteral("Soubor \u201E%1\u201C má %2; nasazení jízdy %3 je na "
                                  "řádku %4, který chybí.")
                       .arg(path)
                       .arg(CzechCount(file.lines.size(), {QStringLiteral("řádek"), QStringLiteral("řádky"),
                                                           QStringLiteral("řádků")}))
                       .arg(heat)
                       .arg(lineNo);
        return false;
    }

    // An empty result is reported with the hint that every number must end with a comma.
    const QList<Int16> riders = ParseCommaList(file.lines.at(lineNo - 1));
    const QString where = CannotRun(heat) + AtLine(path, lineNo);
    if (riders.isEmpty()) {
        *error = where + QStringLiteral("nasazení neobsahuje žádné startovní číslo (každé číslo "
                                        "musí být zakončeno čárkou).");
        return false;
    }
    if (riders.size() > kMaxLanes) {
        *error = where + QStringLiteral("nasazení má %1 jezdců; v jízdě jich může být "
                                        "nejvýše 10.")
                             .arg(riders.size());
        return false;
    }
    // Each rider is checked in turn for range, then repetition, then heats ridden, and the first
    // failing rider stops the load.
    QSet<Int16> seen;
    for (Int16 r : riders) {
        if (r < 1 || r > riderCount) {
            *error = where + QStringLiteral("startovní číslo %1 není ve startovní listině "
                                            "(platná čísla jsou 1 až %2).")
                                 .arg(r)
                                 .arg(riderCount);
            return false;
        }
        if (seen.contains(r)) {
            *error = where + QStringLiteral("jezdec se startovním číslem %1 (%2) je v jízdě "
                                            "dvakrát.")
                                 .arg(r)
                                 .arg(names.value(r - 1));
            return false;
        }
        seen.insert(r);
        // r has already been checked against the start list, so r - 1 indexes names; scores.value
        // still gives a default row when the score list is shorter than the start list.
        if (scores.value(r - 1).heatsRidden >= kMaxHeatsPerRider) {
            *error = where + QStringLiteral("jezdec se startovním číslem %1 (%2) už má odjeté "
                                            "čtyři jízdy; pátou nelze zapsat.")
                                 .arg(r)
                                 .arg(names.value(r - 1));
            return false;
        }
    }

    // setup is touched only from here on, after every check, so a failed load leaves it as it was.
    setup->heat = heat;
    setup->lapCount = lapCount;
    setup->riders = riders;
    // names is cleared and refilled in line-up order, so setup->names at k belongs to
    // setup->riders at k.
    setup->names.clear();
    for (Int16 r : riders)
        setup->names.append(names.value(r - 1));
    return true;
}

} // namespace race
