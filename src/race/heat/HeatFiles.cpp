#include "race/heat/HeatFiles.h"

#include "race/Module1.h"
#include "race/Numbers.h"
#include "race/TextFile.h"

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

// The lines of table.dat for the given score rows.
QStringList TableLinesFor(const ScoreRows &rows)
{
    // TableLines() reads the race state; lend it the new rows for the call.
    const ScoreRows kept = Module1::ScoreTable;
    Module1::ScoreTable = rows;
    QStringList lines = TableLines();
    Module1::ScoreTable = kept;
    return lines;
}

} // namespace

bool LoadHeatSetup(int heat, HeatSetup *setup, QString *error)
{
    using namespace Module1;
    if (heat < 1 || heat > 7) {
        *error = QStringLiteral("Jízda %1 neexistuje; jízdy jsou číslovány 1 až 7.").arg(heat);
        return false;
    }
    if (LapCount < 1 || LapCount > kMaxLanes) {
        *error = CannotRun(heat)
                 + QStringLiteral("Počet kol v konfiguraci je %1; musí být 1 až 10.").arg(LapCount);
        return false;
    }

    const bool runoff = heat == 7;
    const QString path = DataPath(runoff ? QStringLiteral("extra.dat") : LineupFileName(RiderCount));
    const int lineNo = runoff ? 1 : heat;
    const ReadResult file = ReadLines(path);
    if (!file.ok) {
        *error = CannotRun(heat) + file.error;
        return false;
    }
    if (file.lines.size() < lineNo) {
        *error = CannotRun(heat)
                 + QStringLiteral("Soubor \u201E%1\u201C má %2 řádků; nasazení jízdy %3 je na "
                                  "řádku %4, který chybí.")
                       .arg(path)
                       .arg(file.lines.size())
                       .arg(heat)
                       .arg(lineNo);
        return false;
    }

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
    QSet<Int16> seen;
    for (Int16 r : riders) {
        if (r < 1 || r > RiderCount) {
            *error = where + QStringLiteral("startovní číslo %1 není ve startovní listině "
                                            "(platná čísla jsou 1 až %2).")
                                 .arg(r)
                                 .arg(RiderCount);
            return false;
        }
        if (seen.contains(r)) {
            *error = where + QStringLiteral("jezdec se startovním číslem %1 (%2) je v jízdě "
                                            "dvakrát.")
                                 .arg(r)
                                 .arg(RiderNames[size_t(r)]);
            return false;
        }
        seen.insert(r);
        if (ScoreTable[size_t(r)][2] >= 4) {
            *error = where + QStringLiteral("jezdec se startovním číslem %1 (%2) už má odjeté "
                                            "čtyři jízdy; pátou nelze zapsat.")
                                 .arg(r)
                                 .arg(RiderNames[size_t(r)]);
            return false;
        }
    }

    setup->heat = heat;
    setup->lapCount = LapCount;
    setup->riders = riders;
    setup->names.clear();
    for (Int16 r : riders)
        setup->names.append(RiderNames[size_t(r)]);
    return true;
}

bool ConfirmHeat(const HeatRun &run, QString *error)
{
    if (!run.isComplete()) {
        *error = QStringLiteral("Jízda ještě není dokončena; výsledky nelze potvrdit.");
        return false;
    }
    const int heat = run.setup().heat;
    const QList<ResultSlot> places = run.results();
    ScoreRows scores = Module1::ScoreTable;
    if (!ApplyHeatToScores(&scores, places, heat, error))
        return false;
    const QList<PendingFile> files = {
        {DataPath(HeatFileName(heat)), HeatResultLines(places)},
        {DataPath(QStringLiteral("table.dat")), TableLinesFor(scores)},
    };
    if (!WriteFiles(files, error))
        return false;
    Module1::ScoreTable = scores;
    return true;
}

} // namespace race
