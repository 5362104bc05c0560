/*
 * Holds the race day in memory and keeps it in step with the data folder. loadFrom reads the
 * configuration, roster and table, and rank recomputes the standings. Each changing operation
 * writes its files first; only after the write succeeds does it update memory and emit changed. A
 * load for writing asks the folder question, takes the folder lock and completes an interrupted
 * group write before anything is read. A load for reading refuses while a write plan exists.
 */
#include "race/RaceDay.h"

#include "race/DataFiles.h"
#include "race/Numbers.h"
#include "race/Outside.h"
#include "race/ResetFiles.h"
#include "race/FolderLock.h"
#include "race/FileWrites.h"
#include "race/TextFile.h"
#include "race/draw/DriverList.h"
#include "race/heat/HeatFiles.h"
#include "race/heat/RunFileKeeper.h"
#include "race/results/HeatResultFile.h"
#include "race/results/LapFile.h"

#include <QDir>
#include <QFileInfo>

namespace race {

RaceDay::RaceDay(QObject *parent)
    : QObject(parent)
{
}

namespace {

// Why a state file cannot be what it seems: a link, a folder or a device in
// its place. Empty when it is a regular file or absent.
QString KindProblem(const QString &path)
{
    // The link test comes first because QFileInfo follows links, so a link to a regular file would
    // otherwise pass as a file.
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("Soubor \u201E%1\u201C je symbolický odkaz; program přes odkazy "
                              "nečte ani nezapisuje.")
            .arg(path);
    if (info.exists() && !info.isFile())
        return QStringLiteral("Soubor \u201E%1\u201C není obyčejný soubor (je to složka nebo "
                              "zařízení).")
            .arg(path);
    return {};
}

} // namespace

bool RaceDay::load(const QString &configPath, QString *error)
{
    return loadFrom(configPath, true, error);
}

bool RaceDay::loadToRead(const QString &configPath, QString *error)
{
    return loadFrom(configPath, false, error);
}

bool RaceDay::loadFrom(const QString &configPath, bool toWrite, QString *error)
{
    // Clearing first means that any failure below leaves an empty race day, although m_configPath
    // is set to the path just tried.
    clear();
    m_configPath = configPath;
    Config config;
    if (!ReadConfig(configPath, &config, error))
        return false;
    // Only a writing load asks this question; loadToRead never stops here.
    if (toWrite && m_folderQuestion) {
        const QString question = DataFolderElsewhereQuestion(configPath, config);
        if (!question.isEmpty() && !m_folderQuestion(question)) {
            error->clear();
            return false;
        }
    }
    const DataFolder data(config.dataDir);
    const QString folder = data.folder();
    if (!QFileInfo(folder).isDir()) {
        *error = MissingDataFolderMessage(configPath, folder);
        return false;
    }
    FolderLock lock;
    QString planNotice;
    if (toWrite) {
        // The lock is taken before the plan is completed, so a second copy on the same folder is
        // refused before it could finish the same interrupted write.
        if (!lock.take(data, error, m_lockQuestion))
            return false;
        if (!CompleteInterruptedWrites(data, error, &planNotice))
            return false;
    } else if (const QFileInfo plan(data.file(files::WritePlan())); plan.exists() || plan.isSymLink()) {
        *error = QStringLiteral("Zápis právě probíhá, zkuste to znovu.");
        return false;
    }
    for (const QString &name : StateFileNames()) {
        if (const QString problem = KindProblem(data.file(name)); !problem.isEmpty()) {
            *error = problem + QStringLiteral("\nOdstraňte ho nebo ho nahraďte souborem.");
            return false;
        }
    }
    QStringList names;
    QList<ScoreRow> scores;
    QStringList warnings;
    const QString rosterPath = data.roster();
    // Without roster.dat the race loads with no riders. With it, table.dat must exist and is read
    // for exactly as many riders as the roster names.
    if (FileExists(rosterPath)) {
        if (!ReadRoster(rosterPath, &names, error))
            return false;
        const QString tablePath = data.table();
        if (!FileExists(tablePath)) {
            *error = QStringLiteral("Startovní listina existuje, ale tabulka bodů chybí.\n")
                     + MissingFileMessage(tablePath);
            return false;
        }
        if (!ReadTable(tablePath, int(names.size()), &scores, error))
            return false;
        warnings = TableNameMismatches(tablePath, names);
    }
    if (!planNotice.isEmpty())
        warnings.prepend(planNotice);
    // Members are assigned only here, after every read has succeeded, so a failed load never
    // leaves half-read state; the lock taken above is kept in m_lock.
    m_config = config;
    m_folder = data;
    m_lock = lock;
    m_names = names;
    m_scores = scores;
    m_warnings = warnings;
    rank();
    emit loaded();
    return true;
}

// Empty, as before any load; the lock and folder questions and the season
// named at start stay, as do those connected.
void RaceDay::clear()
{
    m_configPath.clear();
    m_config = Config();
    m_folder = DataFolder();
    m_lock = FolderLock();
    m_warnings.clear();
    m_names.clear();
    m_scores.clear();
    m_runoffPlaces.clear();
    m_ranking = Ranking();
    m_finished = false;
}

// Ranks the riders; a ridden run-off orders the leaders. The run-off was
// ridden when heat 7 was stored with its riders, not as a closed race (a
// single record).
void RaceDay::rank()
{
    QList<int> runoffRiders;
    bool runoffRidden = false;
    // The run-off riders come from the first line of extra.dat as a comma list. When heat 7 is not
    // ridden, or extra.dat is missing or empty, RunoffPlaces gets no riders and runoffRidden is
    // false.
    const ReadResult heat7 = ReadLines(m_folder.heat(kRunoffHeat));
    if (heat7.ok && IsRunoffRidden(heat7.lines)) {
        const ReadResult lineup = ReadLines(m_folder.extra());
        if (lineup.ok && !lineup.lines.isEmpty()) {
            for (const std::int16_t rider : ParseCommaList(lineup.lines.first()))
                runoffRiders.append(rider);
            runoffRidden = true;
        }
    }
    m_runoffPlaces = RunoffPlaces(m_scores, runoffRiders, runoffRidden);
    m_ranking = RankRiders(m_scores, m_runoffPlaces);
}

draw::DriverList RaceDay::registeredDrivers() const
{
    return draw::ReadDrivers(m_folder.drivers());
}

bool RaceDay::hasStartList() const
{
    return FileExists(m_folder.roster());
}

QString RaceDay::riderName(int startNumber) const
{
    // QList::value returns a default for an index out of range, so start number 0 or one beyond
    // riderCount gives an empty name; score and rankedRider likewise give an empty row and 0.
    return m_names.value(startNumber - 1);
}

ScoreRow RaceDay::score(int startNumber) const
{
    return m_scores.value(startNumber - 1);
}

int RaceDay::rankedRider(int position) const
{
    return m_ranking.order.value(position - 1);
}

QString RaceDay::championName() const
{
    return riderName(rankedRider(1));
}

bool RaceDay::heatRidden(int heat) const
{
    return FileExists(m_folder.heat(heat));
}

HeatResultRead RaceDay::heatResult(int heat, QString *warning) const
{
    const QString path = m_folder.heat(heat);
    HeatResultRead read = ReadHeatResultFile(path, m_config.lapCount);
    *warning = read.ok ? HeatResultWarning(read.result, path) : QString();
    return read;
}

HeatStatus RaceDay::heatStatus() const
{
    return ScanHeatStatus(m_folder);
}

HeatStatus RaceDay::refresh()
{
    rank();
    const HeatStatus status = heatStatus();
    // refresh may set m_finished but never clears it; only clear does.
    if (status.heat7Ridden)
        m_finished = true;
    return status;
}

bool RaceDay::decisionDue() const
{
    return !m_finished && !heatStatus().someRegularOpen;
}

FinalDecision RaceDay::decide(RandomSource &random)
{
    FinalDecision decision;
    // One leader, or none, makes the standings final at once with nothing written, and runoff
    // stays false.
    if (m_ranking.leaders <= 1) {
        m_finished = true;
        emit changed(RaceChange::Decided, 0);
        return decision;
    }
    decision.runoff = true;
    const QString path = m_folder.extra();
    // An existing extra.dat is kept as it was drawn: the decision reports a due run-off, but
    // wroteLineup stays false and no change is emitted.
    if (FileExists(path))
        return decision;
    const QList<std::int16_t> lineup =
        DrawRunoffLineup(m_ranking.order.mid(0, m_ranking.leaders), random);
    if (WriteLines(path, {FormatCommaList(lineup)}, &decision.error)) {
        decision.wroteLineup = true;
        emit changed(RaceChange::Decided, 0);
    } else {
        decision.ok = false;
    }
    return decision;
}

bool RaceDay::confirmDraw(const QStringList &drawnNames, QString *error)
{
    // One default ScoreRow for each drawn name: the empty table that the start list begins with.
    const QList<ScoreRow> scores(drawnNames.size());
    // table.dat first, roster.dat last: roster.dat's existence means that a
    // start list has been drawn.
    const QList<PendingFile> stored = {
        {m_folder.table(), TableLines(drawnNames, scores)},
        {m_folder.roster(), drawnNames},
    };
    if (!WriteFiles(stored, error))
        return false;
    m_names = drawnNames;
    m_scores = scores;
    rank();
    emit changed(RaceChange::Drawn, 0);
    return true;
}

bool RaceDay::storeEntries(const QStringList &names, QString *error)
{
    if (hasStartList()) {
        *error = QStringLiteral("Startovní listina už je vylosovaná; přihlášky lze změnit jen po resetu.");
        return false;
    }
    return WriteLines(m_folder.drivers(), names, error);
}

bool RaceDay::heatSetup(int heat, HeatSetup *setup, QString *error) const
{
    return LoadHeatSetup(m_folder, m_config.lapCount, m_names, m_scores, heat, setup, error);
}

bool RaceDay::recoverRun(const HeatSetup &setup, const RunRecord &record, HeatRun *run, QString *error) const
{
    return RecoverRun(m_folder, setup, record, run, error);
}

RunFileKeeper RaceDay::runFileKeeper(int heat, bool recovered) const
{
    return RunFileKeeper(m_folder, heat, recovered);
}

bool RaceDay::confirmHeat(const HeatRun &run, QString *error)
{
    if (!run.isComplete()) {
        *error = QStringLiteral("Jízda ještě není dokončena; výsledky nelze potvrdit.");
        return false;
    }
    const int heat = run.setup().heat;
    const QList<ResultSlot> places = run.results();
    // Points are added to a copy, so m_scores stays untouched if AddHeatToScores or the write
    // fails; the result, lap and table files go out in one group write.
    QList<ScoreRow> scores = m_scores;
    if (!AddHeatToScores(&scores, m_names, places, heat, error))
        return false;
    const QList<PendingFile> stored = {
        {m_folder.heat(heat), HeatResultLines(places)},
        {m_folder.laps(heat), LapFileLines(RecordedLaps(run))},
        {m_folder.table(), TableLines(m_names, scores)},
    };
    if (!WriteFiles(stored, error))
        return false;
    m_scores = scores;
    refresh();
    emit changed(RaceChange::HeatStored, heat);
    return true;
}

bool RaceDay::closeRace(QString *error)
{
    // The write comes before m_finished is set, so a failed write leaves the race open and nothing
    // is signalled.
    if (!WriteLines(m_folder.heat(kRunoffHeat), CalledOffLines(), error))
        return false;
    m_finished = true;
    emit changed(RaceChange::Closed, 0);
    return true;
}

bool RaceDay::reset(QString *error)
{
    // Only the files change here; the names, scores, ranking and m_finished in memory stay as they
    // were.
    if (!BackUpAndClearStateFiles(m_folder, error))
        return false;
    emit changed(RaceChange::Reset, 0);
    return true;
}

QList<UnfinishedHeat> RaceDay::unfinishedHeats()
{
    QList<UnfinishedHeat> found;
    // Without roster.dat the run files are not looked at, and the list is empty.
    if (!hasStartList())
        return found;
    using State = RunFileCheck::State;
    for (int heat = 1; heat <= kHeatCount; ++heat) {
        const RunFileCheck check = CheckRunFile(m_folder, heat);
        // A stale run file is backed up without any failure being reported (nullptr error);
        // Damaged and Unfinished become entries, and any other state is passed over.
        if (check.state == State::Stale)
            BackUpRunFile(m_folder, heat, nullptr);
        else if (check.state == State::Damaged)
            found.append({heat, true, {}, check.error});
        else if (check.state == State::Unfinished)
            found.append({heat, false, check.record, {}});
    }
    return found;
}

bool RaceDay::setAsideRunFile(int heat, QString *error)
{
    // The same backup as for a stale file at start-up, but here a failure is reported through
    // error.
    return BackUpRunFile(m_folder, heat, error);
}

} // namespace race
